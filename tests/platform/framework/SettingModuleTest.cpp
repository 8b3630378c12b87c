/*
 * Checks that settings keep their type and value through a save and a reload, fall back to the
 * caller's default when a key cannot be read as asked, and come through interrupted, damaged and
 * failed writes. The tests work on a component from Load, which replaces the previous one, so a
 * value seen after a second Load has been through Settings.json. Tests about bad files plant them
 * before the first Load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingModule.h"
#include "tests/support/EngineHarness.h"

namespace {

class SettingModuleTest : public ::testing::Test {
protected:
    testsupport::LogCapture logs{fw::Log::Channel()};
    testsupport::EngineHarness h;

    std::string FilePath() { return h.Content().PersistentRoot() + "/Settings.json"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // Load that follows. It makes no folders: the parent must exist.
    static void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A file that cannot be read becomes "<missing>", so a comparison fails with a readable text
    // instead of touching an empty optional.
    static std::string ReadFile(const std::string& path) { return fw::AtomicFile::Read(path).value_or("<missing>"); }

    // A fresh component reads the file as it is on disk now.
    fw::SettingModule* Load() {
        // Nothing is destroyed on the first call. After a later call, pointers from earlier ones
        // must not be used.
        if (current) eng::GameObject::Destroy(current->GetGameObject());
        h.Step();
        current = eng::GameObject::Create("Setting")->AddComponent<fw::SettingModule>();
        return current;
    }

    fw::SettingModule* current = nullptr;
};

TEST_F(SettingModuleTest, TypedValuesSurviveSaveAndLoad) {
    fw::SettingModule* s = Load();
    s->SetBool("Setting.MusicMuted", true);
    s->SetInt("Setting.QualityLevel", 3);
    s->SetFloat("Setting.MusicVolume", 0.25f);
    s->SetString("Setting.Language", "English");
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(s->SaveCount(), 1);

    s = Load();
    EXPECT_EQ(s->Count(), 4);
    EXPECT_TRUE(s->GetBool("Setting.MusicMuted"));
    EXPECT_EQ(s->GetInt("Setting.QualityLevel"), 3);
    EXPECT_FLOAT_EQ(s->GetFloat("Setting.MusicVolume"), 0.25f);
    EXPECT_EQ(s->GetString("Setting.Language"), "English");
    // The save count belongs to the component and is not stored: the first one reached 1, this one
    // starts at 0.
    EXPECT_EQ(s->SaveCount(), 0);
}

TEST_F(SettingModuleTest, WrongKindOrAbsentGivesTheDefault) {
    fw::SettingModule* s = Load();
    s->SetString("text", "7");
    s->SetFloat("half", 0.5f);
    s->SetInt("whole", 2);
    // The defaults differ from what a conversion would give: "7" is not parsed to 7, and 0.5 below
    // is not cut to 0.
    EXPECT_EQ(s->GetInt("text", -1), -1);
    EXPECT_FALSE(s->GetBool("text", false));
    EXPECT_EQ(s->GetInt("half", -1), -1);
    EXPECT_EQ(s->GetString("whole", "none"), "none");
    EXPECT_FLOAT_EQ(s->GetFloat("whole", -1.0f), 2.0f);  // whole numbers widen
    EXPECT_EQ(s->GetInt("absent", 9), 9);
    // JSON has no number for NaN, and the setter leaves no entry for it.
    s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(s->HasSetting("nan"));
    EXPECT_TRUE(s->RemoveSetting("text"));
    EXPECT_FALSE(s->HasSetting("text"));
}

TEST_F(SettingModuleTest, CrashBetweenWriteAndRenameKeepsThePreviousSettings) {
    std::filesystem::create_directories(h.Content().PersistentRoot());
    WriteFile(FilePath(), R"({"Setting.QualityLevel": 4})");
    // What an interrupted save leaves: a half-written temp file beside the intact one.
    WriteFile(FilePath() + ".tmp", R"({"Setting.QualityLevel": 1, "Setting.Mus)");

    fw::SettingModule* s = Load();
    EXPECT_EQ(s->GetInt("Setting.QualityLevel"), 4);
    s->SetInt("Setting.QualityLevel", 2);
    ASSERT_TRUE(s->Save());
    // The leftover temp file does not block a later save and is gone after it.
    EXPECT_FALSE(std::filesystem::exists(FilePath() + ".tmp"));
    EXPECT_EQ(Load()->GetInt("Setting.QualityLevel"), 2);
}

TEST_F(SettingModuleTest, CorruptFileIsLoggedReadAsEmptyAndKeptUntilTheNextSave) {
    std::filesystem::create_directories(h.Content().PersistentRoot());
    const std::string corrupt = R"({"Setting.QualityLevel": )";
    WriteFile(FilePath(), corrupt);
    fw::SettingModule* s = Load();
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "corrupt"), 1);
    h.Step(3);
    EXPECT_EQ(ReadFile(FilePath()), corrupt);

    s->SetBool("Setting.SoundMuted", true);
    ASSERT_TRUE(s->Save());
    EXPECT_TRUE(Load()->GetBool("Setting.SoundMuted"));
}

TEST_F(SettingModuleTest, FailedSaveIsReportedAndLeavesTheFile) {
    fw::SettingModule* s = Load();
    s->SetInt("a", 1);
    ASSERT_TRUE(s->Save());
    // The temp file cannot be created where a folder of that name stands.
    std::filesystem::create_directories(FilePath() + ".tmp");
    s->SetInt("a", 2);
    EXPECT_FALSE(s->Save());
    // A failed save is not counted, so this stays at the 1 of the first save.
    EXPECT_EQ(s->SaveCount(), 1);
    EXPECT_EQ(logs.Lines(base::LogLevel::Error).size(), 1u);
    // The file still holds the 1 saved first; the 2 existed only in the component's memory.
    EXPECT_EQ(Load()->GetInt("a"), 1);
}

}  // namespace
