/*
 * Checks how one line of a command script becomes either a command, nothing, or an error text.
 * Three tables of lines cover these outcomes: a good line gives a command and an empty error, a
 * blank or comment line gives neither, and a malformed line gives only an error. A caller can
 * therefore tell a line to skip from a bad one by the error alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/CommandParser.h"

namespace {

using Verb = CommandParser::Verb;

// One accepted line and all the fields its command must have. Fields that the verb doesn't use are
// listed as zero or empty, and they are compared too, so a parser that leaves stale values in them
// fails.
struct Good {
    const char* line;
    Verb verb;
    base::Vector2 at;
    base::Vector2 to;
    float delta;
    long frames;
    const char* text;
};

TEST(CommandParserTest, ReadsEveryCommand) {
    // Spaces and tabs separate the arguments, and a trailing carriage return is dropped, so lines
    // with Windows endings work. A text argument runs to the end of the line: inner spaces stay,
    // as in "Forms/Card (Clone)/Play", while those around it are cut. A step count of 0 is
    // accepted, unlike a drag over 0 frames.
    const Good cases[] = {
        {"tap 640 250", Verb::Tap, {640, 250}, {}, 0, 0, ""},
        {"  tap\t10.5   -3  \r", Verb::Tap, {10.5f, -3}, {}, 0, 0, ""},
        {"down 1 2", Verb::Down, {1, 2}, {}, 0, 0, ""},
        {"move 3 4", Verb::Move, {3, 4}, {}, 0, 0, ""},
        {"up 5 6", Verb::Up, {5, 6}, {}, 0, 0, ""},
        {"drag 100 200 300 400 12", Verb::Drag, {100, 200}, {300, 400}, 0, 12, ""},
        {"hold 50 60 30", Verb::Hold, {50, 60}, {}, 0, 30, ""},
        {"scroll 900 500 -2.5", Verb::Scroll, {900, 500}, {}, -2.5f, 0, ""},
        {"key escape", Verb::Key, {}, {}, 0, 0, ""},
        {"tap-object GameEntry/CheckVersion/UpdateScreen/Confirm", Verb::TapObject, {}, {}, 0, 0,
         "GameEntry/CheckVersion/UpdateScreen/Confirm"},
        {"tap-object Forms/Card (Clone)/Play  ", Verb::TapObject, {}, {}, 0, 0, "Forms/Card (Clone)/Play"},
        {"await GameMain: Card Quest is running.", Verb::Await, {}, {}, 0, 0, "GameMain: Card Quest is running."},
        {"await   更新包大小为：", Verb::Await, {}, {}, 0, 0, "更新包大小为："},
        {"unload-scene Assets/GameMain/Scenes/Demo.scene", Verb::UnloadScene, {}, {}, 0, 0,
         "Assets/GameMain/Scenes/Demo.scene"},
        {"step 0", Verb::Step, {}, {}, 0, 0, ""},
        {"step 120", Verb::Step, {}, {}, 0, 120, ""},
        {"sdk SDK_LOGIN~{\"token\": \"t\"}", Verb::Sdk, {}, {}, 0, 0, "SDK_LOGIN~{\"token\": \"t\"}"},
        {"gui", Verb::Gui, {}, {}, 0, 0, ""},
        {"quit", Verb::Quit, {}, {}, 0, 0, ""},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.line);
        CommandParser::Parsed parsed = CommandParser::Parse(c.line);
        // Stops the test here on failure, because the command is dereferenced below.
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
        EXPECT_EQ(parsed.error, "");
        const CommandParser::Command& command = *parsed.command;
        EXPECT_EQ(command.verb, c.verb);
        EXPECT_EQ(command.at, c.at);
        EXPECT_EQ(command.to, c.to);
        EXPECT_EQ(command.delta, c.delta);
        EXPECT_EQ(command.frames, c.frames);
        EXPECT_EQ(command.text, c.text);
    }
}

TEST(CommandParserTest, BlankAndCommentLinesAreNothing) {
    // The comment sign counts after leading spaces too, so "   #tap 1 2" is not a tap.
    for (const char* line : {"", "   ", "\r", "# the update screen", "   #tap 1 2"}) {
        CommandParser::Parsed parsed = CommandParser::Parse(line);
        EXPECT_FALSE(parsed.command.has_value()) << line;
        EXPECT_EQ(parsed.error, "") << line;
    }
}

TEST(CommandParserTest, MalformedLinesSayWhatWasExpected) {
    // An unknown verb is quoted back, and verbs are case-sensitive, so "Tap" is unknown. For a
    // known verb, any wrong count or form of arguments gives its usage line. Coordinates must be
    // finite: "nan", "inf" and the overflowing "1e999" are refused. Frame counts must be whole and
    // fit their type, so "2.5" and the twenty-digit number fail instead of being cut or clamped.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap", "expected 'tap X Y'"},
        {"tap 1", "expected 'tap X Y'"},
        {"tap 1 2 3", "expected 'tap X Y'"},
        {"tap 1,5 2", "expected 'tap X Y'"},
        {"tap x 2", "expected 'tap X Y'"},
        {"tap nan 2", "expected 'tap X Y'"},
        {"tap inf 2", "expected 'tap X Y'"},
        {"down 1e999 2", "expected 'down X Y'"},
        {"move 1", "expected 'move X Y'"},
        {"up", "expected 'up X Y'"},
        {"drag 1 2 3 4", "expected 'drag X1 Y1 X2 Y2 N'"},
        {"drag 1 2 3 4 0", "expected 'drag X1 Y1 X2 Y2 N'"},
        {"drag 1 2 3 4 2.5", "expected 'drag X1 Y1 X2 Y2 N'"},
        {"hold 1 2", "expected 'hold X Y N'"},
        {"hold 1 2 -1", "expected 'hold X Y N'"},
        {"scroll 1 2", "expected 'scroll X Y DY'"},
        {"key", "expected 'key escape'"},
        {"key enter", "expected 'key escape'"},
        {"key escape now", "expected 'key escape'"},
        {"tap-object", "expected 'tap-object PATH'"},
        {"tap-object    ", "expected 'tap-object PATH'"},
        {"await", "expected 'await TEXT'"},
        {"unload-scene", "expected 'unload-scene ASSET'"},
        {"step", "expected 'step N'"},
        {"step -1", "expected 'step N'"},
        {"step 99999999999999999999", "expected 'step N'"},
        {"step 1 2", "expected 'step N'"},
        {"quit now", "expected 'quit'"},
        {"sdk", "expected 'sdk TEXT'"},
        {"gui all", "expected 'gui'"},
    };
    for (const auto& [line, error] : cases) {
        CommandParser::Parsed parsed = CommandParser::Parse(line);
        EXPECT_FALSE(parsed.command.has_value()) << line;
        EXPECT_EQ(parsed.error, error) << line;
    }
}

}  // namespace
