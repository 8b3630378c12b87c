/*
 * Stands in for the real socket layer, so that a test can play the network's part by hand. A
 * factory from FakeNetwork builds a FakeWsSocket for the client and keeps the matching
 * FakeConnection for the test. Client calls pass through the socket into the journal, the
 * connection's state and its sent list; the test's reports go the other way, through Fire into the
 * client's callbacks. The FakeNetwork must outlive its factory and sockets, since both refer back
 * to it.
 */
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/IWsSocket.h"

namespace nettest {

using Networks::IWsSocket;
using pnet::WebSocketClient;

// One connection that a fake socket stands for. It outlives the socket, so that a test can
// still make a superseded connection report. Reports run on a thread of their own, as the
// package's do, and nothing runs once the socket was aborted or destroyed.
struct FakeConnection {
    IWsSocket::Callbacks callbacks;
    IWsSocket::Options options;
    std::atomic<int> state{WebSocketClient::kUnknown};
    std::atomic<bool> silenced{false};
    std::vector<std::vector<uint8_t>> sent;

    // Joins before returning, so the callback has finished when the caller goes on, and the
    // by-reference captures stay valid. An exception that leaves the callback would end the
    // process, as it would escape a std::thread.
    void Fire(const std::function<void(IWsSocket::Callbacks&)>& report) {
        if (silenced) return;
        std::thread network([&] { report(callbacks); });
        network.join();
    }
    void Opened() {
        // Set before the report, so that a handler asking for State() already sees the open
        // connection.
        state = WebSocketClient::kOpen;
        Fire([](auto& c) { c.open(); });
    }
    void Binary(std::vector<uint8_t> bytes) {
        Fire([&](auto& c) { c.binary(std::move(bytes)); });
    }
    void Binary(const std::string& bytes) { Binary(std::vector<uint8_t>(bytes.begin(), bytes.end())); }
    void Text(std::string text) {
        Fire([&](auto& c) { c.text(std::move(text)); });
    }
    void Closed(int code, std::string reason) {
        state = WebSocketClient::kClosed;
        Fire([&](auto& c) { c.closed(code, std::move(reason)); });
    }
    void Error(std::string reason) {
        state = WebSocketClient::kClosed;
        Fire([&](auto& c) { c.error(std::move(reason)); });
    }
};

// The factory of fake sockets, with a journal of what the client asked of them:
// "open 1", "close 1 1000", "abort 2" (connections numbered from 1).
struct FakeNetwork {
    std::vector<std::shared_ptr<FakeConnection>> connections;
    std::vector<std::string> journal;

    IWsSocket::Factory Factory();
    // Needs at least one connection: back() on an empty vector is undefined.
    FakeConnection& Last() { return *connections.back(); }
};

class FakeWsSocket final : public IWsSocket {
public:
    FakeWsSocket(FakeNetwork& network, std::shared_ptr<FakeConnection> connection, int number)
        : m_Network(network), m_Connection(std::move(connection)), m_Number(std::to_string(number)) {}
    ~FakeWsSocket() override { m_Connection->silenced = true; }

    bool Open() override {
        m_Network.journal.push_back("open " + m_Number);
        m_Connection->state = WebSocketClient::kConnecting;
        return true;
    }
    bool SendBinary(std::vector<uint8_t> bytes) override {
        if (m_Connection->state != WebSocketClient::kOpen) return false;
        m_Connection->sent.push_back(std::move(bytes));
        return true;
    }
    bool Close(int code, std::string) override {
        // A refused close returns before the journal is written, so "close 1 1000" also proves
        // that the connection was open.
        if (m_Connection->state != WebSocketClient::kOpen) return false;
        m_Network.journal.push_back("close " + m_Number + " " + std::to_string(code));
        // The connection is not silenced here: the test can still report the end of the handshake
        // with Closed().
        m_Connection->state = WebSocketClient::kClosing;
        return true;
    }
    void Abort() override {
        m_Network.journal.push_back("abort " + m_Number);
        m_Connection->silenced = true;
        m_Connection->state = WebSocketClient::kClosed;
    }
    int State() const override { return m_Connection->state; }
    int LatencyMs() const override { return 42; }

private:
    FakeNetwork& m_Network;
    std::shared_ptr<FakeConnection> m_Connection;
    std::string m_Number;
};

inline IWsSocket::Factory FakeNetwork::Factory() {
    return [this](const pnet::Url&, IWsSocket::Callbacks callbacks, const IWsSocket::Options& options) {
        auto connection = std::make_shared<FakeConnection>();
        connection->callbacks = std::move(callbacks);
        connection->options = options;
        connections.push_back(connection);
        // The size is read after the push, so the first connection gets number 1.
        return std::make_unique<FakeWsSocket>(*this, connection, static_cast<int>(connections.size()));
    };
}

}  // namespace nettest
