/*
 * Tests the web helpers for MD5 and URI escaping, and then the WebSocket bridge between
 * WebComponent and a Lua script. The bridge tests connect to a loopback server that echoes text,
 * and the script's Web table appends a word to `events` for each call it gets. Tests step the
 * framework until that list reads as expected, which checks the order of the calls as well as
 * their number. Some messages make the server close or drop the connection instead of echoing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "shell/WebComponent.h"
#include "shell/WebExtension.h"
#include "shell/WebUtility.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptHarness.h"

namespace {

using GameMain::Runtime::WebComponent;
using GameMain::Runtime::WebExtension;
using GameMain::Runtime::WebUtility;
using gmtest::LoopbackServer;

TEST(WebMd5Test, DigestOfTheUtf8Bytes) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (auto [text, digest] : cases) EXPECT_EQ(WebExtension::Md5(text), digest) << text;
}

TEST(WebUtilityTest, EscapesForUriDataAndBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
        {"+%", "%2B%25"},
        {"中", "%E4%B8%AD"},
    };
    for (auto [text, escaped] : cases) {
        EXPECT_EQ(WebUtility::EscapeString(text), escaped) << text;
        EXPECT_EQ(WebUtility::UnescapeString(escaped), text) << escaped;
    }
    // A percent sign without two hex digits after it stays as it is, like the first one and the
    // final "%4". Lower-case digits are accepted, and a plus sign is not turned into a space.
    EXPECT_EQ(WebUtility::UnescapeString("100%+%e4%b8%ad%4"), "100%+中%4");
}

// A web component beside a running script state whose table "Web" records every call in
// `events`; the script function reconnect() connects again to the same address.
class WebBridgeTest : public ::testing::Test {
protected:
    // OnMessage raises its error for 'boom' before it adds anything, so that message leaves no
    // event. OnClosed clears reconnectOnClose before it reconnects, so setting the flag once gives
    // one reconnection.
    static constexpr const char* kWebTable =
        "events = {} "
        "Web = {} "
        "local function add(e) events[#events + 1] = e end "
        "function Web.Init() add('init') end "
        "function Web.OnConnected() add('open') end "
        "function Web.OnMessage(text) if text == 'boom' then error('bad message') end add('text:' .. text) end "
        "function Web.OnClosed() add('closed') if reconnectOnClose then reconnectOnClose = false reconnect() end end "
        "function Web.OnError(message) add('error') end ";

    WebBridgeTest() {
        server.WebSocketRoute("/ws", LoopbackServer::WsMode::Echo);
        url = server.WsUrl("/ws");
        eng::GameObject* go = eng::Templates::Instantiate(
            {{"name", "Web"}, {"components", {{{"type", "WebComponent"}}}}}, h.Framework().Root()->GetTransform());
        web = go->GetComponent<WebComponent>();
        // Lua takes a plain function pointer, so the lambda below cannot capture the fixture and
        // reaches it through this static pointer.
        s_Test = this;
        lua_pushcfunction(h.L(), [](lua_State*) -> int {
            s_Test->web->Connect(s_Test->url);
            return 0;
        });
        lua_setglobal(h.L(), "reconnect");
    }
    ~WebBridgeTest() override {
        // The component is destroyed, and a frame run, while the script state and the server still
        // exist. s_Test is cleared last because reconnect() reads it.
        eng::GameObject::Destroy(web->GetGameObject());
        h.Step();
        s_Test = nullptr;
    }
    // Needs the global `events` to be a table, so a test without the Web table still has to create
    // it.
    std::string Events() { return h.Eval<std::string>("return table.concat(events, ' ')"); }
    bool WaitForEvents(const std::string& expected) {
        h.Framework().StepUntilNetwork([&] { return Events() == expected; });
        // Compares once more after the wait, so a wait that ended without a match gives false.
        return Events() == expected;
    }
    // Counts the requests the server got for /ws, which shows whether an ignored Connect really
    // stayed off the network.
    int Upgrades() const {
        int n = 0;
        for (const std::string& t : server.Targets()) n += t == "/ws";
        return n;
    }

    static inline WebBridgeTest* s_Test = nullptr;
    LoopbackServer server;
    testsupport::ScriptHarness h;
    std::string url;
    WebComponent* web = nullptr;
};

TEST_F(WebBridgeTest, TextRoundTripAndCloseWithReconnectFromTheScript) {
    h.Run(kWebTable);
    web->OnEnter();
    EXPECT_EQ(Events(), "init");

    // Sent without a connection, this text is dropped: the later event lists have no trace of it.
    web->Send("too early");
    web->Connect(url);
    web->Connect(url);  // still opening: ignored
    ASSERT_TRUE(WaitForEvents("init open"));
    web->Send("hello");
    ASSERT_TRUE(WaitForEvents("init open text:hello"));
    EXPECT_EQ(Upgrades(), 1);

    // The connection is forgotten before OnClosed runs, so the script can connect again.
    h.Run("reconnectOnClose = true");
    // The server takes this text as an order to close, so "closed" follows and not an echo. The
    // "open" after it comes from the script's own reconnect, which makes the second upgrade.
    web->Send("close 4000 bye");
    ASSERT_TRUE(WaitForEvents("init open text:hello closed open"));
    EXPECT_EQ(Upgrades(), 2);
    EXPECT_TRUE(web->IsConnected());

    web->Close();
    ASSERT_TRUE(WaitForEvents("init open text:hello closed open closed"));
    EXPECT_FALSE(web->IsConnected());
    web->Close();  // no connection: nothing happens
}

TEST_F(WebBridgeTest, CloseOrLeaveWhileOpeningAbortsTheConnection) {
    h.Run(kWebTable);
    web->OnEnter();
    std::string observed;
    web->OnConnectHandle = [&](WebComponent*, const std::string&) { observed += "C"; };
    for (bool leave : {false, true}) {
        web->Connect(url);
        // IsConnected is already true while the connection is still opening, and Close and OnLeave
        // must each make it false at once.
        ASSERT_TRUE(web->IsConnected());
        if (leave) web->OnLeave();
        else web->Close();
        EXPECT_FALSE(web->IsConnected()) << leave;
    }
    // A new connection opens; the aborted ones never report.
    web->Connect(url);
    ASSERT_TRUE(WaitForEvents("init open"));
    web->Send("hello");
    ASSERT_TRUE(WaitForEvents("init open text:hello"));
    // One C for three calls of Connect: the two aborted connections never reached the handler.
    EXPECT_EQ(observed, "C");
}

TEST_F(WebBridgeTest, ErrorsForgetTheConnectionAndScriptFailuresStayInside) {
    h.Run(kWebTable);
    web->OnEnter();
    std::string observed;
    // Records E only if the handler is given this very component as the sender.
    web->OnErrorHandle = [&](WebComponent* sender, const std::string&) { observed += sender == web ? "E" : "?"; };
    web->Connect(url);
    ASSERT_TRUE(WaitForEvents("init open"));

    // A script error in a handler is logged and the bridge goes on.
    web->Send("boom");
    web->Send("after");
    ASSERT_TRUE(WaitForEvents("init open text:after"));
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : "), 1);

    // A dropped connection arrives as an error without a "closed" after it, and the component can
    // connect again afterwards.
    web->Send("drop");
    ASSERT_TRUE(WaitForEvents("init open text:after error"));
    EXPECT_FALSE(web->IsConnected());
    EXPECT_EQ(observed, "E");

    web->Connect(url);
    ASSERT_TRUE(WaitForEvents("init open text:after error open"));
}

TEST_F(WebBridgeTest, RefusedConnectionReportsAnError) {
    h.Run(kWebTable);
    web->OnEnter();
    web->Connect("ws://127.0.0.1:1/ws");
    ASSERT_TRUE(WaitForEvents("init error"));
    EXPECT_FALSE(web->IsConnected());
    // An address with the wrong scheme is refused with a log line, and no connection is left
    // behind.
    web->Connect("http://127.0.0.1/ws");
    EXPECT_FALSE(web->IsConnected());
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "not a ws or wss address"), 1);
}

TEST_F(WebBridgeTest, WithoutTheWebTableNothingIsCalled) {
    h.Run("events = {}");
    web->OnEnter();
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "There is no script table 'Web'"), 1);
    std::string observed;
    web->OnConnectHandle = [&](WebComponent*, const std::string& text) { observed = text; };
    web->Connect(url);
    // There is no Web table to record events, so the test waits on the C++ handler, and further
    // down on IsConnected.
    h.Framework().StepUntilNetwork([&] { return !observed.empty(); });
    EXPECT_EQ(observed, "Connect successfully");
    web->Send("hello");
    web->Send("drop");
    h.Framework().StepUntilNetwork([&] { return !web->IsConnected(); });
    EXPECT_FALSE(web->IsConnected());
    EXPECT_EQ(Events(), "");
}

}  // namespace
