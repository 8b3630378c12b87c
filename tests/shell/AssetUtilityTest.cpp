/*
 * Checks how short asset names become full content paths, how a path is resolved to a file inside
 * the content folder, and a few constants read from the engine. The path templates are run from a
 * table that sets the language per row, since some of them contain the current language's name.
 * Failure is reported through the log together with an empty result, so those tests look at both.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/App.h"
#include "platform/framework/LocalizationModule.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using namespace GameMain::Runtime;

class AssetUtilityTest : public ::testing::Test {
protected:
    // Runs one frame before each test, so the tests can use GameEntry's components straight away.
    void SetUp() override { h.Step(); }
    testsupport::FrameworkHarness h;
};

TEST_F(AssetUtilityTest, TemplatesTakeTheNameLiterallyAndTheCurrentLanguage) {
    using Op = std::string (*)(std::string_view);
    struct Case {
        Op op;
        const char* name;
        fw::Language language;
        const char* expected;
    };
    const fw::Language en = fw::Language::English;
    // Two rows differ from the general pattern: the proto template adds no extension, so the name
    // brings its own, and the localization table's path begins at "GameMain/" without "Assets/".
    const Case cases[] = {
        {&AssetUtility::GetConfigAsset, "DefaultConfig", en, "Assets/GameMain/Configs/DefaultConfig.txt"},
        {&AssetUtility::GetDataTableAsset, "Scene", en, "Assets/GameMain/DataTables/Scene.bytes"},
        {&AssetUtility::GetDictionaryAsset, "StaticText", fw::Language::ChineseTraditional,
         "Assets/GameMain/Localization/ChineseTraditional/Dictionaries/StaticText.txt"},
        {&AssetUtility::GetDictionaryAsset, "StaticText", fw::Language::Korean,
         "Assets/GameMain/Localization/Korean/Dictionaries/StaticText.txt"},
        {&AssetUtility::GetFontAsset, "MainFont", en, "Assets/GameMain/Localization/English/Fonts/MainFont.otf"},
        {&AssetUtility::GetSceneAsset, "Main", en, "Assets/GameMain/Scenes/Main.scene"},
        {&AssetUtility::GetMusicAsset, "Battle", en, "Assets/GameMain/Music/Bgm/Battle.ogg"},
        {&AssetUtility::GetSoundAsset, "Battle", en, "Assets/GameMain/Music/Battle.ogg"},
        {&AssetUtility::GetUISoundAsset, "Click", en, "Assets/GameMain/Music/UISound/Click.ogg"},
        {&AssetUtility::GetEntityAsset, "Hero", en, "Assets/GameMain/Entities/Hero.prefab"},
        {&AssetUtility::GetUIFormAsset, "LoginForm", en, "Assets/GameMain/UI/UIForms/LoginForm.prefab"},
        {&AssetUtility::GetUISpriteAsset, "Icons/Gold", en, "Assets/GameMain/UI/UISprites/Icons/Gold.png"},
        {&AssetUtility::GetUIMaterialAsset, "Gray", en, "Assets/GameMain/UI/Materials/Gray.mat"},
        {&AssetUtility::GetSpineAsset, "Dragon", en, "Assets/GameMain/Spine/Dragon.prefab"},
        {&AssetUtility::GetSpineSkinAsset, "Dragon_Red", en, "Assets/GameMain/Skin/Dragon_Red.png"},
        {&AssetUtility::GetProtoAsset, "login.pb", en, "Assets/GameMain/Lua/Web/PB/login.pb"},
        {&AssetUtility::GetLocalizationAsset, "Texts", en, "GameMain/Localization/Texts.csv"},
        // Braces in a name are text, not format items.
        {&AssetUtility::GetConfigAsset, "{0}{1}{{", en, "Assets/GameMain/Configs/{0}{1}{{.txt"},
        {&AssetUtility::GetDictionaryAsset, "{0}", fw::Language::French,
         "Assets/GameMain/Localization/French/Dictionaries/{0}.txt"},
    };
    for (const Case& c : cases) {
        // Set for every row, so that no row depends on the language left by the one before.
        GameEntry::Localization()->SetLanguage(c.language);
        EXPECT_EQ(c.op(c.name), c.expected) << c.name;
    }
}

TEST_F(AssetUtilityTest, LanguageTemplatesWithoutLocalizationLogAndGiveEmpty) {
    // Drops the component pointers held by GameEntry, so the font template has no language to ask
    // for. It has to return an empty string and log an error instead of dereferencing null.
    GameEntry::ResetStatics();
    EXPECT_EQ(AssetUtility::GetFontAsset("MainFont"), "");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "without a localization component"), 1);
}

TEST_F(AssetUtilityTest, AssetFilesStayInsideTheContentFolder) {
    h.Logs().Clear();
    // An accepted path is appended to the content root unchanged.
    EXPECT_EQ(AssetUtility::GetAssetFile("Assets/GameMain/Configs/BuildInfo.txt"),
              eng::App::ContentRoot() + "/Assets/GameMain/Configs/BuildInfo.txt");
    // Covers an empty path, one that climbs at once, one that climbs out after entering a folder,
    // an absolute one and one with a backslash. The third goes down one level and up two, so
    // checking only the start of a path would miss it.
    for (const char* bad : {"", "../secret.txt", "Assets/../../etc/passwd", "/etc/passwd", "Assets\\x.txt"}) {
        EXPECT_FALSE(AssetUtility::GetAssetFile(bad).has_value()) << bad;
    }
    // One error for each of the five refused paths.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "must be relative and stay inside the content folder"), 5);
}

TEST_F(AssetUtilityTest, ConstantsThatDependOnTheEngine) {
    EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
    EXPECT_EQ(Constant::Layer::UILayerId(), 5);
    EXPECT_EQ(Constant::Layer::TargetableObjectLayerId(), 8);
    // Built on the application's data path, whereas the asset files above are resolved against the
    // content root.
    EXPECT_EQ(Constant::ToLua::DataPath(), eng::App::DataPath() + "/GameMain/Lua");
}

}  // namespace
