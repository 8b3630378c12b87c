/*
 * Tests the demo game server in two ways. The message tests call Handle directly with bytes built
 * by Msg and compare the answer byte for byte, without a socket. The script tests load the shipped
 * Lua module into a harness; one runs it against a started server over a real connection and
 * judges the exchange by its log lines, the other checks that it refuses to start without a usable
 * address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/WsNetwork.h"
#include "tests/net/SocketReports.h"
#include "tests/support/ScriptHarness.h"
#include "tools/gameserver/GameServer.h"

using GameMain::Tools::GameServer;
using testsupport::ScriptHarness;
using Bytes = std::vector<uint8_t>;

namespace {

// A message as the demo's ByteArrays lay it out: a code, then int32 and text fields.
struct Msg {
    Bytes bytes;
    explicit Msg(std::string_view code) : bytes(code.begin(), code.end()) {}
    Msg& Int(int32_t v) {
        uint8_t b[4];
        // Copies the integer in the machine's own byte order, so the expected bytes are
        // little-endian on a little-endian host.
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    Msg& Text(std::string_view s) {
        // The length counts bytes and precedes the text: Text("ann") appends the int32 3 and then
        // three bytes, seven in all.
        Int(static_cast<int32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

TEST(GameServerMessages, AnswersFollowTheConversation) {
    GameServer server;
    GameServer::Player player;
    struct Step {
        Bytes message;
        Bytes answer;
        bool close;
    };
    // The order matters, because one player carries its state through all the steps. The same kind
    // of draw is refused before the login and answered after it, and a second login is refused
    // because the first one succeeded.
    const std::vector<Step> steps = {
        {Msg("DRAW00").Int(2).bytes, Msg("ERROR0").Text("log in first").bytes, false},
        {Msg("LOGIN0").Text("ann").bytes, Msg("WELCOM").Text("Welcome, ann").Int(1001).bytes, false},
        {Msg("LOGIN0").Text("bob").bytes, Msg("ERROR0").Text("already logged in").bytes, false},
        {Msg("DRAW00").Int(3).bytes,
         Msg("CARDS0").Int(3).Text("Stone Golem").Text("River Sprite").Text("Night Owl").bytes, false},
        {Msg("BYE000").bytes, Msg("BYE000").bytes, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const GameServer::Answer answer = server.Handle(player, steps[i].message);
        EXPECT_EQ(answer.bytes, steps[i].answer) << "step " << i;
        EXPECT_EQ(answer.close, steps[i].close) << "step " << i;
    }
}

TEST(GameServerMessages, MalformedMessagesAreRefusedWithAReason) {
    GameServer server;
    Bytes truncated = Msg("LOGIN0").Text("ann").bytes;
    // The length field still says 3 while only two bytes of the name follow.
    truncated.pop_back();
    struct Case {
        Bytes message;
        const char* reason;
    };
    // The numeric cases sit just outside the limits: a name of 0 or 33 bytes against 1 to 32, a
    // count of 0 or 11 against 1 to 10. Others give a negative length, leave the count out or add
    // bytes after the name. The unprintable sixth byte of the last code is shown as "?" in the
    // reason.
    for (const Case& c : {
             Case{Bytes{'L', 'O', 'G'}, "a message starts with a 6-byte code"},
             Case{truncated, "LOGIN0 takes a name of 1 to 32 bytes"},
             Case{Msg("LOGIN0").Int(-1).bytes, "LOGIN0 takes a name of 1 to 32 bytes"},
             Case{Msg("LOGIN0").Text("").bytes, "LOGIN0 takes a name of 1 to 32 bytes"},
             Case{Msg("LOGIN0").Text(std::string(33, 'x')).bytes, "LOGIN0 takes a name of 1 to 32 bytes"},
             Case{Msg("LOGIN0").Text("ann").Int(1).bytes, "LOGIN0 takes a name of 1 to 32 bytes"},
             Case{Msg("DRAW00").Int(0).bytes, "DRAW00 takes a count of 1 to 10"},
             Case{Msg("DRAW00").Int(11).bytes, "DRAW00 takes a count of 1 to 10"},
             Case{Msg("DRAW00").bytes, "DRAW00 takes a count of 1 to 10"},
             Case{Msg("HELLO\x01").bytes, "unknown message HELLO?"},
         }) {
        // A fresh player for each case, so that an id still at 0 shows that the refused message
        // logged nobody in.
        GameServer::Player player;
        const GameServer::Answer answer = server.Handle(player, c.message);
        EXPECT_EQ(answer.bytes, Msg("ERROR0").Text(c.reason).bytes) << c.reason;
        EXPECT_FALSE(answer.close);
        EXPECT_EQ(player.id, 0);
    }
}

// The demo script module as the content ships it.
std::string NetDemoScript() {
    std::ifstream in(std::string(GM_SOURCE_DIR) + "/content/Assets/GameMain/Lua/Net/NetDemo.lua.bytes");
    std::stringstream text;
    text << in.rdbuf();
    // The copy above reads the stream's buffer directly, so the stream's own state still tells
    // whether the file opened. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    EXPECT_TRUE(in) << "NetDemo.lua.bytes not found";
    return text.str();
}

// The demo script module, run as the game runs it, against the demo server.
TEST(NetDemoScript, LogsInDrawsAHandAndSaysGoodbye) {
    GameServer server;
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    nettest::SocketReports reports;
    // Set before the script runs, so that the connection it creates reports through the counter
    // the loop below waits on.
    Networks::WsNetwork::SetDefaultFactory(reports.Factory());
    {
        ScriptHarness h;
        h.AddScript("Net/NetDemo.lua", NetDemoScript());
        EXPECT_TRUE(h.Eval<bool>("return require('Net.NetDemo').Start('" + server.Url() + "', 'ann')"));
        // Frames, each draining the connection from UpdateBeat, until the exchange is over.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool finished = false;
        while (!finished) {
            // Counted before the frame: a report that arrives during the step then makes WaitPast
            // return at once instead of being waited for in vain.
            const int before = reports.Count();
            h.Step();
            finished = h.Eval<bool>("return require('Net.NetDemo').finished == true");
            if (!finished && !reports.WaitPast(before, deadline)) break;
        }
        EXPECT_TRUE(finished);
        // The first text stops before the port, which comes from the running server.
        for (const char* line : {"NetDemo: connected to ws://127.0.0.1:", "NetDemo: Welcome, ann (player 1001)",
                                 "NetDemo: drew Stone Golem, River Sprite, Night Owl",
                                 "NetDemo: the server said goodbye", "NetDemo: connection closed"}) {
            EXPECT_EQ(h.Logs().Count(line), 1) << line;
        }
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "NetDemo"), 0);
    }
    // The default factory is process-wide and would otherwise refer to reports after this test has
    // ended. The inner scope has already destroyed the harness, and the script state with it.
    Networks::WsNetwork::SetDefaultFactory(nullptr);
    server.Stop();
}

// Both a missing address and one with the wrong scheme make Start return false, and each leaves
// its own line in the log.
TEST(NetDemoScript, WithoutAnAddressItStaysOff) {
    ScriptHarness h;
    h.AddScript("Net/NetDemo.lua", NetDemoScript());
    EXPECT_FALSE(h.Eval<bool>("return require('Net.NetDemo').Start()"));
    EXPECT_FALSE(h.Eval<bool>("return require('Net.NetDemo').Start('http://127.0.0.1/')"));
    EXPECT_EQ(h.Logs().Count("NetDemo: no game server address"), 1);
    EXPECT_EQ(h.Logs().Count("is not a ws or wss address"), 1);
}

}  // namespace
