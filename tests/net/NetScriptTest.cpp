/*
 * Exercises the networking classes through their Lua bindings: ByteArray alone, then WsNetwork and
 * HttpNetwork against a loopback server. Chunks run in a ScriptHarness and leave their results in
 * Lua globals, which later chunks and the C++ side read back. Network outcomes reach a script only
 * when something drains them, so the tests alternate between draining and waiting, up to a
 * deadline. The last test uses a bare LuaState instead, because it has to close the state while a
 * request is still under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "net/WsNetwork.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/lua/LuaState.h"
#include "scripting/bind/LuaBinder.h"
#include "tests/net/SocketReports.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptHarness.h"

using gmtest::LoopbackServer;
using testsupport::ScriptHarness;

namespace {

constexpr auto kWait = std::chrono::seconds(10);

// ---- ByteArray as scripts use it ----

TEST(ByteArrayScript, ReadLuaBytesKeepsEmbeddedNuls) {
    ScriptHarness h;
    // The length is given because the constructor would otherwise stop at the first NUL. In the
    // script text the backslashes are doubled, so that Lua, not C++, reads the escapes; its "\255"
    // is decimal and equals 0xFF here.
    const std::string bytes("a\0b\0\xFF", 5);
    EXPECT_EQ(h.Eval<std::string>("local b = Networks.Utils.ByteArray.New() b:WriteBytes('a\\0b\\0\\255') "
                                  "b.Position = 0 return b:ReadLuaBytes(5)"),
              bytes);
    EXPECT_EQ(h.Eval<std::string>("local b = Networks.Utils.ByteArray.New() b:resetBuff('x\\0y') return b.Buffer"),
              std::string("x\0y", 3));
}

TEST(ByteArrayScript, NewWithBytesHoldsACopyWithTheCursorAtTheStart) {
    ScriptHarness h;
    // Eleven bytes: the int32 7 with its lowest byte first, a text length of 2, "hi" and one byte
    // of 255. Reading them in that order takes 4 + 6 + 1 bytes and leaves Position at 11.
    h.Run("bytes = '\\7\\0\\0\\0\\2\\0\\0\\0hi\\255' "
          "a = Networks.Utils.ByteArray.New(bytes) b = Networks.Utils.ByteArray.New(bytes)");
    EXPECT_EQ(h.Eval<std::string>("return a.Position .. ' ' .. a.Capacity .. ' ' .. a.BytesAvailable"), "0 11 11");
    EXPECT_EQ(h.Eval<std::string>("return a:ReadInt() .. ' ' .. a:ReadUTFString() .. ' ' .. a:ReadByte() .. ' ' .. "
                                  "a.Position"),
              "7 hi 255 11");
    // Each holds its own bytes: writing one changes neither the other nor the string.
    h.Run("a.Position = 0 a:WriteInt(9)");
    EXPECT_TRUE(h.Eval<bool>("return a.Buffer:byte(1) == 9 and b.Buffer == bytes and b:ReadInt() == 7 and "
                             "bytes:byte(1) == 7"));
    // The empty string gives an empty buffer, as New() does.
    EXPECT_EQ(h.Eval<int>("return Networks.Utils.ByteArray.New('').Capacity"), 0);
}

TEST(ByteArrayScript, ReadUTFStringWithTheWireLengthOrAGivenOne) {
    ScriptHarness h;
    // With true the text is preceded by its length, with false only its bytes are written. The
    // second text must therefore be read with an explicit length of 3. Lengths count bytes, so the
    // accented letter counts as two.
    h.Run("b = Networks.Utils.ByteArray.New() b:WriteUTF('h\\195\\169llo', true) b:WriteUTF('xyz', false) "
          "b.Position = 0");
    EXPECT_EQ(h.Eval<std::string>("return b:ReadUTFString()"), "h\xC3\xA9llo");
    EXPECT_EQ(h.Eval<std::string>("return b:ReadUTFString(3)"), "xyz");
    // Nothing left: "" and the buffer emptied, as for a short read.
    EXPECT_EQ(h.Eval<std::string>("return b:ReadUTFString()"), "");
    EXPECT_EQ(h.Eval<int>("return b.Capacity"), 0);
}

TEST(ByteArrayScript, SixtyFourBitValuesBeyondTwoToThe53RoundTripExactly) {
    ScriptHarness h;
    struct Case {
        const char* write;
        const char* read;
        const char* text;  // the decimal text of what was read
        const char* type;
    };
    // A Lua number is a double, exact for whole values up to 2^53 in magnitude. The second case is
    // -(2^53 + 1), the first negative value past that limit, and comes back as an int64 cdata. The
    // fourth is -2^53 itself and comes back as a plain number, as does 12345.
    for (const Case& c : {
             Case{"WriteLong(int64.fromparts(0x12345678, 0x9ABCDEF1))", "ReadLong", "1311768467463790321", "cdata"},
             Case{"WriteLong(-int64.fromparts(0x00200000, 1))", "ReadLong", "-9007199254740993", "cdata"},
             Case{"WriteULong(int64.fromparts(0xFFFFFFFF, 0xFFFFFFFF, true))", "ReadULong", "18446744073709551615",
                  "cdata"},
             Case{"WriteLong(-9007199254740992)", "ReadLong", "-9007199254740992", "number"},
             Case{"WriteULong(12345)", "ReadULong", "12345", "number"},
         }) {
        // Numbers go through "%.0f" because Lua's default conversion keeps 14 significant digits
        // and would turn 9007199254740992 into exponent form.
        std::string chunk = std::string("local b = Networks.Utils.ByteArray.New() b:") + c.write +
                            " b.Position = 0 local v = b:" + c.read +
                            "() local text = type(v) == 'number' and string.format('%.0f', v) or int64.tostring(v) "
                            "return text .. ' ' .. type(v)";
        EXPECT_EQ(h.Eval<std::string>(chunk), std::string(c.text) + " " + c.type) << c.write;
    }
    // Reads the raw buffer to fix the byte order on the wire: the lowest byte, 0xF1, comes first
    // and 0x12 last.
    EXPECT_EQ(h.Eval<std::string>("local b = Networks.Utils.ByteArray.New() "
                                  "b:WriteLong(int64.fromparts(0x12345678, 0x9ABCDEF1)) return b.Buffer"),
              "\xF1\xDE\xBC\x9A\x78\x56\x34\x12");
}

TEST(ByteArrayScript, NumbersThatDoNotFitTheirFieldRaise) {
    ScriptHarness h;
    // Left global on purpose, so that the chunks run by ErrorOf and the later checks all reach the
    // same buffer.
    h.Run("b = Networks.Utils.ByteArray.New()");
    struct Case {
        const char* call;
        const char* expected;  // part of the message
    };
    // Most values lie just past a bound, such as 32768 for a signed 16-bit field; the others are
    // fractions or NaN, which no integer field can hold. ReadUTFString has more than one overload,
    // so a fraction there matches none of them and gives a different message.
    for (const Case& c : {
             Case{"b:WriteByte(300)", "bad argument #1 to 'WriteByte' (whole number in 0..255 expected, got number)"},
             Case{"b:WriteByte(-1)", "whole number in 0..255"},
             Case{"b:WriteByte(1.5)", "whole number in 0..255"},
             Case{"b:WriteShort(32768)", "whole number in -32768..32767"},
             Case{"b:WriteUShort(-1)", "whole number in 0..65535"},
             Case{"b:WriteInt(2^31)", "whole number in -2147483648..2147483647"},
             Case{"b:WriteInt(0/0)", "whole number in -2147483648..2147483647"},
             Case{"b:WriteUInt(2^32)", "whole number in 0..4294967295"},
             Case{"b:WriteLong(2^63)", "whole int64"},
             Case{"b:WriteLong(0.5)", "whole int64"},
             Case{"b:WriteULong(-1)", "whole uint64"},
             Case{"b:ReadBytes(0.5)", "whole number in -2147483648..2147483647"},
             Case{"b:ReadUTFString(1.5)", "no overload of"},
             Case{"b.Position = 0.5", "whole number"},
         }) {
        const std::string message = h.ErrorOf(c.call);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.call << ": " << message;
    }
    // Nothing was written, and the bounds themselves fit.
    EXPECT_EQ(h.Eval<int>("return b.Capacity"), 0);
    // The values written fill 29 bytes in all, which also pins the width of each field.
    h.Run("b:WriteByte(255) b:WriteShort(-32768) b:WriteUShort(65535) b:WriteInt(-2^31) b:WriteUInt(2^32 - 1) "
          "b:WriteLong(-2^63) b:WriteULong(2^53)");
    EXPECT_EQ(h.Eval<int>("return b.Capacity"), 1 + 2 + 2 + 4 + 4 + 8 + 8);
}

// ---- WsNetwork from a script, against a loopback server ----

class WsNetworkScriptTest : public ::testing::Test {
protected:
    WsNetworkScriptTest() {
        server.WebSocketRoute("/echo", LoopbackServer::WsMode::Echo);
        Networks::WsNetwork::SetDefaultFactory(reports.Factory());
    }
    // Runs before the members are destroyed, so the factory is withdrawn while the reports object
    // it refers to still exists.
    ~WsNetworkScriptTest() override { Networks::WsNetwork::SetDefaultFactory(nullptr); }

    // The scripts' per-frame drain, blocking between frames for the sockets' next report.
    bool DrainUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        for (;;) {
            // Taken before the drain, so that a report arriving in between ends the wait below
            // immediately and is drained in the next round.
            const int before = reports.Count();
            h.Run("ws:UpdateNetwork()");
            // Checked after each drain and before waiting: the condition may already hold, with no
            // further report to come.
            if (done()) return true;
            if (!reports.WaitPast(before, deadline)) return false;
        }
    }
    // At least, not exactly: a single drain can add more than one entry.
    bool LogHas(size_t count) { return h.Eval<int>("return #log") >= static_cast<int>(count); }
    std::vector<std::string> Log() { return h.Eval<std::vector<std::string>>("return log"); }

    // Members are destroyed in reverse order: the script state goes first, then the server, and
    // the reports last, so sockets held by the script can still report while they are torn down.
    nettest::SocketReports reports;
    LoopbackServer server;
    ScriptHarness h;
};

TEST_F(WsNetworkScriptTest, ConnectSendReceiveCloseAndReconnectFromOnClosed) {
    h.Run("url = '" + server.WsUrl("/echo") + "'");
    // Handlers write one line per event, ending in whether the sender is the very object the
    // script holds. OnClosed reconnects after the first close only; without the counter, a later
    // close would start yet another connection. Send builds a packet of a bare 6-byte code, a text
    // with its length and an int, and the packet handler reads the echo back in the same order.
    h.Run(R"(
        log = {}
        ws = Networks.WsNetwork.New(url)
        local function record(name)
            return function(sender, result, msg)
                log[#log + 1] = name .. ' ' .. result .. ' ' .. msg .. ' ' .. tostring(rawequal(sender, ws))
            end
        end
        ws.OnConnect = record('connect')
        ws.OnError = record('error')
        local closes = 0
        ws.OnClosed = function(sender, result, msg)
            record('closed')(sender, result, msg)
            closes = closes + 1
            if closes == 1 then sender:Connect(false, 1000, 0) end
        end
        ws.ReceivePkgHandle = function(bytes)
            local b = Networks.Utils.ByteArray.New(bytes)
            log[#log + 1] = 'packet ' .. b:ReadLuaBytes(6) .. ' ' .. b:ReadUTFString() .. ' ' .. b:ReadInt()
        end
        function Send(name, n)
            local b = Networks.Utils.ByteArray.New()
            b:WriteUTF('LOGIN0', false)
            b:WriteUTF(name, true)
            b:WriteInt(n)
            ws:SendMessage(b.Buffer)
        end
        ws:Connect(false, 1000, 90.5)
    )");
    EXPECT_EQ(h.Eval<double>("return ws.CloseAfterNoMesssage"), 90.5);
    ASSERT_TRUE(DrainUntil([&] { return LogHas(1); }));
    EXPECT_TRUE(h.Eval<bool>("return ws.isConnected and ws.State == 1"));
    h.Run("Send('ann', 42)");
    ASSERT_TRUE(DrainUntil([&] { return LogHas(2); }));
    h.Run("ws:Close()");
    // Four entries, because the close adds two: "closed", and then "connect" from the reconnection
    // started inside OnClosed.
    ASSERT_TRUE(DrainUntil([&] { return LogHas(4); }));
    // Goes out on the second connection through the same object, so the reconnected socket is
    // shown to carry data in both directions.
    h.Run("Send('bob', -7)");
    ASSERT_TRUE(DrainUntil([&] { return LogHas(5); }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"connect 0 Connect successfully true", "packet LOGIN0 ann 42",
                                               "closed 0 Closed successfully true",
                                               "connect 0 Connect successfully true", "packet LOGIN0 bob -7"}));
    // Dispose lets go of the handlers (the harness checks that no reference is left).
    h.Run("ws:Dispose()");
    // Reading a handler field after Dispose still gives a delegate object, not nil.
    EXPECT_EQ(h.Eval<std::string>("return type(ws.OnConnect)"), "userdata");
    EXPECT_FALSE(h.Eval<bool>("return ws.isConnected"));
}

TEST_F(WsNetworkScriptTest, HandlerFieldsTakeFunctionsDelegatesOrNil) {
    h.Run("ws = Networks.WsNetwork.New('ws://127.0.0.1:1/') calls = 0 "
          "ws.OnError = function() calls = calls + 1 end");
    // The getter hands back a delegate that can be called and combined.
    h.Run("ws.OnError = ws.OnError + function() calls = calls + 10 end ws.OnError(ws, -1, 'x')");
    EXPECT_EQ(h.Eval<int>("return calls"), 11);
    // After nil is assigned, the field still reads as something callable that runs nothing, so the
    // count stays at 11.
    h.Run("ws.OnError = nil ws.OnError(ws, -1, 'x')");
    EXPECT_EQ(h.Eval<int>("return calls"), 11);
    EXPECT_NE(h.ErrorOf("ws.OnConnect = 5").find("OnConnect takes a function, a delegate or nil"), std::string::npos);
    EXPECT_NE(h.ErrorOf("Networks.WsNetwork.New('http://127.0.0.1/')").find("is not a ws or wss address"),
              std::string::npos);
    // "short" has five bytes, one fewer than the 6-byte code a message starts with.
    EXPECT_NE(h.ErrorOf("ws:SendMessage('short')").find("at least 6 bytes"), std::string::npos);
    // The delegate userdata hold the functions until collected, and the setter's reference to
    // one of them holds it until the release queue has run.
    h.State().ProcessReleaseQueue();
    h.Run("collectgarbage()");
}

// ---- HttpNetwork from a script ----

TEST(HttpNetworkScript, A2xxReachesOnConnectAnd404OnErrorEvenOnceTheScriptLetGo) {
    LoopbackServer server;
    LoopbackServer::Response ok;
    ok.body = "ok";
    server.Route("/ok", ok);
    ScriptHarness h;
    // An empty path gives the bare server address, to which the script appends the path of each
    // request.
    h.Run("base = '" + server.HttpUrl("") + "'");
    // The requests are not kept by the script: collected userdata must not cancel them.
    h.Run(R"(
        got = {}
        local function get(path)
            local http = Networks.HttpNetwork.New(base .. path)
            local function record(name)
                return function(sender, result, msg)
                    got[#got + 1] = name .. ' ' .. result .. ' ' .. msg .. ' ' .. type(sender)
                    sender:Dispose()
                end
            end
            http.OnConnect = record('connect')
            http.OnError = record('error')
            http:AddHttpField('who', 'a b')
            http:SendMessage()
        end
        get('/ok')
        get('/missing')
        collectgarbage()
        collectgarbage()
    )");
    ASSERT_TRUE(h.Framework().StepUntilNetwork([&] { return h.Eval<int>("return #got") == 2; }));
    auto got = h.Eval<std::vector<std::string>>("return got");
    // The two requests are independent and may finish in either order, so both lists are sorted
    // before they are compared.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"connect 1 ok userdata", "error 0 not found userdata"}));
    // The server's record of what was asked confirms that the field reached both addresses, with
    // its space sent as "%20".
    auto targets = server.Targets();
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"/missing?who=a%20b", "/ok?who=a%20b"}));
}

TEST(HttpNetworkScript, ARequestThatOutlivesItsScriptStateCallsNothing) {
    LoopbackServer server;
    luab::LuaState state;
    state.OpenLibs();
    // Without the harness the bindings must be registered by hand before the script can name
    // Networks.
    GameMain::Runtime::LuaBinder::Bind(state);
    state.DoString("local http = Networks.HttpNetwork.New('" + server.HttpUrl("/missing") +
                   "') http.OnError = function() end http:SendMessage()");
    // Closes the state after the request was sent but before its outcome is drained, so the
    // handler's Lua function is gone by then.
    state.Close();
    // The outcome is delivered to a handler whose state is gone: nothing runs, nothing throws.
    auto& queue = base::MainThreadQueue::Instance();
    // Waits until the outcome has been posted; draining an empty queue would prove nothing.
    ASSERT_TRUE(queue.WaitForPost(std::chrono::steady_clock::now() + kWait));
    EXPECT_NO_THROW(queue.Drain());
}

}  // namespace
