#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/net/ILogger.h"
#include "platform/net/WebSocketClient.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/LoopbackServer.h"

using gmtest::LoopbackServer;
using pnet::Url;
using pnet::WebSocketClient;
using WsMode = LoopbackServer::WsMode;

namespace {

// What the callbacks saw, as lines: "open", "text:<t>", "binary:<hex>", "closed:<code>:<reason>",
// "error:<reason>". Callbacks run on the connection thread.
class Events {
public:
    WebSocketClient::Callbacks Callbacks(const std::shared_ptr<Events>& self) {
        std::weak_ptr<Events> weak = self;
        auto add = [weak](std::string line) {
            if (auto events = weak.lock()) events->Add(std::move(line));
        };
        WebSocketClient::Callbacks callbacks;
        callbacks.open = [add] { add("open"); };
        callbacks.text = [add](std::string text) { add("text:" + text); };
        callbacks.binary = [add](std::vector<uint8_t> bytes) {
            std::string hex;
            for (uint8_t b : bytes) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
            add("binary:" + hex);
        };
        callbacks.closed = [add](int code, std::string reason) { add("closed:" + std::to_string(code) + ":" + reason); };
        callbacks.error = [add](std::string reason) { add("error:" + reason); };
        return callbacks;
    }

    void Add(std::string line) {
        std::function<void()> hook;
        {
            std::lock_guard lock(m_Mutex);
            m_Lines.push_back(std::move(line));
            hook = m_Hook;
        }
        m_Changed.notify_all();
        if (hook) hook();
    }

    // Waits until `count` lines arrived; returns all lines seen by then.
    std::vector<std::string> WaitFor(size_t count) {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait_until(lock, std::chrono::steady_clock::now() + nettest::kWait,
                             [&] { return m_Lines.size() >= count; });
        return m_Lines;
    }

    std::vector<std::string> Lines() {
        std::lock_guard lock(m_Mutex);
        return m_Lines;
    }

    // Runs after each line, on the connection thread.
    void SetHook(std::function<void()> hook) {
        std::lock_guard lock(m_Mutex);
        m_Hook = std::move(hook);
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::string> m_Lines;
    std::function<void()> m_Hook;
};

class WebSocketClientTest : public ::testing::Test {
protected:
    WebSocketClientTest() {
        server.WebSocketRoute("/echo", WsMode::Echo);
        server.WebSocketRoute("/silent", WsMode::Silent);
        server.WebSocketRoute("/pings", WsMode::ReportPings);
    }

    std::shared_ptr<WebSocketClient> Connect(const std::string& address, WebSocketClient::Options options = {}) {
        auto client = WebSocketClient::Create(*Url::Parse(address), events->Callbacks(events), std::move(options));
        EXPECT_TRUE(client->Open());
        return client;
    }

    LoopbackServer server;
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST_F(WebSocketClientTest, EchoesTextAndBinaryThenClosesCleanly) {
    LoopbackServer secure({.tls = true});
    secure.WebSocketRoute("/echo", WsMode::Echo);
    WebSocketClient::Options trusting;
    trusting.tls.extraCaFile = secure.CaFile();
    const std::pair<std::string, WebSocketClient::Options> cases[] = {
        {server.WsUrl("/echo"), {}},
        {secure.WsUrl("/echo?room=1"), trusting},
    };
    for (const auto& [address, options] : cases) {
        SCOPED_TRACE(address);
        events = std::make_shared<Events>();
        auto client = Connect(address, options);
        ASSERT_EQ(events->WaitFor(1), std::vector<std::string>{"open"});
        EXPECT_EQ(client->State(), WebSocketClient::kOpen);
        EXPECT_TRUE(client->SendText("hello"));
        EXPECT_TRUE(client->SendBinary({0x00, 0x01, 0xfe, 0xff}));
        EXPECT_TRUE(client->SendText(std::string("a\0b", 3)));
        EXPECT_EQ(events->WaitFor(4), (std::vector<std::string>{"open", "text:hello", "binary:0001feff",
                                                                 std::string("text:a\0b", 8)}));
        EXPECT_GT(client->LastMessageTime().time_since_epoch().count(), 0);
        EXPECT_TRUE(client->Close(4000, "done"));
        // The handshake runs on the network thread and may already be over.
        const int closing = client->State();
        EXPECT_TRUE(closing == WebSocketClient::kClosing || closing == WebSocketClient::kClosed) << closing;
        EXPECT_FALSE(client->SendText("late"));
        // The peer answers with its own close frame: same code, no reason.
        EXPECT_EQ(events->WaitFor(5).back(), "closed:4000:");
        EXPECT_EQ(client->State(), WebSocketClient::kClosed);
    }
}

TEST_F(WebSocketClientTest, ReportsTheServersCloseCodeAndReason) {
    auto client = Connect(server.WsUrl("/echo"));
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    client->SendText("close 4001 going away");
    EXPECT_EQ(events->WaitFor(2), (std::vector<std::string>{"open", "closed:4001:going away"}));
    EXPECT_EQ(client->State(), WebSocketClient::kClosed);
    EXPECT_FALSE(client->SendText("after"));
}

TEST_F(WebSocketClientTest, DroppedConnectionIsOneError) {
    auto client = Connect(server.WsUrl("/echo"));
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    client->SendText("drop");
    const auto lines = events->WaitFor(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("error:connection lost: ")) << lines[1];
    EXPECT_EQ(client->State(), WebSocketClient::kClosed);
    client.reset();  // joins: no later callback can come
    EXPECT_EQ(events->Lines().size(), 2u);
}

TEST_F(WebSocketClientTest, IdlePeerIsReportedThenClosed) {
    WebSocketClient::Options options;
    options.idleTimeoutSeconds = 0.2;
    auto client = Connect(server.WsUrl("/silent"), options);
    EXPECT_EQ(events->WaitFor(2), (std::vector<std::string>{"open", "error:no message received for 0.2 s"}));
    EXPECT_EQ(client->State(), WebSocketClient::kClosed);
    EXPECT_EQ(client->Settings().idleTimeoutSeconds, 0.2);
}

TEST_F(WebSocketClientTest, PingsMeasureLatency) {
    WebSocketClient::Options options;
    options.startPingThread = true;
    options.pingIntervalMs = 10;
    auto client = Connect(server.WsUrl("/pings"), options);
    EXPECT_EQ(client->LatencyMs(), -1);
    // The server answers a ping's pong with "ping", so the pong has arrived by then.
    EXPECT_EQ(events->WaitFor(2), (std::vector<std::string>{"open", "text:ping"}));
    EXPECT_GE(client->LatencyMs(), 0);
    EXPECT_LT(client->LatencyMs(), 5000);
}

TEST_F(WebSocketClientTest, FailedOpenIsOneError) {
    uint16_t closedPort;
    {
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    LoopbackServer secure({.tls = true});
    secure.WebSocketRoute("/echo", WsMode::Echo);
    LoopbackServer misnamed({.tls = true, .certHosts = {"other.example"}});
    misnamed.WebSocketRoute("/echo", WsMode::Echo);
    WebSocketClient::Options trustMisnamed;
    trustMisnamed.tls.extraCaFile = misnamed.CaFile();
    const struct {
        std::string address;
        WebSocketClient::Options options;
        std::string error;
    } cases[] = {
        {"ws://127.0.0.1:" + std::to_string(closedPort) + "/", {}, "error:connect: "},
        {server.WsUrl("/nowhere"), {}, "error:upgrade: "},
        {secure.WsUrl("/echo"), {}, "error:TLS handshake: "},
        {misnamed.WsUrl("/echo"), trustMisnamed, "error:TLS handshake: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        events = std::make_shared<Events>();
        auto client = Connect(c.address, c.options);
        const auto lines = events->WaitFor(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with(c.error)) << lines[0];
        client.reset();
        EXPECT_EQ(events->Lines().size(), 1u);
    }
}

TEST_F(WebSocketClientTest, UpgradeRefusalNamesTheStatus) {
    auto client = Connect(server.WsUrl("/nowhere"));
    const auto lines = events->WaitFor(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("(HTTP status 404)")) << lines[0];
}

TEST_F(WebSocketClientTest, RefusesWhatTheStateDoesNotAllow) {
    auto client = WebSocketClient::Create(*Url::Parse(server.WsUrl("/echo")), events->Callbacks(events));
    EXPECT_EQ(client->State(), WebSocketClient::kUnknown);
    EXPECT_FALSE(client->SendText("early"));
    EXPECT_FALSE(client->SendBinary({1}));
    EXPECT_FALSE(client->Close(1000, "early"));
    EXPECT_TRUE(client->Open());
    EXPECT_FALSE(client->Open());
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    EXPECT_FALSE(client->Close(1005, ""));
    EXPECT_FALSE(client->Close(999, ""));
    EXPECT_FALSE(client->Close(1000, std::string(124, 'r')));
    EXPECT_EQ(client->State(), WebSocketClient::kOpen);
    EXPECT_EQ(WebSocketClient::Create(*Url::Parse("https://127.0.0.1/"), {}), nullptr);
}

TEST_F(WebSocketClientTest, AbortSilencesEveryState) {
    // While the upgrade waits for a slow answer.
    LoopbackServer::Response slow;
    slow.delayMs = 20000;
    server.Route("/slow", slow);
    auto connecting = Connect(server.WsUrl("/slow"));
    connecting->Abort();
    EXPECT_EQ(connecting->State(), WebSocketClient::kClosed);
    EXPECT_TRUE(events->Lines().empty());

    // While open, with a message on its way back.
    events = std::make_shared<Events>();
    auto open = Connect(server.WsUrl("/echo"));
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    open->SendText("echo me");
    open->Abort();
    const size_t seen = events->Lines().size();
    EXPECT_LE(seen, 2u);
    open.reset();
    EXPECT_EQ(events->Lines().size(), seen);

    // From inside a callback, on the connection thread.
    events = std::make_shared<Events>();
    auto self = Connect(server.WsUrl("/echo"));
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    events->SetHook([weak = std::weak_ptr<WebSocketClient>(self)] {
        if (auto c = weak.lock()) c->Abort();
    });
    self->SendText("then abort");
    EXPECT_EQ(events->WaitFor(2).size(), 2u);
    self->SendText("ignored");
    self.reset();
    EXPECT_EQ(events->Lines(), (std::vector<std::string>{"open", "text:then abort"}));
}

class RecordingLogger final : public pnet::ILogger {
public:
    void Verbose(std::string_view, std::string_view) override {}
    void Information(std::string_view, std::string_view) override {}
    void Warning(std::string_view division, std::string_view text) override { Add("W", division, text); }
    void Error(std::string_view division, std::string_view text) override { Add("E", division, text); }
    void Exception(std::string_view division, std::string_view text, const std::exception*) override {
        Add("X", division, text);
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(m_Mutex);
        return m_Lines;
    }

private:
    void Add(const char* level, std::string_view division, std::string_view text) {
        std::lock_guard lock(m_Mutex);
        m_Lines.push_back(std::string(level) + " " + std::string(division) + ": " + std::string(text));
    }
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

TEST_F(WebSocketClientTest, LogsConnectionErrorsThroughTheLogger) {
    auto logger = std::make_shared<RecordingLogger>();
    pnet::SetLogger(logger);
    auto client = Connect(server.WsUrl("/nowhere?token=secret"));
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    client.reset();
    pnet::SetLogger(nullptr);
    const auto lines = logger->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("W WebSocketClient: " + server.WsUrl("/nowhere") + ": upgrade: ")) << lines[0];
    EXPECT_EQ(lines[0].find("secret"), std::string::npos);
}

struct HandlerFailure : std::exception {
    const char* what() const noexcept override { return "handler failed"; }
};

TEST_F(WebSocketClientTest, ThrowingCallbackIsLoggedAndTheConnectionGoesOn) {
    auto logger = std::make_shared<RecordingLogger>();
    pnet::SetLogger(logger);
    auto callbacks = events->Callbacks(events);
    callbacks.text = [inner = callbacks.text](std::string text) {
        if (text.find("boom") == 0) throw HandlerFailure();
        inner(std::move(text));
    };
    auto client = WebSocketClient::Create(*Url::Parse(server.WsUrl("/echo")), callbacks);
    client->Open();
    ASSERT_EQ(events->WaitFor(1).size(), 1u);
    client->SendText("boom");
    client->SendText("after");
    EXPECT_EQ(events->WaitFor(2), (std::vector<std::string>{"open", "text:after"}));
    client.reset();
    pnet::SetLogger(nullptr);
    EXPECT_EQ(logger->Lines(), std::vector<std::string>{"X WebSocketClient: callback failed"});
}

}  // namespace
