/*
 * Checks the shell's thin helpers by calling them and comparing the values, warnings or framework
 * state they leave behind. The debugger and data-table tests need no running framework and just
 * capture the log channel. The tests that go through GameEntry or the framework modules build a
 * FrameworkHarness and step it once first, then step again where a request is carried out in a
 * later frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameError.h"
#include "platform/framework/ConfigModule.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "shell/BaseUtility.h"
#include "shell/ConfigExtension.h"
#include "shell/DataTableExtension.h"
#include "shell/DebuggerExtension.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationExtension.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using GameMain::Runtime::DataTableExtension;
using GameMain::Runtime::DebuggerExtension;
using GameMain::Runtime::GameEntry;

TEST(DebuggerExtensionTest, LevelsAndColourTags) {
    testsupport::LogCapture logs{fw::Log::Channel()};
    // The braces must come out unchanged: the message is taken as plain text, not as a format
    // string.
    DebuggerExtension::Log("d {0}");
    DebuggerExtension::LogWarning("w");
    DebuggerExtension::LogError("e");
    // Colour numbers 1 and 2 are logged at Debug level inside a colour tag; 0 and 3 log nothing.
    DebuggerExtension::LogColor("zero", 0);
    DebuggerExtension::LogColor("green", 1);
    DebuggerExtension::LogColor("red", 2);
    DebuggerExtension::LogColor("three", 3);
    EXPECT_EQ(logs.Lines(base::LogLevel::Debug),
              (std::vector<std::string>{"d {0}", "<color=#00ff00>green</color>", "<color=#ff0000ff>red</color>"}));
    EXPECT_EQ(logs.Lines(base::LogLevel::Warning), (std::vector<std::string>{"w"}));
    EXPECT_EQ(logs.Lines(base::LogLevel::Error), (std::vector<std::string>{"e"}));
    // One plain line, one warning, one error and two coloured lines make five, which proves that
    // the calls with 0 and 3 wrote at no level whatsoever.
    EXPECT_EQ(logs.All().size(), 5u);
}

TEST(DataTableExtensionTest, LoadDataTableNamesAreCheckedAndNoRowClassExists) {
    testsupport::LogCapture logs{fw::Log::Channel()};
    struct Case {
        const char* name;
        const char* warning;
    };
    // The name is split at underscores and may have one or two parts. "a_b_c" has three and is
    // refused; "Item_X" has two, and the first one gives the class name DRItem, just as "Item"
    // does.
    for (Case c : {Case{"", "Data table name is invalid."}, Case{"a_b_c", "Data table name is invalid."},
                   Case{"Item", "Can not get data row type with class name 'GameMain.Runtime.DRItem'."},
                   Case{"Item_X", "Can not get data row type with class name 'GameMain.Runtime.DRItem'."}}) {
        // Cleared for each case, so that the comparison below demands exactly one warning.
        logs.Clear();
        DataTableExtension::LoadDataTable(nullptr, c.name);
        EXPECT_EQ(logs.Lines(base::LogLevel::Warning), (std::vector<std::string>{c.warning})) << c.name;
    }
    EXPECT_EQ(DataTableExtension::DataSplitSeparators, "\t");
    EXPECT_EQ(DataTableExtension::DataTrimSeparators, "\"");
}

TEST(DataTableExtensionTest, ParsersTakeTheLeadingPartsAndFailOnFewOrBadOnes) {
    // The third part is surplus and is ignored.
    EXPECT_EQ(DataTableExtension::ParseVector2("1,2,3"), base::Vector2(1, 2));
    // Blanks around a number are accepted.
    EXPECT_EQ(DataTableExtension::ParseVector3(" 1.5, -2 ,3"), base::Vector3(1.5f, -2, 3));
    EXPECT_EQ(DataTableExtension::ParseVector4("1,2,3,4,5"), base::Vector4(1, 2, 3, 4));
    EXPECT_EQ(DataTableExtension::ParseColor32("255,0,128,7"), base::Color32(255, 0, 128, 7));
    EXPECT_EQ(DataTableExtension::ParseColor("0.5,1,0,1"), base::Color(0.5f, 1, 0, 1));
    EXPECT_EQ(DataTableExtension::ParseRect("1,2,30,40"), base::Rect(1, 2, 30, 40));
    base::Quaternion q = DataTableExtension::ParseQuaternion("0,0,0,1,9");
    EXPECT_EQ(q.w, 1.0f);

    using Parse = void (*)(std::string_view);
    // Pairs a parser with one text. The lambdas below capture nothing, so they convert to a plain
    // function pointer, and they drop the result so that parsers of different return types fit one
    // table.
    struct Bad {
        Parse parse;
        const char* text;
    };
    // The texts cover too few parts, a part that is no number, an empty last part ("1,2,3,"), an
    // empty text and trailing letters ("4px"). For Color32 a component must also be a whole number
    // from 0 to 255, so 300, -1 and 1.5 are refused.
    const Bad bad[] = {
        {[](std::string_view t) { DataTableExtension::ParseVector2(t); }, "1"},
        {[](std::string_view t) { DataTableExtension::ParseVector3(t); }, "1,x,3"},
        {[](std::string_view t) { DataTableExtension::ParseVector4(t); }, "1,2,3,"},
        {[](std::string_view t) { DataTableExtension::ParseColor(t); }, ""},
        {[](std::string_view t) { DataTableExtension::ParseRect(t); }, "1,2,3,4px"},
        {[](std::string_view t) { DataTableExtension::ParseColor32(t); }, "300"},
        {[](std::string_view t) { DataTableExtension::ParseColor32(t); }, "300,0,0,0"},
        {[](std::string_view t) { DataTableExtension::ParseColor32(t); }, "-1,0,0,0"},
        {[](std::string_view t) { DataTableExtension::ParseColor32(t); }, "1.5,0,0,0"},
    };
    for (const Bad& b : bad) EXPECT_THROW(b.parse(b.text), eng::GameError) << b.text;
}

TEST(ShellFacadesTest, BadNamesOnlyWarn) {
    testsupport::FrameworkHarness h;
    // The GameEntry getters are not usable before the first frame has run.
    h.Step();
    GameMain::Runtime::ConfigExtension::LoadConfig(GameEntry::Config(), "");
    GameMain::Runtime::LocalizationExtension::LoadDictionary(GameEntry::Localization(), "");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "Config name is invalid."), 1);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "Dictionary name is invalid."), 1);
}

TEST(ShellFacadesTest, LoadConfigAndLoadDictionaryReadTheirAssets) {
    testsupport::FrameworkHarness h;
    // A config line is a key and a value separated by a tab.
    h.Content().AddText("Assets/GameMain/Configs/DefaultConfig.txt", "Scene.Login\t4\n");
    h.Content().AddText("Assets/GameMain/Localization/English/Dictionaries/StaticText.txt",
                        R"({"English":{"Hi":"Hi {0}, {1}"}})");
    h.Step();
    // The language must be set before the dictionary is requested, since its name becomes part of
    // the asset path.
    GameEntry::Localization()->SetLanguage(fw::Language::English);
    GameMain::Runtime::ConfigExtension::LoadConfig(GameEntry::Config(), "DefaultConfig");
    GameMain::Runtime::LocalizationExtension::LoadDictionary(GameEntry::Localization(), "StaticText");
    // The requests are answered in a later frame, so the values can be read only after this step.
    h.Step();
    EXPECT_EQ(GameEntry::Config()->GetInt("Scene.Login"), 4);
    // The arguments replace {0} and {1} by position.
    EXPECT_EQ(GameMain::Runtime::LocalizationExtension::GetString("Hi", {"A", "B"}), "Hi A, B");
}

TEST(ShellFacadesTest, BaseUtilityAsksTheFrameworkToRestartOrQuit) {
    testsupport::FrameworkHarness h;
    h.Step();
    GameMain::Runtime::BaseUtility::ReStart();
    // The call merely records the request; nothing is shut down until the next step.
    EXPECT_EQ(fw::Modules::PendingShutdown(), fw::ShutdownType::Restart);
    GameMain::Runtime::BaseUtility::Quit();
    // A later request replaces the pending one, so Quit wins over the earlier Restart.
    EXPECT_EQ(fw::Modules::PendingShutdown(), fw::ShutdownType::Quit);
    // The frame carries out the pending shutdown, and for Quit that reaches the engine.
    h.Step();
    EXPECT_TRUE(h.Engine().Engine().HasQuit());
}

}  // namespace
