/*
 * Runs a WebSocket connection whose callbacks may come from any thread and whose handlers run in
 * UpdateNetwork. Connect raises the generation number and gives it to the new socket's callbacks;
 * they stamp it on each packet and event they queue. The drain compares that stamp with the
 * current number just before calling a handler, so leftovers of an earlier connection fall away.
 * Events and generation changes share mNetworkEvtLock, while packets have the queue's own lock.
 * Dispose raises the number once more, empties both queues and aborts the sockets.
 */
#include "net/WsNetwork.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "net/GFBestHttpLogger.h"
#include "net/WsClientSocket.h"
#include "platform/base/Format.h"
#include "platform/base/Utf8.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameError.h"
#include "platform/framework/Log.h"
#include "platform/net/ILogger.h"

namespace Networks {
namespace {

constexpr size_t kCodeBytes = 6;
constexpr int kNormalClosure = 1000;

[[noreturn]] void Fail(const std::string& message) { throw eng::GameError("WsNetwork: " + message); }

// The first 6 bytes of a message name it; they are safe to log, the rest may hold tokens.
std::string MessageCode(std::span<const uint8_t> bytes) {
    // A received message can be shorter than the code, so the length is capped. The cut may also
    // split a UTF-8 character, hence the sanitizing.
    const size_t n = std::min(bytes.size(), kCodeBytes);
    return base::Utf8Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
}

std::string UtcText(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // Whole seconds go to the calendar fields and the remainder to the fraction: 1500 ms gives
    // second 1 and ".500".
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    // The reentrant form is needed because network threads and the main thread both format times,
    // and gmtime shares one static buffer.
    gmtime_r(&seconds, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

void LogHandlerFailure(const std::exception& e) {
    fw::Log::Error(std::string("Got an exception in a network handler: ") + e.what());
}

IWsSocket::Factory& DefaultFactory() {
    // Made on first use, so it is ready however early a WsNetwork is constructed.
    static IWsSocket::Factory factory = WsClientSocket::Create;
    return factory;
}

}  // namespace

void WsNetwork::SetDefaultFactory(IWsSocket::Factory factory) {
    DefaultFactory() = factory ? std::move(factory) : IWsSocket::Factory(WsClientSocket::Create);
}

WsNetwork::WsNetwork(std::string_view address) : WsNetwork(address, DefaultFactory()) {}

WsNetwork::WsNetwork(std::string_view address, IWsSocket::Factory factory)
    : mFactory(std::move(factory)), mReceiveMsgQueue(10, kDefaultMaxQueuedBytes) {
    pnet::SetLogger(std::make_shared<GFBestHttpLogger>());
    auto url = pnet::Url::Parse(address);
    if (!url || (url->scheme != "ws" && url->scheme != "wss")) {
        // Only the part before the query: queries may carry tokens.
        Fail(base::Format("'{0}' is not a ws or wss address", address.substr(0, address.find('?'))));
    }
    mUrl = std::move(*url);
}

WsNetwork::~WsNetwork() { Dispose(); }

WsNetwork::EventHandler WsNetwork::Get(const SharedHandler& field) const {
    std::lock_guard lock(mNetworkEvtLock);
    return field ? *field : EventHandler();
}

void WsNetwork::Set(SharedHandler& field, EventHandler handler) {
    // An empty handler is stored as null, which is what RaiseEvent tests. After the swap `next`
    // holds the old handler, and being declared before the lock it is released after the unlock,
    // so a handler's destructor never runs under mNetworkEvtLock.
    SharedHandler next = handler ? std::make_shared<const EventHandler>(std::move(handler)) : nullptr;
    std::lock_guard lock(mNetworkEvtLock);
    field.swap(next);
}

void WsNetwork::SetReceivePkgHandle(PacketHandler handler) {
    mReceivePkgHandle = handler ? std::make_shared<const PacketHandler>(std::move(handler)) : nullptr;
}

// The callbacks hold a plain `this`, so the sockets must be aborted before this object's state
// goes. The generation is captured by value and keeps naming the connect that made them.
IWsSocket::Callbacks WsNetwork::MakeCallbacks(uint64_t generation) {
    IWsSocket::Callbacks callbacks;
    callbacks.open = [this, generation] { RaiseEvent(generation, mOnConnect, 0, "Connect successfully"); };
    callbacks.text = [this, generation](std::string text) {
        // Text frames join the binary path as raw bytes, so the packet handler cannot tell them
        // apart.
        OnPacket(generation, std::vector<uint8_t>(text.begin(), text.end()));
    };
    callbacks.binary = [this, generation](std::vector<uint8_t> bytes) { OnPacket(generation, std::move(bytes)); };
    callbacks.closed = [this, generation](int, std::string) {
        RaiseEvent(generation, mOnClosed, 0, "Closed successfully");
    };
    callbacks.error = [this, generation](std::string reason) {
        // Keeps the errors of a superseded connection out of the log; RaiseEvent repeats the test
        // under the lock, where it is decisive.
        if (generation != mGeneration.load()) return;
        eng::EngineLog::Warning(reason);
        RaiseEvent(generation, mOnError, -1, std::move(reason));
    };
    return callbacks;
}

void WsNetwork::RaiseEvent(uint64_t generation, const SharedHandler& field, int result, std::string msg) {
    // The handler field comes by reference and is read only under this lock, as Set may be
    // replacing it. The event then shares ownership of the handler, so a later Set does not change
    // who receives it.
    std::lock_guard lock(mNetworkEvtLock);
    if (generation != mGeneration.load() || !field) return;
    mNetworkEvtList.push_back({result, std::move(msg), field, generation});
}

void WsNetwork::OnPacket(uint64_t generation, std::vector<uint8_t> bytes) {
    // After an overflow nothing more is queued: the scripts must not see a gap in the stream.
    if (generation != mGeneration.load() || mOverflowGeneration.load() == generation) return;
    fw::Log::Warning("Received:{0} 长度:{1} 时间:{2}", MessageCode(bytes), bytes.size(),
                     UtcText(std::chrono::system_clock::now()));
#ifndef NDEBUG
    fw::Log::Debug("Received payload:{0}",
                   base::Utf8Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
#endif
    // Add also refuses once the queue is disposed. Dispose has raised the generation by then, so
    // the next check keeps a disposal from being reported as an overflow.
    if (mReceiveMsgQueue.Add({generation, std::move(bytes)})) return;
    // Past the bound the connection is given up (the next drain aborts it).
    if (generation != mGeneration.load()) return;
    // Storing the generation rather than a flag means the next Connect receives packets again
    // without a reset.
    mOverflowGeneration = generation;
    const std::string why = base::Format(
        "More than {0} received bytes wait for the drain; the connection is dropped", mReceiveMsgQueue.MaxBytes());
    eng::EngineLog::Warning(why);
    RaiseEvent(generation, mOnError, -1, why);
}

void WsNetwork::NewGeneration() {
    // Under the event lock, so that no event of the old generation is recorded after it.
    std::lock_guard lock(mNetworkEvtLock);
    ++mGeneration;
}

void WsNetwork::Connect(bool isStartPingThread, int pingFrequency, float closeAfterNoMesssage) {
    if (mDisposed) Fail("Connect after Dispose");
    // Comes before the old socket is closed, so that its closing reports already count as outdated
    // and raise no OnClosed.
    NewGeneration();
    ReleaseClosedSockets();
    if (webSocket) {
        // An open socket gets its closing handshake; anything else is cut.
        if (webSocket->State() == pnet::WebSocketClient::kOpen && webSocket->Close(kNormalClosure, "")) {
            // Kept alive because destroying the socket would abort it in the middle of its closing
            // handshake.
            mClosingSockets.push_back(std::move(webSocket));
        } else {
            webSocket->Abort();
            webSocket.reset();
        }
    }
    mOptions.startPingThread = isStartPingThread;
    mOptions.pingIntervalMs = pingFrequency;
    mOptions.idleTimeoutSeconds = closeAfterNoMesssage;
    mOptions.maxMessageBytes = mMaxFrameBytes;
    // The options must be filled in by now, as the factory receives them here; later changes to
    // mMaxFrameBytes wait for another Connect.
    webSocket = mFactory(mUrl, MakeCallbacks(mGeneration.load()), mOptions);
    if (!webSocket) Fail("no socket for " + mUrl.ToLogString());
    webSocket->Open();
}

void WsNetwork::Close() {
    // The generation stays the same, so the closed event of this handshake still reaches its
    // handler, unlike in Connect.
    if (webSocket && webSocket->State() == pnet::WebSocketClient::kOpen) webSocket->Close(kNormalClosure, "");
}

void WsNetwork::Dispose() {
    // The exchange lets only the first call through, so the destructor can call Dispose again
    // after an explicit one.
    if (mDisposed.exchange(true)) return;
    std::vector<RqNetworkEvt> dropped;  // released here, outside the lock
    {
        std::lock_guard lock(mNetworkEvtLock);
        // Raised directly, because NewGeneration would lock the same non-recursive mutex again.
        ++mGeneration;
        dropped.swap(mNetworkEvtList);
    }
    mReceiveMsgQueue.Dispose();
    // Aborted but not reset, so State and Latency can still ask the socket afterwards.
    if (webSocket) webSocket->Abort();
    for (auto& socket : mClosingSockets) socket->Abort();
    mClosingSockets.clear();
}

void WsNetwork::SendMessage(std::span<const uint8_t> msgObj) {
    if (msgObj.size() < kCodeBytes) {
        Fail(base::Format("a message has at least {0} bytes, this one {1}", kCodeBytes, msgObj.size()));
    }
    if (mDisposed) Fail("SendMessage after Dispose");
    fw::Log::Warning("Send To Server :{0} 时间:{1}", MessageCode(msgObj), UtcText(std::chrono::system_clock::now()));
    // A connection that is not open is only logged, whereas a short message or a disposed object
    // throws.
    if (!webSocket || !webSocket->SendBinary(std::vector<uint8_t>(msgObj.begin(), msgObj.end()))) {
        fw::Log::Error("Send To Server :{0}", "the connection is not open");
    }
}

void WsNetwork::UpdateNetwork() {
    if (mDisposed) return;
    ReleaseClosedSockets();
    // Before the first Connect both numbers are 0 and would match, so the socket test is needed
    // too.
    if (webSocket && mOverflowGeneration.load() == mGeneration.load()) {
        webSocket->Abort();
        // Cleared only after Abort has ended the callbacks, since this mark is what stops OnPacket
        // from queueing past the gap.
        mOverflowGeneration = 0;
    }
    // Packets go first, so that data received ahead of a close reaches the scripts before the
    // closed event.
    DeliverPackets();
    DeliverEvents();
}

void WsNetwork::DeliverPackets() {
    if (mReceiveMsgQueue.Empty()) return;
    std::vector<WsMessageQueue::Packet> mTempMsgList;
    mReceiveMsgQueue.MoveTo(mTempMsgList);
    for (const auto& packet : mTempMsgList) {
        // Tested for each packet, because the handler just run may have called Dispose.
        if (mDisposed) return;
        if (packet.generation != mGeneration.load()) continue;  // a handler reconnected
        const auto handler = mReceivePkgHandle;  // survives a handler that replaces itself
        if (!handler) continue;
        // Caught per packet, so one failing handler call does not cost the packets behind it.
        try {
            (*handler)(packet.bytes);
        } catch (const std::exception& e) {
            LogHandlerFailure(e);
        }
    }
}

void WsNetwork::DeliverEvents() {
    // Swap out and run unlocked, until nothing new has arrived meanwhile.
    for (;;) {
        std::vector<RqNetworkEvt> events;
        {
            std::lock_guard lock(mNetworkEvtLock);
            events.swap(mNetworkEvtList);
        }
        if (events.empty()) return;
        for (const auto& e : events) {
            if (mDisposed) return;
            // An earlier handler in this batch may have called Connect, which outdates the events
            // after it.
            if (e.generation != mGeneration.load()) continue;
            try {
                (*e.evtHandle)(*this, e.result, e.msg);
            } catch (const std::exception& ex) {
                LogHandlerFailure(ex);
            }
        }
    }
}

void WsNetwork::ReleaseClosedSockets() {
    // Only a finished handshake lets a socket go; destruction before that would cut it off.
    std::erase_if(mClosingSockets, [](const auto& socket) { return socket->State() == pnet::WebSocketClient::kClosed; });
}

int WsNetwork::State() const { return webSocket ? webSocket->State() : pnet::WebSocketClient::kUnknown; }

bool WsNetwork::isConnected() const { return State() == pnet::WebSocketClient::kOpen; }

int WsNetwork::Latency() const { return webSocket ? webSocket->LatencyMs() : -1; }

}  // namespace Networks
