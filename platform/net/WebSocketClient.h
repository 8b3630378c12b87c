#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/TlsConfig.h"
#include "platform/net/Url.h"

namespace pnet {

// One WebSocket connection (ws or wss) with its own io_context thread. Callbacks run on that
// thread. Each connection ends with exactly one of `closed` (with the peer's close frame) or
// `error`, unless Abort silenced it first. One object per connect; destroying it aborts and
// joins.
class WebSocketClient {
public:
    // State() values; kUnknown: not opened yet.
    static constexpr int kConnecting = 0, kOpen = 1, kClosing = 2, kClosed = 3, kUnknown = 4;

    struct Callbacks {
        std::function<void()> open;
        std::function<void(std::string)> text;
        std::function<void(std::vector<uint8_t>)> binary;
        std::function<void(int code, std::string reason)> closed;
        std::function<void(std::string reason)> error;
    };
    struct Options {
        bool startPingThread = false;
        int pingIntervalMs = 1000;
        // Any frame, pongs included, counts as a message; 0 turns the check off.
        double idleTimeoutSeconds = 0;
        uint64_t maxMessageBytes = 16ull << 20;  // a larger message fails the connection
        std::chrono::milliseconds openTimeout{30000};
        TlsConfig tls = TlsConfig::Default();
    };

    // Null, with a logged error, for an http or https address.
    static std::shared_ptr<WebSocketClient> Create(const Url& url, Callbacks callbacks, Options options);
    static std::shared_ptr<WebSocketClient> Create(const Url& url, Callbacks callbacks) {
        return Create(url, std::move(callbacks), Options{});
    }
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // TCP, TLS and the upgrade, asynchronously; false when already opened.
    bool Open();
    // One frame each, from any thread; false unless the connection is open.
    bool SendText(std::string text);
    bool SendBinary(std::vector<uint8_t> bytes);
    // Starts the closing handshake; false unless open or with an invalid code or a reason
    // over 123 bytes.
    bool Close(int code, std::string reason);
    // Any state, any thread: no callback runs after it returns (except the one calling it).
    void Abort();

    int State() const;
    // Round trip of the last answered ping; -1 before any.
    int LatencyMs() const;
    // Wall-clock time of the last frame received; the epoch before any.
    std::chrono::system_clock::time_point LastMessageTime() const;
    const Options& Settings() const;

    struct Impl;  // defined with the connection code

private:
    explicit WebSocketClient(std::shared_ptr<Impl> impl);

    std::shared_ptr<Impl> m_Impl;
    std::thread m_Thread;
};

}  // namespace pnet
