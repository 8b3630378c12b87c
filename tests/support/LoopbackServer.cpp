/*
 * Serves canned HTTP responses and WebSocket sessions to tests on the loopback interface, with or
 * without TLS. One background thread runs the io_context, where Listen starts a Serve coroutine
 * per connection. Serve reads one request, looks its path up in the route tables and hands over to
 * Answer or ServeWebSocket. The test's thread changes routes and reads the recorded targets under
 * the mutex in State. With TLS, the constructor makes a throwaway CA and a server certificate and
 * writes the CA to a temporary file for clients to load.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <unistd.h>

// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>
// GCC 12 with sanitizers reports false maybe-uninitialized warnings inside Beast's parser.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace gmtest {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Makes co_await store a failure in ec instead of throwing, so callers have to test ec after the
// await.
auto Await(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

void Check(bool ok, const char* what) {
    if (ok) return;
    char buf[256];
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    throw std::runtime_error(std::string("LoopbackServer: ") + what + ": " + buf);
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const std::string& value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value.c_str());
    Check(ext != nullptr, "certificate extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free. Position -1
    // appends.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key`, self-signed when there is no issuer.
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
              const std::vector<std::string>& hosts) {
    Cert cert(X509_new());
    X509* x = cert.get();
    // The field counts from zero: 2 means version 3, the version that allows extensions.
    X509_set_version(x, 2);
    uint32_t serial = 0;
    Check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "serial");
    // Keeps the serial positive and never zero: random 0 gives 1, and 0xFFFFFFFF gives 0x80000000.
    ASN1_INTEGER_set(X509_get_serialNumber(x), static_cast<long>(serial >> 1) + 1);
    // Valid from an hour ago, which tolerates small clock differences, until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // "hash" is computed from the public key, so the key must be set by now. The authority
    // identifier below is copied from the issuer's subject identifier, so the issuer needs this
    // extension first.
    AddExtension(x, &ctx, NID_subject_key_identifier, "hash");
    if (!issuer) {
        AddExtension(x, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(x, &ctx, NID_authority_key_identifier, "keyid:always");
        AddExtension(x, &ctx, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(x, &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(x, &ctx, NID_ext_key_usage, "serverAuth");
        std::string names;
        for (const std::string& host : hosts) {
            unsigned char addr[16];
            const bool ip = inet_pton(AF_INET, host.c_str(), addr) == 1 || inet_pton(AF_INET6, host.c_str(), addr) == 1;
            names += (names.empty() ? "" : ",") + std::string(ip ? "IP:" : "DNS:") + host;
        }
        AddExtension(x, &ctx, NID_subject_alt_name, names);
    }
    // Signed last, because the signature covers all the fields and extensions set above.
    Check(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

std::string WriteTempPem(X509* cert) {
    std::string path = (std::filesystem::temp_directory_path() / "gm-loopback-ca-XXXXXX").string();
    // mkstemp overwrites the X characters in place, so path holds the real file name afterwards.
    const int fd = mkstemp(path.data());
    Check(fd >= 0, "temporary CA file");
    FILE* f = fdopen(fd, "w");
    Check(f != nullptr && PEM_write_X509(f, cert) == 1, "writing the CA");
    // fdopen took over the descriptor, so this closes it as well.
    std::fclose(f);
    return path;
}

std::string StatusLine(int status) {
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
}

}  // namespace

// Member order matters: the acceptor is built from ioc and has to be destroyed before it. The
// mutex guards the three containers below it, which both threads use; the test's thread leaves the
// rest alone while the I/O thread runs.
struct LoopbackServer::State {
    asio::ssl::context ssl{asio::ssl::context::tls_server};
    asio::io_context ioc;
    tcp::acceptor acceptor{ioc};
    bool tls = false;

    mutable std::mutex mutex;
    std::map<std::string, Response> routes;
    std::map<std::string, WsMode> wsRoutes;
    std::vector<std::string> targets;

    asio::awaitable<void> Listen() {
        for (;;) {
            beast::error_code ec;
            tcp::socket socket = co_await acceptor.async_accept(Await(ec));
            // A failed accept ends the loop, and no more connections are taken.
            if (ec) co_return;
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            if (tls) {
                using Ws = websocket::stream<asio::ssl::stream<tcp::socket>>;
                // Each connection gets its own coroutine, so a delayed response does not hold up
                // the others. The empty handler drops an exception, which then ends that
                // connection only.
                asio::co_spawn(ioc, Serve(std::make_shared<Ws>(std::move(socket), ssl)), [](std::exception_ptr) {});
            } else {
                using Ws = websocket::stream<tcp::socket>;
                asio::co_spawn(ioc, Serve(std::make_shared<Ws>(std::move(socket))), [](std::exception_ptr) {});
            }
        }
    }

    // Handles one request and then ends. The stream is a WebSocket type from the start, and plain
    // HTTP simply goes through its next layer.
    template <typename Ws>
    asio::awaitable<void> Serve(std::shared_ptr<Ws> ws) {
        beast::error_code ec;
        // Decided at compile time, because a plain tcp::socket has no handshake to call.
        if constexpr (!std::is_same_v<typename Ws::next_layer_type, tcp::socket>) {
            co_await ws->next_layer().async_handshake(asio::ssl::stream_base::server, Await(ec));
            if (ec) co_return;
        }
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        co_await http::async_read(ws->next_layer(), buffer, request, Await(ec));
        if (ec) co_return;
        const std::string target(request.target());
        const size_t question = target.find('?');
        // "/a?x=1" splits into "/a" and "x=1". Without a question mark the whole target is the
        // path and the query is empty.
        const std::string path = target.substr(0, question);
        const std::string query = question == std::string::npos ? "" : target.substr(question + 1);
        Response response;
        response.status = 404;
        response.body = "not found";
        std::optional<WsMode> wsMode;
        {
            // The route is copied out and the lock released before the next co_await, so a delayed
            // answer never blocks Route. The target is recorded before matching, so requests that
            // end in 404 are listed too.
            std::lock_guard lock(mutex);
            targets.push_back(target);
            // An upgrade request for a path with no WebSocket route is answered as ordinary HTTP.
            if (websocket::is_upgrade(request)) {
                auto it = wsRoutes.find(path);
                if (it != wsRoutes.end()) wsMode = it->second;
            }
            auto it = routes.find(path);
            if (it != routes.end()) response = it->second;
        }
        if (wsMode) {
            co_await ServeWebSocket(ws, request, *wsMode);
        } else {
            co_await Answer(ws->next_layer(), response, query);
        }
    }

    template <typename Stream>
    asio::awaitable<void> Answer(Stream& stream, const Response& response, const std::string& query) {
        beast::error_code ec;
        // The delay runs first, so it also applies to a connection that is then dropped.
        if (response.delayMs > 0) {
            asio::steady_timer timer(ioc, std::chrono::milliseconds(response.delayMs));
            co_await timer.async_wait(Await(ec));
        }
        auto& socket = beast::get_lowest_layer(stream);
        if (response.drop == Response::Drop::BeforeResponse) {
            socket.close(ec);
            co_return;
        }
        const std::string body = response.echoQuery ? query : response.body;
        std::string out = StatusLine(response.status);
        for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        out += "Connection: close\r\n";
        if (response.chunked) {
            out += "Transfer-Encoding: chunked\r\n\r\n";
            // Gives at most three pieces: 10 bytes make 4, 4 and 2. The added 1 keeps the step
            // above zero for short bodies, and an empty body sends the end marker alone.
            const size_t part = body.size() / 3 + 1;
            for (size_t at = 0; at < body.size(); at += part) {
                const std::string piece = body.substr(at, part);
                char size[32];
                // Chunk sizes are hexadecimal on the wire: 26 bytes are announced as "1a".
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                out += size + piece + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
            // For MidBody the header still announces the full length: a body of 10 bytes is
            // announced as 10, but 5 are sent before the close. Chunked responses do not take this
            // branch.
            out += response.drop == Response::Drop::MidBody ? body.substr(0, body.size() / 2) : body;
        }
        co_await asio::async_write(stream, asio::buffer(out), Await(ec));
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }

    template <typename Ws>
    asio::awaitable<void> ServeWebSocket(std::shared_ptr<Ws> ws, const http::request<http::string_body>& request,
                                         WsMode mode) {
        beast::error_code ec;
        auto pings = std::make_shared<PingReport>();
        if (mode == WsMode::ReportPings) {
            // Set before the handshake, so the first ping is seen. The stream stores this
            // callback, so a shared_ptr in it would keep the stream alive forever; hence the weak
            // one. The callback cannot await, so it starts WritePings, and the writing flag keeps
            // that to one at a time because Beast allows a single outstanding write.
            ws->control_callback([this, weak = std::weak_ptr<Ws>(ws), pings](websocket::frame_type kind, beast::string_view) {
                auto strong = weak.lock();
                if (kind != websocket::frame_type::ping || !strong) return;
                ++pings->pending;
                if (pings->writing) return;
                pings->writing = true;
                asio::co_spawn(ioc, WritePings(strong, pings), [](std::exception_ptr) {});
            });
        }
        // Takes the request that Serve already read, since those bytes are no longer on the
        // socket.
        co_await ws->async_accept(request, Await(ec));
        if (ec) co_return;
        beast::flat_buffer buffer;
        for (;;) {
            buffer.clear();
            co_await ws->async_read(buffer, Await(ec));
            if (ec) co_return;
            // Messages are ignored in the other modes, but the reading goes on: Beast handles
            // pings and close frames only while a read is running.
            if (mode != WsMode::Echo) continue;
            const bool text = ws->got_text();
            const std::string message = beast::buffers_to_string(buffer.data());
            if (text && message == "drop") {
                // Closes the TCP socket directly, so the client sees the connection vanish without
                // a close frame.
                beast::get_lowest_layer(*ws).close(ec);
                co_return;
            }
            if (text && message.starts_with("close ")) {
                // "close 4001 bye now" has its second space at index 10, giving code 4001 and
                // reason "bye now". With no second space, the rest is the code and the reason is
                // empty.
                const size_t space = message.find(' ', 6);
                const int code = std::stoi(message.substr(6, space - 6));
                const std::string reason = space == std::string::npos ? "" : message.substr(space + 1);
                co_await ws->async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason), Await(ec));
                co_return;
            }
            // Echoes in the kind received, text or binary.
            ws->text(text);
            co_await ws->async_write(buffer.data(), Await(ec));
            if (ec) co_return;
        }
    }

    struct PingReport {
        int pending = 0;
        bool writing = false;
    };

    template <typename Ws>
    asio::awaitable<void> WritePings(std::shared_ptr<Ws> ws, std::shared_ptr<PingReport> pings) {
        beast::error_code ec;
        // Pings that arrive during a write raise pending and are picked up by the next round.
        // Nothing suspends between the last test and clearing the flag, so no ping falls in
        // between. This state is used on the I/O thread alone and needs no lock.
        while (pings->pending > 0 && !ec) {
            --pings->pending;
            ws->text(true);
            co_await ws->async_write(asio::buffer(std::string_view("ping")), Await(ec));
        }
        pings->writing = false;
    }
};

LoopbackServer::LoopbackServer() : LoopbackServer(Options{}) {}

LoopbackServer::LoopbackServer(Options options) : m_State(std::make_unique<State>()), m_Options(std::move(options)) {
    State& s = *m_State;
    s.tls = m_Options.tls;
    if (s.tls) {
        Key caKey(EVP_EC_gen("P-256"));
        Key serverKey(EVP_EC_gen("P-256"));
        Check(caKey && serverKey, "key generation");
        Cert ca = MakeCert(caKey.get(), "GameMain Loopback CA", nullptr, nullptr, {});
        Cert server = MakeCert(serverKey.get(), "GameMain Loopback Server", ca.get(), caKey.get(), m_Options.certHosts);
        SSL_CTX* ctx = s.ssl.native_handle();
        // The context takes its own references to the certificate and key, so the local owners may
        // free theirs at the end of the block.
        Check(SSL_CTX_use_certificate(ctx, server.get()) == 1, "server certificate");
        Check(SSL_CTX_use_PrivateKey(ctx, serverKey.get()) == 1, "server key");
        m_CaFile = WriteTempPem(ca.get());
    }
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide. The
    // real number is read back after the bind.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    s.acceptor.open(endpoint.protocol());
    s.acceptor.set_option(tcp::acceptor::reuse_address(true));
    s.acceptor.bind(endpoint);
    s.acceptor.listen();
    m_Port = s.acceptor.local_endpoint().port();
    // Spawned before run starts: an io_context without work would return from run at once. The
    // socket is already listening, so clients may connect as soon as the constructor returns.
    asio::co_spawn(s.ioc, s.Listen(), [](std::exception_ptr) {});
    m_Thread = std::thread([&s] { s.ioc.run(); });
}

LoopbackServer::~LoopbackServer() {
    // The order is fixed: stop makes run return, join waits for the thread, and only then may
    // State go, since the thread uses it. Coroutines still suspended are destroyed with the
    // io_context.
    m_State->ioc.stop();
    m_Thread.join();
    m_State.reset();
    if (!m_CaFile.empty()) {
        std::error_code ec;
        // The error_code overload does not throw on a file system error, which matters in a
        // destructor.
        std::filesystem::remove(m_CaFile, ec);
    }
}

void LoopbackServer::Route(std::string path, Response response) {
    std::lock_guard lock(m_State->mutex);
    // Replaces an earlier response for the path. Serve looks up the path without its query, so a
    // key containing '?' would never match.
    m_State->routes[std::move(path)] = std::move(response);
}

void LoopbackServer::WebSocketRoute(std::string path, WsMode mode) {
    std::lock_guard lock(m_State->mutex);
    m_State->wsRoutes[std::move(path)] = mode;
}

std::string LoopbackServer::HttpUrl(std::string_view pathAndQuery) const {
    // The text is appended as it is, so it has to begin with a slash.
    return std::string(m_Options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) +
           std::string(pathAndQuery);
}

std::string LoopbackServer::WsUrl(std::string_view pathAndQuery) const {
    return std::string(m_Options.tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(m_Port) +
           std::string(pathAndQuery);
}

std::vector<std::string> LoopbackServer::Targets() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->targets;
}

}  // namespace gmtest
