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

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/MainThreadQueue.h"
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
constexpr size_t kChunkBytes = 64 * 1024;

auto Await(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What an address's transport is trusted with: https anywhere, then plain http to a loopback
// host, then plain http elsewhere. A redirect may not go down this order.
int Trust(const Url& u) { return u.Secure() ? 2 : u.IsLoopback() ? 1 : 0; }

}  // namespace

struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
    Impl(Url u, Options o) : url(std::move(u)), options(std::move(o)) {}

    // Fixed before the thread starts.
    Url url;
    Options options;
    bool toFile = false;
    std::string path;
    std::atomic<bool> aborted{false};

    // Main thread only.
    bool started = false;
    DoneFn onDone;
    ProgressFn onProgress;

    // Progress waiting for the main thread, merged.
    std::mutex progressMutex;
    uint64_t progressReceived = 0;
    int64_t progressTotal = -1;
    bool progressPosted = false;

    // Network thread only.
    asio::io_context ioc;
    asio::ssl::context ssl{asio::ssl::context::tls_client};
    bool sslReady = false;
    tcp::resolver resolver{ioc};
    asio::steady_timer watchdog{ioc};
    asio::steady_timer idle{ioc};
    bool idleTimedOut = false;
    std::optional<asio::ssl::stream<tcp::socket>> stream;
    bool cancelled = false;
    bool timedOut = false;
    std::ofstream file;

    struct Hop {
        Result result;
        std::optional<std::string> location;
    };

    std::string TempPath() const { return path + ".part"; }
    bool Stopped() const { return cancelled || aborted; }

    void Run() {
        asio::co_spawn(ioc, Main(), [](std::exception_ptr) {});
        ioc.run();
    }

    void CancelAll() {
        cancelled = true;
        resolver.cancel();
        watchdog.cancel();
        idle.cancel();
        if (stream) {
            beast::error_code ignored;
            stream->next_layer().close(ignored);
        }
    }

    // (Re)starts the wait for the next byte.
    void StillReceiving() {
        if (options.idleTimeout.count() <= 0 || cancelled) return;
        idle.expires_after(options.idleTimeout);
        idle.async_wait([this](const beast::error_code& ec) {
            if (ec) return;
            idleTimedOut = true;
            CancelAll();
        });
    }

    asio::awaitable<void> Main() {
        watchdog.expires_after(options.timeout);
        watchdog.async_wait([this](const beast::error_code& ec) {
            if (ec) return;
            timedOut = true;
            CancelAll();
        });
        StillReceiving();
        Result result;
        try {
            result = co_await Fetch();
        } catch (const std::exception& e) {
            result = Result{State::Error, 0, {}, e.what()};
        }
        watchdog.cancel();
        idle.cancel();
        if (timedOut) {
            result = Result{State::TimedOut, result.status, {},
                            "timed out after " + std::to_string(options.timeout.count()) + " ms"};
        } else if (idleTimedOut) {
            result = Result{State::TimedOut, result.status, {},
                            "no data for " + std::to_string(options.idleTimeout.count()) + " ms"};
        }
        if (toFile) Finish(result);
        // A failed request reports no part of a body.
        if (result.state != State::Finished) result.body.clear();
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

    asio::awaitable<Result> Fetch() {
        Url current = url;
        for (int redirects = 0;; ++redirects) {
            Hop hop;
            co_await FetchOnce(current, hop);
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

    asio::awaitable<void> FetchOnce(const Url& u, Hop& hop) {
        hop.result.state = State::Error;
        beast::error_code ec;
        if (Stopped()) co_return;
        if (u.Secure() && !sslReady) {
            const std::string error = TlsSetup::ConfigureContext(ssl.native_handle(), options.tls);
            if (!error.empty()) {
                hop.result.error = error;
                co_return;
            }
            sslReady = true;
        }
        stream.emplace(ioc, ssl);
        auto endpoints = co_await resolver.async_resolve(u.host, std::to_string(u.port), Await(ec));
        if (Stopped()) co_return;
        if (ec) {
            hop.result.error = "resolve '" + u.host + "': " + ec.message();
            co_return;
        }
        co_await asio::async_connect(stream->next_layer(), endpoints, Await(ec));
        if (Stopped()) co_return;
        if (ec) {
            hop.result.error = "connect: " + ec.message();
            co_return;
        }
        StillReceiving();
        // Small writes must not wait for the peer's delayed acknowledgement.
        stream->next_layer().set_option(tcp::no_delay(true), ec);
        if (u.Secure()) {
            const std::string error = TlsSetup::ConfigureSession(stream->native_handle(), u.host);
            if (!error.empty()) {
                hop.result.error = error;
                co_return;
            }
            co_await stream->async_handshake(asio::ssl::stream_base::client, Await(ec));
            if (Stopped()) co_return;
            if (ec) {
                hop.result.error = TlsSetup::HandshakeError(ec.message(), stream->native_handle());
                co_return;
            }
            co_await Exchange(*stream, u, hop);
        } else {
            co_await Exchange(stream->next_layer(), u, hop);
        }
        stream->next_layer().close(ec);
    }

    template <typename Stream>
    asio::awaitable<void> Exchange(Stream& s, const Url& u, Hop& hop) {
        beast::error_code ec;
        http::request<http::empty_body> request{http::verb::get, u.target, 11};
        request.set(http::field::host, u.Authority());
        request.set(http::field::user_agent, "GameMain");
        request.set(http::field::accept, "*/*");
        request.set(http::field::connection, "close");
        co_await http::async_write(s, request, Await(ec));
        if (Stopped()) co_return;
        if (ec) {
            hop.result.error = "sending the request: " + ec.message();
            co_return;
        }

        // Room up front, so that body reads are large rather than the parser's 512-byte default.
        beast::flat_buffer buffer;
        buffer.reserve(kChunkBytes);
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
        std::vector<char> chunk(kChunkBytes);
        uint64_t received = 0;
        std::string decoded;
        uint64_t decodedTotal = 0;
        while (!parser.is_done()) {
            parser.get().body().data = chunk.data();
            parser.get().body().size = chunk.size();
            // One socket read at a time, so that every byte that arrives restarts the idle wait.
            const size_t got = co_await http::async_read_some(s, buffer, parser, Await(ec));
            if (Stopped()) co_return;
            if (got > 0) StillReceiving();
            if (ec == http::error::need_buffer) ec = {};
            if (ec) {
                hop.result.error = ReadError(ec);
                co_return;
            }
            const size_t n = chunk.size() - parser.get().body().size;
            if (n == 0) continue;
            received += n;
            std::string_view bytes(chunk.data(), n);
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
            if (toFile) {
                file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                PostProgress(received, total);
            } else {
                hop.result.body.append(bytes);
            }
        }
        if (!decoder->Finish(codingError)) {
            hop.result.error = codingError;
            co_return;
        }
        hop.result.state = State::Finished;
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
    impl.started = true;
    impl.onDone = std::move(onDone);
    impl.onProgress = std::move(onProgress);
    impl.toFile = !path.empty();
    impl.path = std::move(path);
    m_Thread = std::thread([impl = m_Impl] { impl->Run(); });
    return true;
}

void HttpClient::Abort() {
    m_Impl->aborted = true;
    if (!m_Thread.joinable()) return;
    asio::post(m_Impl->ioc, [impl = m_Impl.get()] { impl->CancelAll(); });
    m_Thread.join();
}

const Url& HttpClient::Address() const { return m_Impl->url; }

}  // namespace pnet
