/*
 * Runs each WebSocket connection as coroutines on an io_context with one thread of its own. Open
 * creates the Session for a plain or TLS stream and starts the thread; Run then resolves, connects
 * and upgrades before it settles into reading. Sends, closes and aborts are posted to that
 * context, so the Session's fields need no lock, while the atomics in Impl are shared by both
 * sides. User callbacks run on the network thread, and a connection reports at most one end,
 * either closed or error. Abort stops it and, from another thread, waits for the thread to finish.
 */
#include "platform/net/WebSocketClient.h"

// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>
// GCC 12 with sanitizers reports false maybe-uninitialized warnings inside Beast's parser.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/net/ILogger.h"
#include "platform/net/TlsSetup.h"

namespace pnet {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr const char* kDivision = "WebSocketClient";
// Bounds the closing handshake with a peer that does not answer.
constexpr std::chrono::milliseconds kCloseTimeout{5000};

// Makes co_await store the outcome in ec instead of throwing; ec is overwritten each time, also on
// success.
auto Await(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

// Completion of the connection's coroutines, which report their own errors.
void Ended(std::exception_ptr escaped) {
    if (!escaped) return;
    try {
        std::rethrow_exception(escaped);
    } catch (const std::exception& e) {
        LogException(kDivision, "connection task failed", &e);
    }
}

bool IsSendableCloseCode(int code) {
    // Leaves out 1005 and 1006, which stand for a missing code and a lost connection and may not
    // appear in a frame.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// The data is the payload, or the reason of a Close; code counts only for Close.
struct Outgoing {
    enum class Kind { Text, Binary, Ping, Close } kind;
    std::string data;
    int code = 0;
};

// The part of a connection that does not depend on the stream type.
class Connection {
public:
    virtual ~Connection() = default;
    virtual asio::awaitable<void> Run() = 0;
    virtual void Enqueue(Outgoing item) = 0;
    virtual void Cancel() = 0;
};

}  // namespace

// Shared by the client object and the network thread, so it outlives a client that is destroyed
// inside a callback.
struct WebSocketClient::Impl {
    Impl(Url u, Callbacks c, Options o) : url(std::move(u)), callbacks(std::move(c)), options(std::move(o)) {}

    // Fixed once created.
    Url url;
    Callbacks callbacks;
    Options options;

    std::atomic<int> state{kUnknown};
    std::atomic<bool> opened{false};
    // Set once and never cleared; from then on callbacks are skipped and Open refuses.
    std::atomic<bool> aborted{false};
    std::atomic<int> latencyMs{-1};
    std::atomic<int64_t> lastMessageNs{0};
    // The default id matches no running thread, so Abort takes the joining path until Run has
    // stored the real one.
    std::atomic<std::thread::id> threadId{};
    // Guards m_Thread and connection between Open and Abort, so that a thread being started is
    // also joined.
    std::mutex joinMutex;

    // Declared before connection, so the session's socket and timers are destroyed before the
    // context they use.
    asio::io_context ioc;
    asio::ssl::context ssl{asio::ssl::context::tls_client};
    // Filled by Open but reported from Run, so that it arrives through the error callback like a
    // failed connect.
    std::string setupError;
    std::unique_ptr<Connection> connection;  // set before the thread starts

    void SetState(int s) {
        if (!aborted) state = s;
    }

    void Run() {
        threadId = std::this_thread::get_id();
        // The coroutine has to be queued first, since run returns at once when there is no work.
        asio::co_spawn(ioc, connection->Run(), Ended);
        ioc.run();
    }
};

namespace {

// One connection over a given stream type. While a coroutine waits, another handler may call Stop,
// so code after an await has to allow for m_Stopped being set.
template <typename Ws>
class Session final : public Connection {
public:
    using Impl = WebSocketClient::Impl;

    template <typename... StreamArgs>
    explicit Session(Impl& impl, StreamArgs&&... args)
        : m_Impl(impl),
          m_Ws(std::forward<StreamArgs>(args)...),
          m_Resolver(impl.ioc),
          m_Deadline(impl.ioc),
          m_PingTimer(impl.ioc),
          m_IdleTimer(impl.ioc) {}

    asio::awaitable<void> Run() override {
        const Url& url = m_Impl.url;
        if (m_Stopped) co_return;  // aborted before the thread got here
        if (!m_Impl.setupError.empty()) co_return Fail(m_Impl.setupError);
        // One deadline covers everything up to the finished upgrade. When it passes, Stop cancels
        // the lookup or closes the socket, which wakes the pending operation; the check of
        // m_Stopped then ends this coroutine quietly.
        ArmDeadline(m_Impl.options.openTimeout,
                    "open timed out after " + std::to_string(m_Impl.options.openTimeout.count()) + " ms");

        beast::error_code ec;
        auto endpoints = co_await m_Resolver.async_resolve(url.host, std::to_string(url.port), Await(ec));
        // Tested before ec: a cancelled operation also returns an error, and that one is not to be
        // reported.
        if (m_Stopped) co_return;
        if (ec) co_return Fail("resolve '" + url.host + "': " + ec.message());
        co_await asio::async_connect(beast::get_lowest_layer(m_Ws), endpoints, Await(ec));
        if (m_Stopped) co_return;
        if (ec) co_return Fail("connect: " + ec.message());
        // Small writes must not wait for the peer's delayed acknowledgement.
        beast::get_lowest_layer(m_Ws).set_option(tcp::no_delay(true), ec);
        if constexpr (!std::is_same_v<typename Ws::next_layer_type, tcp::socket>) {
            SSL* ssl = m_Ws.next_layer().native_handle();
            // SNI goes out in the first handshake message, so the name must be set before.
            const std::string error = TlsSetup::ConfigureSession(ssl, url.host);
            if (!error.empty()) co_return Fail(error);
            co_await m_Ws.next_layer().async_handshake(asio::ssl::stream_base::client, Await(ec));
            if (m_Stopped) co_return;
            if (ec) co_return Fail(TlsSetup::HandshakeError(ec.message(), ssl));
        }

        m_Ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "GameMain"); }));
        m_Ws.read_message_max(m_Impl.options.maxMessageBytes);
        // Runs during reads, so pongs are noticed only while ReadLoop has a read pending.
        m_Ws.control_callback([this](websocket::frame_type kind, beast::string_view) { OnControl(kind); });

        websocket::response_type response;
        co_await m_Ws.async_handshake(response, url.Authority(), url.target, Await(ec));
        if (m_Stopped) co_return;
        if (ec) {
            std::string text = "upgrade: " + ec.message();
            if (response.result_int() != 0) text += " (HTTP status " + std::to_string(response.result_int()) + ")";
            co_return Fail(text);
        }
        m_Deadline.cancel();
        // Set before IdleLoop starts, which measures from it. The state changes before the
        // callback, so that open can already send.
        m_LastFrame = Clock::now();
        m_Impl.SetState(WebSocketClient::kOpen);
        Call(m_Impl.callbacks.open);
        if (m_Impl.options.startPingThread && m_Impl.options.pingIntervalMs > 0) {
            asio::co_spawn(m_Impl.ioc, PingLoop(), Ended);
        }
        if (m_Impl.options.idleTimeoutSeconds > 0) {
            asio::co_spawn(m_Impl.ioc, IdleLoop(), Ended);
        }
        co_await ReadLoop();
    }

    void Enqueue(Outgoing item) override {
        if (m_Stopped) return;
        m_Queue.push_back(std::move(item));
        // Beast allows one write at a time, so a running WriteLoop picks the item up; m_Writing is
        // set before the spawn so that a second item starts no second loop.
        if (m_Writing) return;
        m_Writing = true;
        asio::co_spawn(m_Impl.ioc, WriteLoop(), Ended);
    }

    void Cancel() override { Stop(); }

private:
    asio::awaitable<void> ReadLoop() {
        beast::flat_buffer buffer;
        beast::error_code ec;
        for (;;) {
            // Reading appends to the buffer, so the last message has to go first.
            buffer.clear();
            co_await m_Ws.async_read(buffer, Await(ec));
            if (m_Stopped) co_return;
            if (ec) break;
            Touch();
            if (m_Ws.got_text()) {
                Call(m_Impl.callbacks.text, beast::buffers_to_string(buffer.data()));
            } else {
                const auto* bytes = static_cast<const uint8_t*>(buffer.data().data());
                Call(m_Impl.callbacks.binary, std::vector<uint8_t>(bytes, bytes + buffer.size()));
            }
        }
        if (ec == websocket::error::closed) {
            ReportClosed();
        } else if (m_CloseStarted && ec == asio::error::operation_aborted) {
            co_return;  // our closing handshake reads the peer's answer and reports
        } else {
            Report("connection lost: " + ec.message());
        }
        Stop();
    }

    asio::awaitable<void> WriteLoop() {
        beast::error_code ec;
        while (!m_Queue.empty() && !m_Stopped) {
            // The item lives in this frame because async_write does not copy the bytes it sends.
            Outgoing item = std::move(m_Queue.front());
            m_Queue.pop_front();
            switch (item.kind) {
                case Outgoing::Kind::Text:
                case Outgoing::Kind::Binary:
                    m_Ws.text(item.kind == Outgoing::Kind::Text);
                    co_await m_Ws.async_write(asio::buffer(item.data), Await(ec));
                    break;
                case Outgoing::Kind::Ping:
                    m_PingSent = Clock::now();
                    m_PingOutstanding = true;
                    co_await m_Ws.async_ping({}, Await(ec));
                    break;
                case Outgoing::Kind::Close:
                    // From here on ReadLoop leaves the report to this branch if its read is
                    // aborted.
                    m_CloseStarted = true;
                    ArmDeadline(kCloseTimeout, "closing handshake timed out");
                    co_await m_Ws.async_close(
                        websocket::close_reason(static_cast<websocket::close_code>(item.code), item.data), Await(ec));
                    if (m_Stopped) break;
                    if (ec) {
                        Report("close: " + ec.message());
                    } else {
                        ReportClosed();
                    }
                    Stop();
                    break;
            }
            if (ec) {
                // The read loop reports how the connection ended.
                m_Queue.clear();
                if (ec != websocket::error::closed && !m_Stopped) {
                    // Closing the socket makes the pending read fail, which brings ReadLoop to its
                    // report.
                    beast::get_lowest_layer(m_Ws).close(ec);
                }
                break;
            }
        }
        // There is no await between finding the queue empty and this line, so an item cannot slip
        // in unnoticed.
        m_Writing = false;
    }

    asio::awaitable<void> PingLoop() {
        beast::error_code ec;
        while (!m_Stopped) {
            // The wait comes first, so the first ping leaves one interval after the open.
            m_PingTimer.expires_after(std::chrono::milliseconds(m_Impl.options.pingIntervalMs));
            co_await m_PingTimer.async_wait(Await(ec));
            if (m_Stopped || m_Impl.state != WebSocketClient::kOpen) co_return;
            Enqueue(Outgoing{Outgoing::Kind::Ping, {}});
        }
    }

    asio::awaitable<void> IdleLoop() {
        // Capped so that the conversion to clock ticks cannot overflow.
        const auto limit = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(m_Impl.options.idleTimeoutSeconds, 1e9)));
        beast::error_code ec;
        while (!m_Stopped) {
            // Frames only move m_LastFrame, not the timer. With a limit of 30 s and a frame at
            // second 10 the timer fires at 40; if another came at 25, only 15 s have passed and
            // the wait is renewed until 55.
            m_IdleTimer.expires_at(m_LastFrame + limit);
            co_await m_IdleTimer.async_wait(Await(ec));
            if (m_Stopped || m_Reported) co_return;
            if (Clock::now() - m_LastFrame < limit) continue;
            // The owner gets the error now, while the peer is still sent a proper close; a later
            // ReportClosed then finds m_Reported set.
            Report("no message received for " + Seconds(m_Impl.options.idleTimeoutSeconds) + " s");
            Enqueue(Outgoing{Outgoing::Kind::Close, {}, 1000});
            co_return;
        }
    }

    void OnControl(websocket::frame_type kind) {
        Touch();
        if (kind == websocket::frame_type::pong && m_PingOutstanding) {
            m_PingOutstanding = false;
            const auto rtt = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_PingSent);
            m_Impl.latencyMs = static_cast<int>(rtt.count());
        }
    }

    // Two clocks: the steady one measures idle time and ignores clock changes, the system one
    // feeds LastMessageTime.
    void Touch() {
        m_LastFrame = Clock::now();
        m_Impl.lastMessageNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    }

    // The peer's close frame ends the connection normally.
    void ReportClosed() {
        // Whichever of ReportClosed and Report comes first wins, so the owner hears one ending.
        if (m_Reported) return;
        m_Reported = true;
        m_Impl.SetState(WebSocketClient::kClosed);
        const websocket::close_reason& reason = m_Ws.reason();
        // 1005: the frame carried no code.
        const int code = reason.code == websocket::close_code::none ? 1005 : static_cast<int>(reason.code);
        Call(m_Impl.callbacks.closed, code, std::string(reason.reason.data(), reason.reason.size()));
    }

    // Fails the connection unless it is over by then.
    void ArmDeadline(std::chrono::milliseconds after, std::string reason) {
        // Moving the expiry cancels an earlier wait, whose handler then sees an error and does
        // nothing.
        m_Deadline.expires_after(after);
        m_Deadline.async_wait([this, reason = std::move(reason)](const beast::error_code& ec) {
            if (!ec && !m_Stopped) Fail(reason);
        });
    }

    // A throwing callback is logged; the connection goes on.
    template <typename Fn, typename... Args>
    void Call(const Fn& fn, Args&&... args) {
        if (!fn || m_Impl.aborted) return;
        try {
            // Runs on the network thread, so a slow callback holds up reads, writes and timers.
            fn(std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            LogException(kDivision, "callback failed", &e);
        }
    }

    // The one error of a connection; the connection is then finished for its owner.
    void Report(const std::string& reason) {
        if (m_Reported) return;
        m_Reported = true;
        m_Impl.SetState(WebSocketClient::kClosed);
        if (m_Impl.aborted) return;
        LogWarning(kDivision, m_Impl.url.ToLogString() + ": " + reason);
        Call(m_Impl.callbacks.error, reason);
    }

    void Fail(const std::string& reason) {
        Report(reason);
        Stop();
    }

    // Ends all pending work so that run can return and the thread can end. It reports nothing
    // itself; calling it again has no effect.
    void Stop() {
        if (m_Stopped) return;
        m_Stopped = true;
        m_Queue.clear();
        m_Resolver.cancel();
        m_Deadline.cancel();
        m_PingTimer.cancel();
        m_IdleTimer.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(m_Ws).close(ignored);
    }

    Impl& m_Impl;
    Ws m_Ws;
    tcp::resolver m_Resolver;
    asio::steady_timer m_Deadline;  // of the opening or the closing handshake
    asio::steady_timer m_PingTimer;
    asio::steady_timer m_IdleTimer;
    std::deque<Outgoing> m_Queue;
    bool m_Writing = false;
    bool m_Stopped = false;
    bool m_Reported = false;
    bool m_CloseStarted = false;
    Clock::time_point m_LastFrame{};
    Clock::time_point m_PingSent{};
    bool m_PingOutstanding = false;
};

using PlainSession = Session<websocket::stream<tcp::socket>>;
using TlsSession = Session<websocket::stream<asio::ssl::stream<tcp::socket>>>;

}  // namespace

std::shared_ptr<WebSocketClient> WebSocketClient::Create(const Url& url, Callbacks callbacks, Options options) {
    if (url.scheme != "ws" && url.scheme != "wss") {
        LogError(kDivision, "not a ws or wss address: " + url.ToLogString());
        return nullptr;
    }
    if (options.startPingThread && options.pingIntervalMs <= 0) {
        LogWarning(kDivision, "ping interval " + std::to_string(options.pingIntervalMs) + " ms: no pings are sent");
    }
    auto impl = std::make_shared<Impl>(url, std::move(callbacks), std::move(options));
    return std::shared_ptr<WebSocketClient>(new WebSocketClient(std::move(impl)));
}

WebSocketClient::WebSocketClient(std::shared_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

WebSocketClient::~WebSocketClient() {
    // Joins the thread or, when running on it, only posts the stop; the detached thread then keeps
    // Impl alive until it is done.
    Abort();
    // Only when the last owner let go inside a callback: the thread cannot join itself.
    if (m_Thread.joinable()) m_Thread.detach();
}

bool WebSocketClient::Open() {
    Impl& impl = *m_Impl;
    std::lock_guard lock(impl.joinMutex);
    // The exchange lets one caller through; a client that failed or was aborted cannot be opened
    // again.
    if (impl.aborted || impl.opened.exchange(true)) {
        LogError(kDivision, "a client opens once: " + impl.url.ToLogString());
        return false;
    }
    impl.state = kConnecting;
    if (impl.url.Secure()) {
        // The context comes first because a new SSL handle takes its settings from it at creation.
        impl.setupError = TlsSetup::ConfigureContext(impl.ssl.native_handle(), impl.options.tls);
        impl.connection = std::make_unique<TlsSession>(impl, impl.ioc, impl.ssl);
    } else {
        impl.connection = std::make_unique<PlainSession>(impl, impl.ioc);
    }
    m_Thread = std::thread([keep = m_Impl] { keep->Run(); });
    return true;
}

// True means queued, not delivered. The raw pointer is valid in the handler because Impl owns both
// the context and the connection.
bool WebSocketClient::SendText(std::string text) {
    if (m_Impl->state != kOpen) return false;
    asio::post(m_Impl->ioc, [c = m_Impl->connection.get(), t = std::move(text)]() mutable {
        c->Enqueue(Outgoing{Outgoing::Kind::Text, std::move(t)});
    });
    return true;
}

bool WebSocketClient::SendBinary(std::vector<uint8_t> bytes) {
    if (m_Impl->state != kOpen) return false;
    asio::post(m_Impl->ioc, [c = m_Impl->connection.get(), b = std::move(bytes)]() mutable {
        c->Enqueue(Outgoing{Outgoing::Kind::Binary, std::string(b.begin(), b.end())});
    });
    return true;
}

bool WebSocketClient::Close(int code, std::string reason) {
    // A control frame holds 125 bytes, and the code takes two of them, which leaves 123.
    if (!IsSendableCloseCode(code) || reason.size() > 123) {
        LogError(kDivision, "invalid close code " + std::to_string(code) + " or reason over 123 bytes");
        return false;
    }
    int expected = kOpen;
    // Only kOpen can turn into kClosing, so one close is queued and later sends are refused;
    // messages queued before it go ahead of it.
    if (!m_Impl->state.compare_exchange_strong(expected, kClosing)) return false;
    asio::post(m_Impl->ioc, [c = m_Impl->connection.get(), code, r = std::move(reason)]() mutable {
        c->Enqueue(Outgoing{Outgoing::Kind::Close, std::move(r), code});
    });
    return true;
}

void WebSocketClient::Abort() {
    Impl& impl = *m_Impl;
    impl.aborted = true;
    impl.state = kClosed;
    if (impl.threadId.load() == std::this_thread::get_id()) {
        // From a callback: the thread cannot join itself; the owner's destructor does.
        asio::post(impl.ioc, [c = impl.connection.get()] { c->Cancel(); });
        return;
    }
    std::lock_guard lock(impl.joinMutex);
    // Never opened: there is no thread to stop, and Open now refuses.
    if (!impl.connection) return;
    asio::post(impl.ioc, [c = impl.connection.get()] { c->Cancel(); });
    // Returns once the context has run out of work; after that no callback can run. A repeated
    // call finds the thread already joined.
    if (m_Thread.joinable()) m_Thread.join();
}

int WebSocketClient::State() const { return m_Impl->state; }

int WebSocketClient::LatencyMs() const { return m_Impl->latencyMs; }

std::chrono::system_clock::time_point WebSocketClient::LastMessageTime() const {
    // Before the first frame the count is 0, which gives the clock's epoch.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(m_Impl->lastMessageNs)));
}

const WebSocketClient::Options& WebSocketClient::Settings() const { return m_Impl->options; }

}  // namespace pnet
