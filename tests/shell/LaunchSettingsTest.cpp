/*
 * Runs the launch procedure for one frame and checks the language, resource variant, quality level
 * and sound volumes it applies. Each case builds a fresh harness, writes the saved settings, and
 * only then calls Step, because the procedure reads them during that frame. Results are read back
 * from the modules, the log and, for the sound settings, the settings file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/QualitySettings.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SettingModule.h"
#include "platform/framework/SoundGroup.h"
#include "platform/framework/SoundModule.h"
#include "shell/GameEntry.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using GameMain::Runtime::GameEntry;
using testsupport::FrameworkHarness;
using testsupport::FrameworkSetup;

// Registers ProcedureLaunch as the only procedure and as the entry, so no later procedure can
// change the results. The device language is captured by value because the setup, with its
// callback, outlives this function's parameter.
FrameworkSetup LaunchOnly(const std::string& deviceLanguage = "English") {
    FrameworkSetup setup;
    setup.Procedures({"GameMain.Runtime.ProcedureLaunch"}, "GameMain.Runtime.ProcedureLaunch")
        .Configure([deviceLanguage](eng::EngineConfig& c) { c.language = deviceLanguage; });
    return setup;
}

// Goes through the module registry because GameEntry's getters are still null before the first
// Step, which is when the tests write their settings.
fw::SettingModule* Settings() { return fw::Modules::Get<fw::SettingModule>(); }

TEST(LaunchSettingsTest, LanguageTable) {
    struct Case {
        const char* saved;  // nullptr: nothing saved
        const char* device;
        bool editorLanguage;  // editor resource mode with an editor language set
        fw::Language expected;
        const char* savedAfter;  // nullptr: the key stays absent
        const char* variant;
    };
    // Saved "French" is a known language without a variant here, so English is applied and written
    // over it. Saved "Klingon" is no language at all, so the device decides: Korean is used and
    // the saved text stays, while a French device ends in the English fallback, which is saved.
    // With an editor language, saved "French" is left untouched.
    const Case cases[] = {
        {"French", "English", false, fw::Language::English, "English", "en-us"},
        {"", "Korean", false, fw::Language::Korean, "", "ko-kr"},
        {nullptr, "Korean", false, fw::Language::Korean, nullptr, "ko-kr"},
        {"ChineseTraditional", "English", false, fw::Language::ChineseTraditional, "ChineseTraditional", "zh-tw"},
        {"ChineseSimplified", "English", false, fw::Language::ChineseSimplified, "ChineseSimplified", "zh-cn"},
        {"Klingon", "Korean", false, fw::Language::Korean, "Klingon", "ko-kr"},
        {"Klingon", "French", false, fw::Language::English, "English", "en-us"},
        {"French", "Korean", true, fw::Language::Korean, "French", ""},
    };
    for (const Case& c : cases) {
        // The null check matters, since a std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(c.saved ? c.saved : "(none)") + " / " + c.device);
        FrameworkSetup setup = LaunchOnly(c.device);
        if (c.editorLanguage)
            setup.Fields("BaseModule", {{"m_EditorResourceMode", true},
                                        {"m_EditorLanguage", static_cast<int>(fw::Language::ChineseSimplified)}});
        FrameworkHarness h(setup);
        // A null entry writes nothing, which keeps an absent key distinct from a key with a value.
        if (c.saved) Settings()->SetString("Setting.Language", c.saved);
        // Read before the frame runs, as the editor row expects exactly this language afterwards.
        fw::Language before = fw::Modules::Get<fw::LocalizationModule>()->GetLanguage();
        h.Step();
        // With an editor language the step is skipped: whatever the framework chose stays.
        EXPECT_EQ(GameEntry::Localization()->GetLanguage(), c.editorLanguage ? before : c.expected);
        EXPECT_EQ(Settings()->HasSetting("Setting.Language"), c.savedAfter != nullptr);
        if (c.savedAfter) {
            EXPECT_EQ(Settings()->GetString("Setting.Language"), c.savedAfter);
        }
        EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), c.variant);
        // Six from the sound groups, one more for the English fallback.
        bool fellBack = c.savedAfter && std::string(c.savedAfter) == "English" && std::string(c.saved) != "English";
        // Saved "Klingon" on a French device gives 7, on a Korean one 6. A row that ends in
        // "English" needs a non-null saved value, because the line above turns it into a string.
        EXPECT_EQ(Settings()->SaveCount(), fellBack ? 7 : 6);
    }
}

TEST(LaunchSettingsTest, DefaultsWithNothingSaved) {
    FrameworkHarness h(LaunchOnly());
    h.Step();
    EXPECT_EQ(eng::QualitySettings::QualityLevel(), 5);
    fw::SoundModule* sound = GameEntry::Sound();
    // Only music starts below full volume; no group starts muted.
    for (auto [group, volume] : {std::pair{"Music", 0.3f}, std::pair{"Sound", 1.0f}, std::pair{"UISound", 1.0f}}) {
        EXPECT_FLOAT_EQ(sound->GetSoundGroup(group)->Volume(), volume) << group;
        EXPECT_FALSE(sound->GetSoundGroup(group)->Mute()) << group;
    }
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Info, "Init language settings complete, current language is 'English'."), 1);
    for (const char* line : {"Init current variant complete.", "Init quality settings complete.", "Init sound settings complete."})
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Info, line), 1) << line;
}

TEST(LaunchSettingsTest, SavedValuesAreAppliedClampedAndPersisted) {
    struct Case {
        int quality;
        float musicVolume;
        int appliedQuality;
        float appliedVolume;
    };
    // The first case is in range and passes through unchanged. The others leave the range at each
    // end: quality 9 becomes 5 and -3 becomes 0, volume 2.5 becomes 1.0 and -1.0 becomes 0.0.
    for (Case c : {Case{3, 0.5f, 3, 0.5f}, Case{9, 2.5f, 5, 1.0f}, Case{-3, -1.0f, 0, 0.0f}}) {
        SCOPED_TRACE(c.quality);
        FrameworkHarness h(LaunchOnly());
        Settings()->SetInt("Setting.QualityLevel", c.quality);
        Settings()->SetFloat("Setting.MusicVolume", c.musicVolume);
        Settings()->SetBool("Setting.UISoundMuted", true);
        h.Step();
        EXPECT_EQ(eng::QualitySettings::QualityLevel(), c.appliedQuality);
        // The warning belongs to clamping: quality 3 logs none, 9 and -3 log one each.
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "is outside 0-5"), c.quality == c.appliedQuality ? 0 : 1);
        fw::SoundModule* sound = GameEntry::Sound();
        EXPECT_FLOAT_EQ(sound->GetSoundGroup("Music")->Volume(), c.appliedVolume);
        EXPECT_TRUE(sound->GetSoundGroup("UISound")->Mute());
        // Muting UISound must not spill over to the group whose name is part of its own.
        EXPECT_FALSE(sound->GetSoundGroup("Sound")->Mute());

        // Parses the file itself, since the module could answer from memory without having written
        // anything.
        std::ifstream file(Settings()->FilePath());
        nlohmann::json saved = nlohmann::json::parse(file);
        // The clamped volume replaces the saved one, so 2.5 is stored as 1.0.
        EXPECT_FLOAT_EQ(saved["Setting.MusicVolume"].get<float>(), c.appliedVolume);
        EXPECT_EQ(saved["Setting.UISoundMuted"], true);
        // The test never set this key, so finding false shows that launch writes defaults out too.
        // A missing key would read as JSON null, which does not equal false.
        EXPECT_EQ(saved["Setting.SoundMuted"], false);
    }
}

}  // namespace
