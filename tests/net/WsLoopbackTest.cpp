/*
 * Runs the WebSocket client against a loopback server over real sockets, so results arrive at
 * moments the tests cannot predict. Each socket callback is wrapped to bump a counter after it has
 * run; a simulated frame loop drains the client, tests a condition and otherwise blocks until that
 * counter moves. Handlers installed on the client append to the fixture's event and packet lists,
 * which the tests compare. The TLS case reuses the same machinery and switches the default TLS
 * configuration around it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/WsClientSocket.h"
#include "net/WsNetwork.h"
#include "platform/engine/EngineLog.h"
#include "platform/framework/Log.h"
#include "platform/net/TlsConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

using gmtest::LoopbackServer;
using Networks::IWsSocket;
using Networks::WsNetwork;
using Bytes = std::vector<uint8_t>;

namespace {

// Counts the package's reports, so that the frame loop can wait for the next one.
class Reports {
public:
    void Notify() {
        {
            // Incrementing under the mutex closes the gap between a waiter's check and its sleep;
            // an unlocked increment could slip in there and go unnoticed until the deadline.
            std::lock_guard lock(m_Mutex);
            ++m_Count;
        }
        // Called after the scope has released the mutex, so a woken waiter can take it at once.
        m_Changed.notify_all();
    }
    int Count() {
        std::lock_guard lock(m_Mutex);
        return m_Count;
    }
    // Returns true as soon as the count exceeds the caller's earlier reading, even if it already
    // did before the call: with count 3 and m_Count 4 there is no sleep. False means the deadline
    // passed without a newer report. The predicate also absorbs spurious wakeups.
    bool WaitPast(int count, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_until(lock, deadline, [&] { return m_Count > count; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Count = 0;
};

// Runs the report first and counts it afterwards, so whoever sees the higher count also finds the
// report's effects in place. Counting first could wake the frame loop for an empty drain and then
// leave it asleep beside the real data. The counter is held by reference and must outlive the
// returned function; an empty report would throw std::bad_function_call when called.
template <typename... A>
std::function<void(A...)> Notifying(std::function<void(A...)> report, Reports& reports) {
    return [report = std::move(report), &reports](A... a) {
        report(std::move(a)...);
        reports.Notify();
    };
}

class WsLoopbackTest : public ::testing::Test {
protected:
    WsLoopbackTest() {
        server.WebSocketRoute("/echo", LoopbackServer::WsMode::Echo);
        server.WebSocketRoute("/pings", LoopbackServer::WsMode::ReportPings);
        server.WebSocketRoute("/silent", LoopbackServer::WsMode::Silent);
    }

    // The real socket, with each report also counted; the test keeps a handle on the
    // package's client to drive the echo server with text commands.
    IWsSocket::Factory Factory() {
        return [this](const pnet::Url& url, IWsSocket::Callbacks c, const IWsSocket::Options& options) {
            c.open = Notifying(std::move(c.open), reports);
            c.text = Notifying(std::move(c.text), reports);
            c.binary = Notifying(std::move(c.binary), reports);
            c.closed = Notifying(std::move(c.closed), reports);
            c.error = Notifying(std::move(c.error), reports);
            auto client = pnet::WebSocketClient::Create(url, std::move(c), options);
            lastClient = client;
            return std::unique_ptr<IWsSocket>(std::make_unique<Networks::WsClientSocket>(client));
        };
    }

    // Handlers record events as "name result message", for example "connect 0 Connect
    // successfully", which is the exact text the tests compare with.
    std::unique_ptr<WsNetwork> Client(const std::string& url) {
        auto ws = std::make_unique<WsNetwork>(url, Factory());
        // The raw pointer stays valid after the return, because moving the unique_ptr does not
        // move the object it owns.
        WsNetwork* raw = ws.get();
        auto record = [this, raw](std::string name) {
            return [this, raw, name](WsNetwork& sender, int result, const std::string& msg) {
                EXPECT_EQ(&sender, raw);
                events.push_back(name + " " + std::to_string(result) + " " + msg);
            };
        };
        ws->SetOnConnect(record("connect"));
        ws->SetOnClosed(record("closed"));
        ws->SetOnError(record("error"));
        ws->SetReceivePkgHandle([this](const Bytes& p) { packets.push_back(p); });
        return ws;
    }

    // The simulated frame loop: drain, then wait for the package's next report.
    bool FramesUntil(WsNetwork& ws, const std::function<bool()>& done) {
        // One deadline covers the whole loop instead of restarting with each report.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // Must be read before the drain. A report landing during UpdateNetwork or done() then
            // already exceeds this value, and WaitPast returns at once for another pass. Read
            // after the drain, it would be part of the baseline and the loop could sleep through
            // it.
            const int before = reports.Count();
            ws.UpdateNetwork();
            if (done()) return true;
            if (!reports.WaitPast(before, deadline)) return false;
        }
    }

    // Needs an empty event list on entry: with old entries the loop would stop after its first
    // drain and back() could judge an old event. The Connect arguments are the ping switch, the
    // ping interval in milliseconds and the idle timeout in seconds.
    bool Connected(WsNetwork& ws) {
        ws.Connect(false, 1000, 0);
        return FramesUntil(ws, [&] { return !events.empty(); }) && events.back() == "connect 0 Connect successfully";
    }

    // A failed ASSERT here leaves just this helper; the calling test carries on, already marked as
    // failed.
    void SendText(std::string text) {
        auto client = lastClient.lock();
        ASSERT_TRUE(client && client->SendText(std::move(text)));
    }

    testsupport::LogCapture frameworkLog{fw::Log::Channel()};
    testsupport::LogCapture engineLog{eng::EngineLog::Channel()};
    LoopbackServer server;
    // The clients are locals of the test bodies, so they are destroyed before this counter, which
    // their callbacks refer to.
    Reports reports;
    // Weak, so the fixture does not prolong a client's life. Each new connection overwrites it,
    // and SendText therefore reaches the latest one.
    std::weak_ptr<pnet::WebSocketClient> lastClient;
    std::vector<std::string> events;
    std::vector<Bytes> packets;
};

}  // namespace

TEST_F(WsLoopbackTest, BinaryMessagesEchoAndTextFramesArriveAsBytes) {
    auto ws = Client(server.WsUrl("/echo"));
    ASSERT_TRUE(Connected(*ws));
    EXPECT_TRUE(ws->isConnected());
    // Begins with a six-byte code, the least SendMessage accepts; the 0 and 0xFF after it show
    // that the payload is not handled as text.
    const Bytes message{'L', 'O', 'G', 'I', 'N', '1', 0, 0xFF, 7};
    ws->SendMessage(message);
    SendText("hello");
    ASSERT_TRUE(FramesUntil(*ws, [&] { return packets.size() == 2; }));
    EXPECT_EQ(packets[0], message);
    EXPECT_EQ(packets[1], (Bytes{'h', 'e', 'l', 'l', 'o'}));
}

TEST_F(WsLoopbackTest, PingsMeasureTheLatency) {
    auto ws = Client(server.WsUrl("/pings"));
    ws->Connect(true, 20, 0);
    // The server answers each ping with the text "ping" after its pong.
    ASSERT_TRUE(FramesUntil(*ws, [&] { return !packets.empty(); }));
    EXPECT_EQ(packets[0], (Bytes{'p', 'i', 'n', 'g'}));
    // A loopback round trip may measure as 0, so zero has to pass.
    EXPECT_GE(ws->Latency(), 0);
}

TEST_F(WsLoopbackTest, ServerCloseAndServerCrashEndTheConnection) {
    auto ws = Client(server.WsUrl("/echo"));
    ASSERT_TRUE(Connected(*ws));
    SendText("close 4000 bye");
    ASSERT_TRUE(FramesUntil(*ws, [&] { return events.size() == 2; }));
    // The server's code 4000 and reason "bye" do not reach the handler, which gets result 0 and a
    // fixed message.
    EXPECT_EQ(events[1], "closed 0 Closed successfully");
    EXPECT_EQ(ws->State(), pnet::WebSocketClient::kClosed);

    // Connected needs an empty list, and index 1 below counts from the second connect.
    events.clear();
    ASSERT_TRUE(Connected(*ws));
    SendText("drop");
    ASSERT_TRUE(FramesUntil(*ws, [&] { return events.size() == 2; }));
    // A dropped stream may surface as an error or as a close, so both are accepted; being
    // disconnected is required either way.
    EXPECT_TRUE(events[1].starts_with("error -1 ") || events[1] == "closed 0 Closed successfully") << events[1];
    EXPECT_FALSE(ws->isConnected());
}

TEST_F(WsLoopbackTest, RefusedConnectionIsAnErrorEvent) {
    std::string url;
    {
        // This server lives just long enough to supply a URL whose port has no listener once the
        // scope ends.
        LoopbackServer gone;
        url = gone.WsUrl("/echo");
    }
    auto ws = Client(url);
    ws->Connect(false, 1000, 0);
    ASSERT_TRUE(FramesUntil(*ws, [&] { return !events.empty(); }));
    ASSERT_TRUE(events[0].starts_with("error -1 ")) << events[0];
    // The prefix is 9 characters long, so this demands a non-empty message, which substr(9) then
    // looks up in the log.
    EXPECT_GT(events[0].size(), std::string("error -1 ").size());
    EXPECT_EQ(engineLog.Count(base::LogLevel::Warning, events[0].substr(9)), 1);
}

TEST_F(WsLoopbackTest, HandlerReconnectsAfterTheServerClosed) {
    auto ws = Client(server.WsUrl("/echo"));
    // Replaces the recorder from Client, hence the bare "closed" entry, and reconnects from inside
    // the drain that delivers the event.
    ws->SetOnClosed([&](WsNetwork& sender, int, const std::string&) {
        events.push_back("closed");
        sender.Connect(false, 1000, 0);
    });
    ASSERT_TRUE(Connected(*ws));
    SendText("close 1000 again");
    ASSERT_TRUE(FramesUntil(*ws, [&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"connect 0 Connect successfully", "closed",
                                                "connect 0 Connect successfully"}));
    ws->SendMessage(Bytes(6, 'x'));
    ASSERT_TRUE(FramesUntil(*ws, [&] { return packets.size() == 1; }));
}

TEST_F(WsLoopbackTest, IdleTimeoutEndsASilentConnection) {
    auto ws = Client(server.WsUrl("/silent"));
    ws->Connect(false, 1000, 0.2f);
    ASSERT_TRUE(FramesUntil(*ws, [&] { return events.size() == 2; }));
    EXPECT_EQ(events[0], "connect 0 Connect successfully");
    EXPECT_TRUE(events[1].starts_with("error -1 ")) << events[1];
}

TEST_F(WsLoopbackTest, AFrameOverTheBoundFailsTheConnection) {
    auto ws = Client(server.WsUrl("/echo"));
    // Set before connecting, because the bound is handed to the socket when it is opened.
    ws->SetMaxFrameBytes(1024);
    ASSERT_TRUE(Connected(*ws));
    ws->SendMessage(Bytes(2000, 'x'));
    ASSERT_TRUE(FramesUntil(*ws, [&] { return events.size() == 2; }));
    EXPECT_TRUE(events[1].starts_with("error -1 ")) << events[1];
    EXPECT_TRUE(packets.empty());
}

LoopbackServer::Options Tls(std::vector<std::string> hosts) {
    LoopbackServer::Options o;
    o.tls = true;
    o.certHosts = std::move(hosts);
    return o;
}

class WsTlsTest : public WsLoopbackTest {
protected:
    // The default configuration is shared by the whole process. Resetting it in the destructor
    // also covers a test that an ASSERT ended early, so no later test inherits its CA file.
    ~WsTlsTest() override { pnet::TlsConfig::SetDefault({}); }
};

TEST_F(WsTlsTest, VerifiedServerEchoesAndAWrongHostNameIsRefused) {
    LoopbackServer tls(Tls({"127.0.0.1", "localhost"}));
    tls.WebSocketRoute("/echo", LoopbackServer::WsMode::Echo);
    pnet::TlsConfig::SetDefault({tls.CaFile()});
    auto ws = Client(tls.WsUrl("/echo"));
    // rfind with position 0 is a prefix test; it makes sure the case really runs over TLS.
    ASSERT_EQ(tls.WsUrl("/echo").rfind("wss://", 0), 0u);
    ASSERT_TRUE(Connected(*ws));
    ws->SendMessage(Bytes(6, 's'));
    ASSERT_TRUE(FramesUntil(*ws, [&] { return packets.size() == 1; }));

    LoopbackServer other(Tls({"example.com"}));
    other.WebSocketRoute("/echo", LoopbackServer::WsMode::Echo);
    // Trusting the second server's own CA leaves the host name as the reason for refusal: its
    // certificate names example.com, which is not the host being dialled.
    pnet::TlsConfig::SetDefault({other.CaFile()});
    events.clear();
    auto refused = Client(other.WsUrl("/echo"));
    refused->Connect(false, 1000, 0);
    ASSERT_TRUE(FramesUntil(*refused, [&] { return !events.empty(); }));
    EXPECT_TRUE(events[0].starts_with("error -1 ")) << events[0];
}
