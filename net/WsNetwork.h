#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/IWsSocket.h"
#include "net/WsMessageQueue.h"
#include "platform/net/Url.h"

namespace Networks {

// The game server connection: one binary frame per message. Network callbacks only fill a
// locked packet queue and a locked event list; UpdateNetwork, called by the scripts once
// per frame on the main thread, delivers the packets, then the events, with no lock held.
//
// Every Connect starts a new generation: whatever a superseded connection still reports is
// dropped, and so is anything after Dispose. Misuse (a bad address, a short message, a call
// after Dispose) throws eng::GameError, which the binding turns into a script error.
class WsNetwork : public std::enable_shared_from_this<WsNetwork> {
public:
    using EventHandler = std::function<void(WsNetwork& sender, int result, const std::string& msg)>;
    using PacketHandler = std::function<void(const std::vector<uint8_t>& packet)>;

    static constexpr uint64_t kDefaultMaxFrameBytes = 16ull << 20;
    static constexpr uint64_t kDefaultMaxQueuedBytes = 64ull << 20;

    // Uses the default socket factory (the real socket unless SetDefaultFactory replaced it).
    explicit WsNetwork(std::string_view address);
    WsNetwork(std::string_view address, IWsSocket::Factory factory);
    ~WsNetwork();
    WsNetwork(const WsNetwork&) = delete;
    WsNetwork& operator=(const WsNetwork&) = delete;

    // Replaces the factory of the one-argument constructor; null restores the real socket.
    // Lets a test observe the sockets of clients that scripts create. Main thread only.
    static void SetDefaultFactory(IWsSocket::Factory factory);

    // Closes the current connection, then opens a new one; the outcome arrives as an event.
    void Connect(bool isStartPingThread, int pingFrequency, float closeAfterNoMesssage);
    // Starts the closing handshake when open; otherwise nothing.
    void Close();
    // Aborts the connection in any state and drops whatever waits. No handler runs after it.
    void Dispose();
    // At least 6 bytes, the first 6 being the message code that is logged.
    void SendMessage(std::span<const uint8_t> msgObj);
    void UpdateNetwork();

    // Event handlers are read when the event arrives (on a network thread): an event whose
    // handler is empty then is not recorded. Copies made there are released on the main
    // thread only.
    EventHandler OnConnect() const { return Get(mOnConnect); }
    EventHandler OnClosed() const { return Get(mOnClosed); }
    EventHandler OnError() const { return Get(mOnError); }
    void SetOnConnect(EventHandler handler) { Set(mOnConnect, std::move(handler)); }
    void SetOnClosed(EventHandler handler) { Set(mOnClosed, std::move(handler)); }
    void SetOnError(EventHandler handler) { Set(mOnError, std::move(handler)); }
    PacketHandler ReceivePkgHandle() const { return mReceivePkgHandle ? *mReceivePkgHandle : PacketHandler(); }
    void SetReceivePkgHandle(PacketHandler handler);

    int State() const;
    bool isConnected() const;
    bool StartPingThread() const { return mOptions.startPingThread; }
    int PingFrequency() const { return mOptions.pingIntervalMs; }
    float CloseAfterNoMesssage() const { return static_cast<float>(mOptions.idleTimeoutSeconds); }
    int Latency() const;

    // A larger frame fails the connection; applies from the next Connect.
    void SetMaxFrameBytes(uint64_t bytes) { mMaxFrameBytes = bytes; }
    uint64_t MaxFrameBytes() const { return mMaxFrameBytes; }
    // Received bytes waiting for the drain; past it the connection fails with an error event.
    void SetMaxQueuedBytes(uint64_t bytes) { mReceiveMsgQueue.SetMaxBytes(bytes); }

private:
    using SharedHandler = std::shared_ptr<const EventHandler>;
    struct RqNetworkEvt {
        int result;
        std::string msg;
        SharedHandler evtHandle;
        uint64_t generation;
    };

    EventHandler Get(const SharedHandler& field) const;
    void Set(SharedHandler& field, EventHandler handler);
    IWsSocket::Callbacks MakeCallbacks(uint64_t generation);
    void RaiseEvent(uint64_t generation, const SharedHandler& field, int result, std::string msg);
    void OnPacket(uint64_t generation, std::vector<uint8_t> bytes);
    void NewGeneration();
    void DeliverPackets();
    void DeliverEvents();
    void ReleaseClosedSockets();

    pnet::Url mUrl;
    IWsSocket::Factory mFactory;
    IWsSocket::Options mOptions;
    uint64_t mMaxFrameBytes = kDefaultMaxFrameBytes;

    WsMessageQueue mReceiveMsgQueue;
    mutable std::mutex mNetworkEvtLock;
    std::vector<RqNetworkEvt> mNetworkEvtList;
    SharedHandler mOnConnect, mOnClosed, mOnError;  // under mNetworkEvtLock
    std::shared_ptr<const PacketHandler> mReceivePkgHandle;  // main thread only

    std::atomic<uint64_t> mGeneration{0};
    std::atomic<uint64_t> mOverflowGeneration{0};  // the connect whose packets passed the queue bound
    std::atomic<bool> mDisposed{false};

    // Main thread only; declared last so that they abort before the state their callbacks use.
    std::unique_ptr<IWsSocket> webSocket;
    std::vector<std::unique_ptr<IWsSocket>> mClosingSockets;  // superseded, finishing their close
};

}  // namespace Networks
