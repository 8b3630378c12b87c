/*
 * Drives the WebSocket client through a fake socket whose reports the tests fire by hand, so the
 * order of arrival is exact and no server is needed. Reports are queued until UpdateNetwork hands
 * them to the handlers on the calling thread. Those handlers append to one shared list, which lets
 * a test compare contents and order in a single check. The fake also keeps a journal of opens,
 * closes and aborts, showing what the client did to its connections. The last case adds a real
 * second thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/WsNetwork.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameError.h"
#include "platform/framework/Log.h"
#include "tests/net/FakeWsSocket.h"
#include "tests/support/LogCapture.h"

using Networks::WsNetwork;
using nettest::FakeConnection;
using pnet::WebSocketClient;
using Bytes = std::vector<uint8_t>;

namespace {

class WsNetworkTest : public ::testing::Test {
protected:
    // The handlers are set before any report can arrive, because an event without a handler at
    // that moment is not recorded.
    WsNetworkTest() {
        ws.SetOnConnect(Recorder("connect"));
        ws.SetOnClosed(Recorder("closed"));
        ws.SetOnError(Recorder("error"));
        ws.SetReceivePkgHandle([this](const Bytes& p) { seen.push_back("packet " + std::string(p.begin(), p.end())); });
    }

    WsNetwork::EventHandler Recorder(std::string name) {
        return [this, name](WsNetwork& sender, int result, const std::string& msg) {
            EXPECT_EQ(&sender, &ws);
            seen.push_back(name + " " + std::to_string(result) + " " + msg);
        };
    }

    // Returns an open connection with the connect event already cleared, so tests list just what
    // follows. Some tests go on using the reference after another Connect, so the fake has to keep
    // superseded connections alive.
    FakeConnection& Connected() {
        ws.Connect(false, 1000, 0);
        fake.Last().Opened();
        ws.UpdateNetwork();
        seen.clear();
        return fake.Last();
    }

    // Declared ahead of the client, so the captures are in place before it is constructed and
    // outlast it.
    testsupport::LogCapture frameworkLog{fw::Log::Channel()};
    testsupport::LogCapture engineLog{eng::EngineLog::Channel()};
    // Must precede ws, whose initializer calls Factory() on it.
    nettest::FakeNetwork fake;
    WsNetwork ws{"ws://127.0.0.1:9/game", fake.Factory()};
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(WsNetworkTest, RefusesAddressesThatAreNotWebSockets) {
    // The constructor does the check, so a wrong scheme, unparsable text and an empty string all
    // fail before any Connect.
    for (const char* address : {"http://127.0.0.1/", "not an address", ""}) {
        EXPECT_THROW(WsNetwork(address, fake.Factory()), eng::GameError) << address;
    }
}

TEST_F(WsNetworkTest, TextFrameArrivesAsItsBytesAndOnlyItsCodeIsLogged) {
    FakeConnection& c = Connected();
    c.Text("abc");
    c.Binary("LOGIN1secret-token");
    ws.UpdateNetwork();
    EXPECT_EQ(seen, (Seen{"packet abc", "packet LOGIN1secret-token"}));

    const auto warnings = frameworkLog.Lines(base::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("Received:LOGIN1"), std::string::npos) << warnings[1];
    // The code is the first six bytes, and the length covers the whole packet: 6 for LOGIN1 plus
    // 12 for the rest makes 18.
    EXPECT_NE(warnings[1].find("Received:LOGIN1 长度:18 时间:"), std::string::npos) << warnings[1];
    EXPECT_EQ(frameworkLog.Count(base::LogLevel::Warning, "secret"), 0);
    // Together with the warning check this covers the other levels too, so the payload cannot slip
    // into the log at a different severity.
    EXPECT_EQ(frameworkLog.Count(base::LogLevel::Info, "secret") + frameworkLog.Count(base::LogLevel::Error, "secret"), 0);
}

TEST_F(WsNetworkTest, PacketsComeBeforeEventsWhateverTheOrderOfArrival) {
    ws.Connect(false, 1000, 0);
    FakeConnection& c = fake.Last();
    c.Binary("p1");
    c.Opened();
    c.Binary("p2");
    c.Closed(1000, "bye");
    c.Binary("p3");
    EXPECT_TRUE(seen.empty());  // nothing runs before the drain
    ws.UpdateNetwork();
    // Packets wait apart from events and are delivered first. So p1, which came before the open,
    // and p3, which came after the close, both precede the connect event, while each kind keeps
    // its own order of arrival.
    EXPECT_EQ(seen, (Seen{"packet p1", "packet p2", "packet p3", "connect 0 Connect successfully",
                          "closed 0 Closed successfully"}));
    seen.clear();
    ws.UpdateNetwork();
    EXPECT_TRUE(seen.empty());
}

TEST_F(WsNetworkTest, FailingHandlersAreLoggedAndDeliveryGoesOn) {
    FakeConnection& c = Connected();
    // An exception costs just the packet that raised it: "1" is lost, while "2" and "3" still
    // arrive.
    ws.SetReceivePkgHandle([this](const Bytes& p) {
        if (p == Bytes{'1'}) throw std::runtime_error("bad packet");
        seen.push_back("packet " + std::string(p.begin(), p.end()));
    });
    ws.SetOnError([](WsNetwork&, int, const std::string&) { throw std::runtime_error("bad handler"); });
    c.Binary("1");
    c.Binary("2");
    c.Binary("3");
    c.Error("reset by peer");
    ws.UpdateNetwork();
    EXPECT_EQ(seen, (Seen{"packet 2", "packet 3"}));
    EXPECT_EQ(frameworkLog.Count(base::LogLevel::Error, "bad packet"), 1);
    EXPECT_EQ(frameworkLog.Count(base::LogLevel::Error, "bad handler"), 1);
    // The connection's own error goes to the engine log as a warning, separate from the handler
    // failure in the framework log.
    EXPECT_EQ(engineLog.Count(base::LogLevel::Warning, "reset by peer"), 1);
}

TEST_F(WsNetworkTest, EventIsRecordedOnlyWhenItsHandlerIsSetAtArrival) {
    FakeConnection& c = Connected();
    ws.SetOnClosed(nullptr);
    c.Closed(1000, "");
    // Restoring the handler before the drain does not help: the close arrived while none was set
    // and was discarded then.
    ws.SetOnClosed(Recorder("closed"));
    ws.UpdateNetwork();
    EXPECT_TRUE(seen.empty());
}

TEST_F(WsNetworkTest, EventHandlersRunWithoutTheLockSoNewEventsJoinTheSameDrain) {
    ws.Connect(false, 1000, 0);
    FakeConnection& c = fake.Last();
    // The network thread reports while a handler runs; under a held event lock it would block.
    ws.SetOnConnect([&](WsNetwork&, int, const std::string&) {
        seen.push_back("connect");
        c.Error("lost");
    });
    c.Opened();
    ws.UpdateNetwork();
    // A single UpdateNetwork delivers both, so the drain does not stop at the events that were
    // waiting when it began.
    EXPECT_EQ(seen, (Seen{"connect", "error -1 lost"}));
}

TEST_F(WsNetworkTest, SendNeedsTheSixByteCode) {
    FakeConnection& c = Connected();
    // Five bytes are one short of a code, and the call throws before anything is sent or logged.
    EXPECT_THROW(ws.SendMessage(Bytes{'L', 'O', 'G', 'I', 'N'}), eng::GameError);
    EXPECT_TRUE(c.sent.empty());
    EXPECT_EQ(frameworkLog.Count("Send To Server"), 0);

    // Exactly six bytes, a code without a body, is the smallest message allowed.
    ws.SendMessage(Bytes{'L', 'O', 'G', 'I', 'N', '1'});
    ASSERT_EQ(c.sent.size(), 1u);
    EXPECT_EQ(c.sent[0], (Bytes{'L', 'O', 'G', 'I', 'N', '1'}));
    EXPECT_EQ(frameworkLog.Count(base::LogLevel::Warning, "Send To Server :LOGIN1 时间:"), 1);

    // No drain follows, so the next send has to notice the closed socket itself and not rely on a
    // delivered event.
    c.Closed(1000, "");
    ws.SendMessage(Bytes{'L', 'O', 'G', 'I', 'N', '2'});  // logged, not raised
    EXPECT_EQ(c.sent.size(), 1u);
    EXPECT_EQ(frameworkLog.Count(base::LogLevel::Error, "Send To Server :"), 1);
}

TEST_F(WsNetworkTest, ConnectClosesAnOpenConnectionThenOpensWithTheGivenSettings) {
    FakeConnection& first = Connected();
    // Changes nothing in the options of the connection already open; the next Connect passes the
    // value on.
    ws.SetMaxFrameBytes(1024);
    ws.Connect(true, 250, 90.5f);
    // The old connection is closed with 1000, the normal closure code, before the new one is
    // opened.
    EXPECT_EQ(fake.journal, (Seen{"open 1", "close 1 1000", "open 2"}));
    EXPECT_TRUE(ws.StartPingThread());
    EXPECT_EQ(ws.PingFrequency(), 250);
    EXPECT_EQ(ws.CloseAfterNoMesssage(), 90.5f);
    const auto& options = fake.Last().options;
    EXPECT_TRUE(options.startPingThread);
    EXPECT_EQ(options.pingIntervalMs, 250);
    // 90.5 has an exact binary form, so widening the float to double still compares equal.
    EXPECT_EQ(options.idleTimeoutSeconds, 90.5);
    EXPECT_EQ(options.maxMessageBytes, 1024u);

    // The superseded connection's late reports are dropped; the new one's arrive.
    first.Binary("stale");
    first.Closed(1000, "");
    fake.Last().Opened();
    ws.UpdateNetwork();
    EXPECT_EQ(seen, (Seen{"connect 0 Connect successfully"}));
    EXPECT_EQ(ws.State(), WebSocketClient::kOpen);
    EXPECT_TRUE(ws.isConnected());
    EXPECT_EQ(ws.Latency(), 42);

    // One still connecting is cut at once.
    ws.Connect(false, 1000, 0);
    // The Connect before this one closed the open connection 2 and opened 3. This one finds 3
    // still connecting, so it aborts it without a closing handshake and opens 4.
    ws.Connect(false, 1000, 0);
    EXPECT_EQ(fake.journal.back(), "open 4");
    EXPECT_EQ(fake.journal[fake.journal.size() - 2], "abort 3");
}

TEST_F(WsNetworkTest, ReconnectFromAHandlerDropsWhatTheOldConnectionStillHad) {
    FakeConnection& first = Connected();
    ws.SetOnError([&](WsNetwork& sender, int, const std::string&) {
        seen.push_back("error");
        sender.Connect(false, 1000, 0);
        first.Closed(1006, "");  // a late report of the old connection
    });
    first.Error("lost");
    ws.UpdateNetwork();
    // The closed recorder is still installed, so the old connection's late close would show up
    // here if it were delivered.
    EXPECT_EQ(seen, (Seen{"error"}));
    fake.Last().Opened();
    ws.UpdateNetwork();
    EXPECT_EQ(seen, (Seen{"error", "connect 0 Connect successfully"}));
}

TEST_F(WsNetworkTest, DisposeDropsEverythingWaitingAndRefusesLaterUse) {
    FakeConnection& c = Connected();
    c.Binary("p1");
    c.Closed(1000, "");
    ws.Dispose();
    // Dispose aborts even an open connection, where Connect would close it with a code.
    EXPECT_EQ(fake.journal.back(), "abort 1");
    c.silenced = false;  // even a package that kept reporting is not heard
    c.Binary("p2");
    ws.UpdateNetwork();
    EXPECT_TRUE(seen.empty());
    // Dropping the queue is an expected outcome and must not be logged as an error.
    EXPECT_TRUE(frameworkLog.Lines(base::LogLevel::Error).empty());
    EXPECT_THROW(ws.Connect(false, 1000, 0), eng::GameError);
    // Six bytes satisfy the length rule, so the exception comes from the disposed state.
    EXPECT_THROW(ws.SendMessage(Bytes(6, 'x')), eng::GameError);
    // Unlike Connect and SendMessage, Close and a repeated Dispose must be accepted after
    // disposal.
    ws.Close();
    ws.Dispose();
}

TEST_F(WsNetworkTest, DisposeWhileConnectingAbortsTheSocket) {
    ws.Connect(false, 1000, 0);
    ws.Dispose();
    EXPECT_EQ(fake.journal, (Seen{"open 1", "abort 1"}));
    fake.Last().Opened();
    ws.UpdateNetwork();
    EXPECT_TRUE(seen.empty());
}

TEST_F(WsNetworkTest, DisposeFromInsideAHandlerStopsDelivery) {
    FakeConnection& c = Connected();
    // Disposing in the middle of a drain discards the second packet as well as the close event
    // behind it.
    ws.SetReceivePkgHandle([&](const Bytes&) {
        seen.push_back("packet");
        ws.Dispose();
    });
    c.Binary("p1");
    c.Binary("p2");
    c.Closed(1000, "");
    ws.UpdateNetwork();
    EXPECT_EQ(seen, (Seen{"packet"}));

    // The same rule for event handlers. It takes a second client because ws is disposed and can no
    // longer connect.
    WsNetwork other("ws://127.0.0.1:9/", fake.Factory());
    other.Connect(false, 1000, 0);
    other.SetOnConnect([&](WsNetwork& sender, int, const std::string&) {
        seen.push_back("connect");
        sender.Dispose();
    });
    // If this ran, the test would fail twice: the recorder appends to seen, and it expects the
    // sender to be ws.
    other.SetOnError(Recorder("error"));
    fake.Last().Opened();
    fake.Last().Error("x");
    other.UpdateNetwork();
    EXPECT_EQ(seen, (Seen{"packet", "connect"}));
}

TEST_F(WsNetworkTest, AFloodPastTheQueueBoundFailsTheConnection) {
    FakeConnection& c = Connected();
    // The first two packets leave 8 bytes waiting, within the bound of 10. They are still
    // delivered, followed by the error, while the overflowing packet and the one after it are not.
    ws.SetMaxQueuedBytes(10);
    c.Binary("aaaa");
    c.Binary("bbbb");
    c.Binary("cccc");  // would make 12 waiting bytes
    c.Binary("dd");  // would fit again, but the stream already has a gap
    ws.UpdateNetwork();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "packet aaaa");
    EXPECT_EQ(seen[1], "packet bbbb");
    // Just the start of the message is fixed; whatever follows it may change.
    EXPECT_EQ(seen[2].rfind("error -1 More than 10 received bytes", 0), 0u) << seen[2];
    EXPECT_EQ(fake.journal.back(), "abort 1");
    EXPECT_EQ(ws.State(), WebSocketClient::kClosed);
}

TEST_F(WsNetworkTest, ConcurrentReportsAndDrainsLoseNothing) {
    FakeConnection& c = Connected();
    constexpr int kPackets = 2000;
    // A plain int is enough, because the handler runs inside UpdateNetwork on the test's own
    // thread.
    int received = 0;
    ws.SetReceivePkgHandle([&](const Bytes& p) {
        // The first byte is a sequence number modulo 256, so a lost, repeated or reordered packet
        // breaks the match. A gap of exactly 256 packets would slip past it but is caught by the
        // final count.
        EXPECT_EQ(p, Bytes({static_cast<uint8_t>(received % 256), 1, 2, 3, 4, 5}));
        ++received;
    });
    std::thread network([&] {
        for (int i = 0; i < kPackets; ++i) {
            c.callbacks.binary(Bytes{static_cast<uint8_t>(i % 256), 1, 2, 3, 4, 5});
            if (i == kPackets / 2) c.callbacks.error("half way");
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for all the packets and for the error raised half way. The deadline turns a loss into
    // failed expectations instead of an endless loop.
    while ((received < kPackets || seen.empty()) && std::chrono::steady_clock::now() < deadline) {
        ws.UpdateNetwork();
        std::this_thread::yield();
    }
    // The thread refers to locals and must be joined before they go; destroying a joinable
    // std::thread terminates the process, so nothing between its start and this line may return
    // early.
    network.join();
    EXPECT_EQ(received, kPackets);
    EXPECT_EQ(seen, (Seen{"error -1 half way"}));
}
