#include "platform/net/HttpClient.h"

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
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "platform/base/MainThreadQueue.h"
#include "platform/base/Md5.h"
#include "platform/net/ContentDecoder.h"
#include "platform/net/ILogger.h"
#include "platform/net/TlsSetup.h"

namespace pnet {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr const char* kDivision = "HttpClient";
constexpr size_t kChunkBytes = 256 * 1024;

auto Await(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What an address's transport is trusted with: https anywhere, then plain http to a loopback
// host, then plain http elsewhere. A redirect may not go down this order.
int Trust(const Url& u) { return u.Secure() ? 2 : u.IsLoopback() ? 1 : 0; }

// One connection: a plain socket, or a TLS stream with the context it was verified under.
// `origin` names what it may serve: scheme, host, port and the trust settings.
struct Link {
    std::string origin;
    std::shared_ptr<asio::ssl::context> ssl;
    std::optional<asio::ssl::stream<tcp::socket>> tls;
    std::optional<tcp::socket> plain;

    tcp::socket& Socket() { return tls ? tls->next_layer() : *plain; }
    bool Open() { return (tls || plain) && Socket().is_open(); }
    void Close() {
        if (!tls && !plain) return;
        beast::error_code ignored;
        Socket().close(ignored);
    }
};

// Bodies at least this long are hashed on a thread of their own, received into its ring.
constexpr int64_t kBackgroundHashBytes = 8 << 20;
constexpr size_t kSlotBytes = 1 << 20;
constexpr size_t kSlots = 4;

// MD5 on a thread of its own, so that a large body is hashed while its next bytes arrive and
// are written. The connection's thread fills a slot of a fixed ring and hands it on; the slot
// is free again once hashed, so memory stays at the ring's size however long the body.
class HashRing {
public:
    HashRing() : m_Room(Map()), m_Thread([this] { Run(); }) {}
    ~HashRing() { Hex(); }
    HashRing(const HashRing&) = delete;
    HashRing& operator=(const HashRing&) = delete;

    // The slot to fill next (kSlotBytes long), once the hash is done with it.
    char* Next() {
        std::unique_lock lock(m_Mutex);
        m_Freed.wait(lock, [&] { return m_Queued < kSlots; });
        return Slot(m_Next);
    }
    // Hashes the first `size` bytes of the slot Next gave. The caller may go on reading them
    // until it calls Next again.
    void Hand(size_t size) {
        {
            std::lock_guard lock(m_Mutex);
            m_Sizes[m_Next] = size;
            m_Next = (m_Next + 1) % kSlots;
            ++m_Queued;
        }
        m_Filled.notify_one();
    }
    // Waits for the slots handed so far; "" when the digest failed.
    std::string Hex() {
        {
            std::lock_guard lock(m_Mutex);
            m_Closed = true;
        }
        m_Filled.notify_one();
        if (m_Thread.joinable()) m_Thread.join();
        return m_Hex;
    }

private:
    // Mapped for the body alone: freed memory of this size would otherwise stay with the
    // allocator of whichever connection thread had it, one ring's worth per thread.
    struct Unmap {
        void operator()(char* room) const { munmap(room, kSlots * kSlotBytes); }
    };
    static char* Map() {
        void* room = mmap(nullptr, kSlots * kSlotBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED) throw std::bad_alloc();
        return static_cast<char*>(room);
    }
    char* Slot(size_t i) const { return m_Room.get() + i * kSlotBytes; }

    void Run() {
        base::Md5 md5;
        for (size_t at = 0;; at = (at + 1) % kSlots) {
            size_t size;
            {
                std::unique_lock lock(m_Mutex);
                m_Filled.wait(lock, [&] { return m_Queued > 0 || m_Closed; });
                if (m_Queued == 0) break;
                size = m_Sizes[at];
            }
            md5.Update(std::string_view(Slot(at), size));
            {
                std::lock_guard lock(m_Mutex);
                --m_Queued;
            }
            m_Freed.notify_one();
        }
        m_Hex = md5.Hex();
    }

    const std::unique_ptr<char, Unmap> m_Room;
    std::mutex m_Mutex;
    std::condition_variable m_Filled;
    std::condition_variable m_Freed;
    size_t m_Sizes[kSlots] = {};
    size_t m_Next = 0;    // the slot the connection fills
    size_t m_Queued = 0;  // slots handed and not yet hashed, from the one being hashed on
    bool m_Closed = false;
    std::string m_Hex;
    std::thread m_Thread;
};

std::string OriginOf(const Url& u, const TlsConfig& tls) {
    return u.scheme + "://" + u.host + ":" + std::to_string(u.port) + "\n" + tls.extraCaFile;
}

}  // namespace

struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
    Impl(Url u, Options o) : url(std::move(u)), options(std::move(o)) {}

    // Fixed before the request is handed to its thread or connection.
    Url url;
    Options options;
    std::shared_ptr<Pool::State> pool;
    bool toFile = false;
    std::string path;
    std::atomic<bool> aborted{false};

    // Main thread only.
    bool started = false;
    DoneFn onDone;
    ProgressFn onProgress;
    std::unique_ptr<asio::io_context> ownContext;  // a request on its own thread

    // Progress waiting for the main thread, merged.
    std::mutex progressMutex;
    uint64_t progressReceived = 0;
    int64_t progressTotal = -1;
    bool progressPosted = false;

    // A pooled request's place, under the pool's lock.
    enum class Phase { Idle, Queued, Running, Done } phase = Phase::Idle;
    asio::io_context* runningOn = nullptr;

    // The thread that runs the request only; bound to its io_context while it runs.
    std::optional<tcp::resolver> resolver;
    std::optional<asio::steady_timer> watchdog;
    std::optional<asio::steady_timer> idle;
    bool idleTimedOut = false;
    std::unique_ptr<Link> link;
    bool cancelled = false;
    bool timedOut = false;
    std::ofstream file;
    // Written before the result is posted, read on the main thread after it arrived.
    std::string bodyMd5;

    struct Hop {
        Result result;
        std::optional<std::string> location;
        bool reusable = false;  // the connection may serve another request
    };

    std::string TempPath() const { return path + ".part"; }
    bool Stopped() const { return cancelled || aborted; }

    // Runs the request to its end on `context`. `kept` is the connection a pool keeps between
    // requests: taken when it fits, and given the connection back when the server left it open.
    void RunOn(asio::io_context& context, std::unique_ptr<Link>* kept) {
        if (kept) link = std::move(*kept);
        resolver.emplace(context);
        watchdog.emplace(context);
        idle.emplace(context);
        asio::co_spawn(context, Main(kept), [](std::exception_ptr) {});
        context.run();
        context.restart();
        // Nothing bound to the context may outlive this run: another request uses it next.
        resolver.reset();
        watchdog.reset();
        idle.reset();
        link.reset();
    }

    void CancelAll() {
        cancelled = true;
        if (resolver) resolver->cancel();
        if (watchdog) watchdog->cancel();
        if (idle) idle->cancel();
        if (link) link->Close();
    }

    // (Re)starts the wait for the next byte.
    void StillReceiving() {
        if (options.idleTimeout.count() <= 0 || cancelled) return;
        idle->expires_after(options.idleTimeout);
        idle->async_wait([this](const beast::error_code& ec) {
            if (ec) return;
            idleTimedOut = true;
            CancelAll();
        });
    }

    asio::awaitable<void> Main(std::unique_ptr<Link>* kept) {
        watchdog->expires_after(options.timeout);
        watchdog->async_wait([this](const beast::error_code& ec) {
            if (ec) return;
            timedOut = true;
            CancelAll();
        });
        StillReceiving();
        Result result;
        try {
            result = co_await Fetch(kept != nullptr);
            // A link Fetch left open finished its last exchange. It goes back before the result
            // goes out: the caller may then abort or drop the request, which must not close a
            // connection the request is done with.
            if (kept && link && link->Open()) *kept = std::move(link);
        } catch (const std::exception& e) {
            result = Result{State::Error, 0, {}, e.what()};
        }
        watchdog->cancel();
        idle->cancel();
        if (timedOut) {
            result = Result{State::TimedOut, result.status, {},
                            "timed out after " + std::to_string(options.timeout.count()) + " ms"};
        } else if (idleTimedOut) {
            result = Result{State::TimedOut, result.status, {},
                            "no data for " + std::to_string(options.idleTimeout.count()) + " ms"};
        }
        if (toFile) Finish(result);
        // A failed request reports no part of a body.
        if (result.state != State::Finished) {
            result.body.clear();
            bodyMd5.clear();
        }
        if (result.state != State::Finished && !aborted) {
            LogWarning(kDivision, "GET " + url.ToLogString() + " failed: " + result.error);
        }
        Deliver(std::move(result));
    }

    // Keeps the file only for a complete 2xx body.
    void Finish(Result& result) {
        const bool wanted = result.state == State::Finished;
        if (file.is_open()) {
            file.close();
            if (wanted && file.fail()) result = Result{State::Error, result.status, {}, "writing '" + path + "' failed"};
        }
        std::error_code ec;
        if (result.state == State::Finished) {
            std::filesystem::rename(TempPath(), path, ec);
            if (ec) result = Result{State::Error, result.status, {}, "renaming to '" + path + "': " + ec.message()};
        }
        if (result.state != State::Finished) std::filesystem::remove(TempPath(), ec);
    }

    asio::awaitable<Result> Fetch(bool keepAlive) {
        Url current = url;
        for (int redirects = 0;; ++redirects) {
            Hop hop;
            co_await FetchOnce(current, hop, keepAlive);
            if (!hop.reusable && link) {
                link->Close();
                link.reset();
            }
            if (!hop.location || hop.result.state == State::Finished || Stopped()) co_return hop.result;
            Result failure{State::Error, hop.result.status, {}, {}};
            auto next = current.Resolve(*hop.location);
            if (redirects >= options.maxRedirects) {
                failure.error = "too many redirects (more than " + std::to_string(options.maxRedirects) + ")";
            } else if (!next || (next->scheme != "http" && next->scheme != "https")) {
                failure.error = "bad redirect location '" + *hop.location + "'";
            } else if (Trust(*next) < Trust(current)) {
                failure.error = current.Secure() ? "redirect from https to http refused"
                                                 : "redirect from a loopback host to plain http elsewhere refused";
            } else {
                current = std::move(*next);
                continue;
            }
            co_return failure;
        }
    }

    asio::awaitable<void> FetchOnce(const Url& u, Hop& hop, bool keepAlive) {
        const std::string origin = OriginOf(u, options.tls);
        // A kept connection may have been closed by the server while it waited; a request that
        // got no answer on it is sent again on a new one.
        if (link && link->origin == origin && link->Open()) {
            co_await Exchange(u, hop, keepAlive);
            if (hop.result.state == State::Finished || hop.result.status != 0 || Stopped()) co_return;
            hop = Hop{};
        }
        if (link) link->Close();
        link.reset();
        hop.result.state = State::Error;
        if (!co_await Connect(u, origin, hop)) co_return;
        co_await Exchange(u, hop, keepAlive);
    }

    asio::awaitable<bool> Connect(const Url& u, const std::string& origin, Hop& hop) {
        beast::error_code ec;
        if (Stopped()) co_return false;
        auto next = std::make_unique<Link>();
        next->origin = origin;
        if (u.Secure()) {
            next->ssl = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            const std::string error = TlsSetup::ConfigureContext(next->ssl->native_handle(), options.tls);
            if (!error.empty()) {
                hop.result.error = error;
                co_return false;
            }
            next->tls.emplace(resolver->get_executor(), *next->ssl);
        } else {
            next->plain.emplace(resolver->get_executor());
        }
        link = std::move(next);
        auto endpoints = co_await resolver->async_resolve(u.host, std::to_string(u.port), Await(ec));
        if (Stopped()) co_return false;
        if (ec) {
            hop.result.error = "resolve '" + u.host + "': " + ec.message();
            co_return false;
        }
        co_await asio::async_connect(link->Socket(), endpoints, Await(ec));
        if (Stopped()) co_return false;
        if (ec) {
            hop.result.error = "connect: " + ec.message();
            co_return false;
        }
        if (pool) Opened();
        StillReceiving();
        // Small writes must not wait for the peer's delayed acknowledgement.
        link->Socket().set_option(tcp::no_delay(true), ec);
        if (!u.Secure()) co_return true;
        const std::string error = TlsSetup::ConfigureSession(link->tls->native_handle(), u.host);
        if (!error.empty()) {
            hop.result.error = error;
            co_return false;
        }
        co_await link->tls->async_handshake(asio::ssl::stream_base::client, Await(ec));
        if (Stopped()) co_return false;
        if (ec) {
            hop.result.error = TlsSetup::HandshakeError(ec.message(), link->tls->native_handle());
            co_return false;
        }
        co_return true;
    }

    void Opened();

    asio::awaitable<void> Exchange(const Url& u, Hop& hop, bool keepAlive) {
        if (link->tls) co_await Exchange(*link->tls, u, hop, keepAlive);
        else co_await Exchange(*link->plain, u, hop, keepAlive);
    }

    template <typename Stream>
    asio::awaitable<void> Exchange(Stream& s, const Url& u, Hop& hop, bool keepAlive) {
        beast::error_code ec;
        hop.result.state = State::Error;
        http::request<http::empty_body> request{http::verb::get, u.target, 11};
        request.set(http::field::host, u.Authority());
        request.set(http::field::user_agent, "GameMain");
        request.set(http::field::accept, "*/*");
        request.set(http::field::connection, keepAlive ? "keep-alive" : "close");
        co_await http::async_write(s, request, Await(ec));
        if (Stopped()) co_return;
        if (ec) {
            hop.result.error = "sending the request: " + ec.message();
            co_return;
        }

        beast::flat_buffer buffer;
        buffer.reserve(16 * 1024);
        http::response_parser<http::buffer_body> parser;
        parser.body_limit(options.maxResponseBytes);
        co_await http::async_read_header(s, buffer, parser, Await(ec));
        if (Stopped()) co_return;
        if (ec) {
            hop.result.error = ReadError(ec);
            co_return;
        }
        StillReceiving();
        const int status = static_cast<int>(parser.get().result_int());
        hop.result.status = status;
        const auto location = parser.get()[http::field::location];
        if (IsRedirect(status) && !location.empty()) {
            hop.location = std::string(location);
            co_return;
        }
        std::string codingError;
        const auto coding = parser.get()[http::field::content_encoding];
        std::unique_ptr<ContentDecoder> decoder =
            ContentDecoder::For(std::string_view(coding.data(), coding.size()), codingError);
        if (!decoder) {
            hop.result.error = codingError;
            co_return;
        }
        if (toFile) {
            if (status < 200 || status >= 300) {
                hop.result.error = "HTTP status " + std::to_string(status);
                co_return;
            }
            file.open(TempPath(), std::ios::binary | std::ios::trunc);
            if (!file) {
                hop.result.error = "cannot write '" + TempPath() + "'";
                co_return;
            }
        }
        const auto length = parser.content_length();
        const int64_t total = length ? static_cast<int64_t>(*length) : -1;
        std::optional<base::Md5> md5;
        std::optional<HashRing> ring;
        if (toFile && options.md5) {
            // A coded body is hashed as decoded, which is not what the slots hold.
            if (total >= kBackgroundHashBytes && decoder->Identity()) ring.emplace();
            else md5.emplace();
        }
        // Bytes gather in a slot and go on a slot at a time: large writes, few hand-overs. A
        // small body gets no more room than it needs.
        const size_t room =
            ring ? kSlotBytes : total >= 0 ? std::clamp<size_t>(static_cast<size_t>(total), 4096, kChunkBytes) : kChunkBytes;
        std::unique_ptr<char[]> own(ring ? nullptr : new char[room]);
        char* slot = ring ? ring->Next() : own.get();
        size_t filled = 0;
        // A body of known length is read straight into the slot, past the parser, which would
        // copy it through its own buffer; chunked and unbounded bodies need the parser.
        if (!length) buffer.reserve(room);
        uint64_t left = length.value_or(0);
        uint64_t received = 0;
        std::string decoded;
        uint64_t decodedTotal = 0;
        for (bool end = parser.is_done(); !end;) {
            size_t n = 0;
            size_t got = 0;
            if (length) {
                const size_t want = static_cast<size_t>(std::min<uint64_t>(room - filled, left));
                if (buffer.size() > 0) {
                    // What came with the header.
                    n = asio::buffer_copy(asio::buffer(slot + filled, want), buffer.data());
                    buffer.consume(n);
                } else {
                    n = got = co_await s.async_read_some(asio::buffer(slot + filled, want), Await(ec));
                    if (ec == asio::error::eof) ec = http::error::partial_message;
                }
                left -= n;
                end = left == 0;
            } else {
                parser.get().body().data = slot + filled;
                parser.get().body().size = room - filled;
                // One socket read at a time, so that every byte that arrives restarts the idle wait.
                got = co_await http::async_read_some(s, buffer, parser, Await(ec));
                if (ec == http::error::need_buffer) ec = {};
                n = room - filled - parser.get().body().size;
                end = parser.is_done();
            }
            if (Stopped()) co_return;
            if (got > 0) StillReceiving();
            if (ec) {
                hop.result.error = ReadError(ec);
                co_return;
            }
            filled += n;
            received += n;
            if (toFile && n > 0) PostProgress(received, total);
            if (filled < room && !end) continue;
            std::string_view bytes(slot, filled);
            filled = 0;
            if (!decoder->Identity()) {
                decoded.clear();
                if (!decoder->Feed(bytes, decoded, codingError)) {
                    hop.result.error = codingError;
                    co_return;
                }
                // The wire limit does not bound what a small coded body unpacks to.
                decodedTotal += decoded.size();
                if (decodedTotal > options.maxResponseBytes) {
                    hop.result.error = ReadError(http::error::body_limit);
                    co_return;
                }
                bytes = decoded;
            }
            if (!toFile) {
                hop.result.body.append(bytes);
                continue;
            }
            // The hash starts on the slot while it is written here.
            if (ring) ring->Hand(bytes.size());
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (md5) md5->Update(bytes);
            if (ring && !end) slot = ring->Next();
        }
        if (!decoder->Finish(codingError)) {
            hop.result.error = codingError;
            co_return;
        }
        if (md5) bodyMd5 = md5->Hex();
        if (ring) bodyMd5 = ring->Hex();
        hop.result.state = State::Finished;
        hop.reusable = keepAlive && parser.keep_alive();
    }

    std::string ReadError(const beast::error_code& ec) const {
        if (ec == http::error::body_limit) {
            return "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
        }
        return "reading the response: " + ec.message();
    }

    void PostProgress(uint64_t received, int64_t total) {
        {
            std::lock_guard lock(progressMutex);
            progressReceived = received;
            progressTotal = total;
            if (progressPosted) return;
            progressPosted = true;
        }
        base::MainThreadQueue::Instance().Post([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || self->aborted) return;
            uint64_t got;
            int64_t of;
            {
                std::lock_guard lock(self->progressMutex);
                got = self->progressReceived;
                of = self->progressTotal;
                self->progressPosted = false;
            }
            if (self->onProgress) self->onProgress(got, of);
        });
    }

    void Deliver(Result result) {
        if (aborted) return;
        base::MainThreadQueue::Instance().Post([weak = weak_from_this(), result = std::move(result)] {
            auto self = weak.lock();
            if (!self || self->aborted) return;
            DoneFn done = std::move(self->onDone);
            self->onDone = nullptr;
            self->onProgress = nullptr;
            if (done) done(result);
        });
    }
};

// The connections and the queue they take requests from. The threads belong to the Pool
// object; requests keep this state so that a request outliving its pool finds it stopped.
struct HttpClient::Pool::State {
    struct Lane {
        asio::io_context context;
        std::unique_ptr<Link> kept;
        std::shared_ptr<Impl> current;
        std::thread thread;
    };

    std::mutex mutex;
    std::condition_variable work;   // lanes wait for requests
    std::condition_variable ended;  // Withdraw waits for a running request
    std::deque<std::shared_ptr<Impl>> queue;
    size_t queueLimit = 0;
    bool stopping = false;
    std::vector<std::unique_ptr<Lane>> lanes;
    std::atomic<int> opened{0};

    bool Submit(const std::shared_ptr<Impl>& impl) {
        {
            std::lock_guard lock(mutex);
            if (stopping || queue.size() >= queueLimit) return false;
            impl->phase = Impl::Phase::Queued;
            queue.push_back(impl);
        }
        work.notify_one();
        return true;
    }

    void Serve(Lane& lane) {
        for (;;) {
            std::shared_ptr<Impl> impl;
            {
                std::unique_lock lock(mutex);
                work.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping) break;
                impl = std::move(queue.front());
                queue.pop_front();
                impl->phase = Impl::Phase::Running;
                impl->runningOn = &lane.context;
                lane.current = impl;
            }
            impl->RunOn(lane.context, &lane.kept);
            {
                std::lock_guard lock(mutex);
                impl->phase = Impl::Phase::Done;
                lane.current.reset();
            }
            ended.notify_all();
        }
        lane.kept.reset();
    }

    // Takes the request back: out of the queue, or cancelled and waited for.
    void Withdraw(Impl& impl) {
        std::unique_lock lock(mutex);
        if (impl.phase == Impl::Phase::Queued) {
            queue.erase(std::find_if(queue.begin(), queue.end(), [&](const auto& q) { return q.get() == &impl; }));
            impl.phase = Impl::Phase::Done;
            return;
        }
        if (impl.phase != Impl::Phase::Running) return;
        asio::post(*impl.runningOn, [self = impl.shared_from_this()] { self->CancelAll(); });
        ended.wait(lock, [&] { return impl.phase != Impl::Phase::Running; });
    }
};

void HttpClient::Impl::Opened() { ++pool->opened; }

HttpClient::Pool::Pool(int connections, size_t queueLimit) : m_State(std::make_shared<State>()) {
    m_State->queueLimit = queueLimit;
    for (int i = 0; i < std::max(connections, 1); ++i) m_State->lanes.push_back(std::make_unique<State::Lane>());
    for (auto& lane : m_State->lanes) {
        lane->thread = std::thread([state = m_State.get(), lane = lane.get()] { state->Serve(*lane); });
    }
}

HttpClient::Pool::~Pool() {
    {
        std::lock_guard lock(m_State->mutex);
        m_State->stopping = true;
        for (auto& queued : m_State->queue) queued->phase = Impl::Phase::Done;
        m_State->queue.clear();
        for (auto& lane : m_State->lanes) {
            if (lane->current) asio::post(lane->context, [self = lane->current] { self->CancelAll(); });
        }
    }
    m_State->work.notify_all();
    for (auto& lane : m_State->lanes) lane->thread.join();
    m_State->ended.notify_all();
}

int HttpClient::Pool::Connections() const { return static_cast<int>(m_State->lanes.size()); }

int HttpClient::Pool::Opened() const { return m_State->opened; }

std::shared_ptr<HttpClient> HttpClient::Get(const Url& url, Options options) {
    if (url.scheme != "http" && url.scheme != "https") {
        LogError(kDivision, "not an http or https address: " + url.ToLogString());
        return nullptr;
    }
    return std::shared_ptr<HttpClient>(new HttpClient(std::make_shared<Impl>(url, std::move(options))));
}

HttpClient::HttpClient(std::shared_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

HttpClient::~HttpClient() { Abort(); }

void HttpClient::AddField(std::string_view name, std::string_view value) {
    if (m_Impl->started) {
        LogError(kDivision, "field added after the request was sent: " + std::string(name));
        return;
    }
    m_Impl->url.AppendQuery(name, value);
}

bool HttpClient::Send(DoneFn onDone) { return Start(std::move(onDone), nullptr, {}); }

bool HttpClient::SendToFile(std::string path, ProgressFn onProgress, DoneFn onDone) {
    if (path.empty()) {
        LogError(kDivision, "download without a file path");
        return false;
    }
    return Start(std::move(onDone), std::move(onProgress), std::move(path));
}

bool HttpClient::Start(DoneFn onDone, ProgressFn onProgress, std::string path) {
    Impl& impl = *m_Impl;
    if (impl.started || impl.aborted) {
        LogError(kDivision, "request sent twice or after Abort: " + impl.url.ToLogString());
        return false;
    }
    impl.onDone = std::move(onDone);
    impl.onProgress = std::move(onProgress);
    impl.toFile = !path.empty();
    impl.path = std::move(path);
    if (impl.options.pool) {
        // The request keeps the queue, not the pool: a pool is stopped by its owner only.
        impl.pool = impl.options.pool->m_State;
        impl.options.pool.reset();
        if (!impl.pool->Submit(m_Impl)) {
            LogError(kDivision, "request refused, the connection queue is full: " + impl.url.ToLogString());
            impl.onDone = nullptr;
            impl.onProgress = nullptr;
            return false;
        }
        impl.started = true;
        return true;
    }
    impl.started = true;
    impl.ownContext = std::make_unique<asio::io_context>();
    m_Thread = std::thread([impl = m_Impl] { impl->RunOn(*impl->ownContext, nullptr); });
    return true;
}

void HttpClient::Abort() {
    Impl& impl = *m_Impl;
    impl.aborted = true;
    if (impl.pool) {
        impl.pool->Withdraw(impl);
    } else if (m_Thread.joinable()) {
        asio::post(*impl.ownContext, [p = &impl] { p->CancelAll(); });
        m_Thread.join();
    }
    impl.onDone = nullptr;
    impl.onProgress = nullptr;
}

const Url& HttpClient::Address() const { return m_Impl->url; }

const std::string& HttpClient::BodyMd5() const { return m_Impl->bodyMd5; }

}  // namespace pnet
