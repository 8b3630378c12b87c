/*
 * Runs a small HTTP server on plain threads; the io_context only backs the sockets and is never
 * run. Start binds the port, fills in what the threads will read and launches AcceptLoop, which
 * hands each accepted socket to a thread of its own. That thread loops through Serve and ServeOne,
 * answering one request at a time from the bridge text or through SendFile. The mutex in Impl
 * covers the request log, the faults, the worker list and the stopping flag. Stop has to set that
 * flag, write to the pipe and wake the accept before it joins a thread.
 */
#include "tools/devserver/DevServer.h"

#include <poll.h>
#include <unistd.h>

#include <utility>

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <list>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/base/PathCheck.h"

namespace GameMain::Tools {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Decodes once, so "%2541" gives "%41". A '%' without two hex digits behind it yields nullopt: in
// "%4" the size is 2 and i + 2 is 2, which fails the bound.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int hi = hex(text[i + 1]);
        int lo = hex(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A connection's socket as its serving thread alone uses it. Every read and write waits for
// the socket or for the server's stop signal (the read end of a pipe that Stop writes to), so
// stopping never touches a socket from another thread.
class Connection {
public:
    Connection(tcp::socket& socket, int stopFd) : m_Socket(socket), m_StopFd(stopFd) {
        beast::error_code ec;
        // With a blocking socket a read would sleep in the kernel, where the stop signal could not
        // reach it; non-blocking calls return would_block and Wait does the sleeping.
        m_Socket.non_blocking(true, ec);
        // The headers and the body go in separate writes; on a connection kept open the body
        // must not wait for the client's delayed acknowledgement of the headers.
        m_Socket.set_option(tcp::no_delay(true), ec);
    }

    template <typename Buffers>
    size_t read_some(const Buffers& buffers, beast::error_code& ec) {
        for (;;) {
            size_t n = m_Socket.read_some(buffers, ec);
            // Tries first and waits only on would_block. When Wait fails, n is 0 and `ec` holds
            // the reason, so callers see a stop as an ordinary read error.
            if (ec != asio::error::would_block || !Wait(POLLIN, ec)) return n;
        }
    }
    template <typename Buffers>
    size_t read_some(const Buffers& buffers) {
        beast::error_code ec;
        size_t n = read_some(buffers, ec);
        if (ec) throw beast::system_error(ec);
        return n;
    }
    template <typename Buffers>
    size_t write_some(const Buffers& buffers, beast::error_code& ec) {
        for (;;) {
            size_t n = m_Socket.write_some(buffers, ec);
            if (ec != asio::error::would_block || !Wait(POLLOUT, ec)) return n;
        }
    }
    template <typename Buffers>
    size_t write_some(const Buffers& buffers) {
        beast::error_code ec;
        size_t n = write_some(buffers, ec);
        if (ec) throw beast::system_error(ec);
        return n;
    }

    // Sends nothing more until the client goes away or the server stops.
    void Hold() {
        pollfd fds[2] = {{m_Socket.native_handle(), POLLIN, 0}, {m_StopFd, POLLIN, 0}};
        char discard[512];
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP))) return;
            beast::error_code ec;
            // Incoming bytes are read and dropped, or poll would report them again at once and the
            // loop would spin. A client that has closed its side shows up here as eof.
            m_Socket.read_some(asio::buffer(discard), ec);
            if (ec && ec != asio::error::would_block) return;
        }
    }

    void Close() {
        beast::error_code ec;
        m_Socket.shutdown(tcp::socket::shutdown_send, ec);
        m_Socket.close(ec);
    }

private:
    // False, with `ec` set, once the server stops.
    bool Wait(short events, beast::error_code& ec) {
        // There is no timeout, so an idle connection kept open waits here until something happens.
        // An error or hang-up on the socket counts as ready: the retried read or write then
        // reports the actual error.
        pollfd fds[2] = {{m_Socket.native_handle(), events, 0}, {m_StopFd, POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
            if (errno != EINTR) {
                ec = beast::error_code(errno, boost::system::system_category());
                return false;
            }
        }
        if (fds[1].revents) {
            ec = asio::error::operation_aborted;
            return false;
        }
        ec = {};
        return true;
    }

    tcp::socket& m_Socket;
    int m_StopFd;
};

}  // namespace

// The options and the bridge text are written before the accept thread starts and only read
// afterwards, so they need no lock. Threads use this object through a raw pointer, so Stop has to
// join them before it goes away.
struct DevServer::Impl {
    Options options;
    asio::io_context ioc;
    std::optional<tcp::acceptor> acceptor;
    std::thread acceptThread;
    mutable std::mutex mutex;
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    // Stop writes to stopPipe[1]; every connection waits on stopPipe[0] too.
    int stopPipe[2] = {-1, -1};
    std::list<Worker> workers;
    struct Cut {
        int64_t bytes;
        int times;
        bool stall;
    };
    // Keyed by the path as the client sends it, without the query but still percent-encoded: a
    // fault set on "/a b.bin" does not match a request for "/a%20b.bin".
    std::map<std::string, Cut> cuts;
    std::vector<std::string> requests;
    bool stopping = false;
    std::string bridge;

    void AcceptLoop() {
        for (;;) {
            auto socket = std::make_shared<tcp::socket>(ioc);
            beast::error_code ec;
            acceptor->accept(*socket, ec);
            std::lock_guard lock(mutex);
            // Stop sets the flag before it connects to wake the accept, so the waking connection
            // ends the loop here and gets no worker.
            if (stopping) return;
            // Joins the connections that are over, so that threads do not pile up.
            for (auto it = workers.begin(); it != workers.end();) {
                if (!*it->done) {
                    ++it;
                    continue;
                }
                it->thread.join();
                it = workers.erase(it);
            }
            if (ec) continue;
            auto done = std::make_shared<std::atomic<bool>>(false);
            // The lambda shares ownership of the socket, which Connection only references. `done`
            // is set last, so the join above has almost nothing left to wait for.
            workers.push_back(Worker{done, std::thread([this, socket, done] {
                                         Connection connection(*socket, stopPipe[0]);
                                         Serve(connection);
                                         *done = true;
                                     })});
        }
    }

    void Text(Connection& socket, http::status status, std::string body, const char* type, bool head, bool keepAlive,
              beast::error_code& ec) {
        http::response<http::string_body> response{status, 11};
        response.set(http::field::content_type, type);
        response.body() = std::move(body);
        response.prepare_payload();
        // prepare_payload has already set Content-Length from the full body, so a HEAD answer
        // states the length a GET would send.
        if (head) response.body().clear();
        response.set(http::field::server, "gm-devserver");
        response.set(http::field::connection, keepAlive ? "keep-alive" : "close");
        http::write(socket, response, ec);
    }

    // Answers requests on the connection until the client asks to close or a fault ends it.
    void Serve(Connection& socket) {
        // Kept across requests because a read may take in the start of the next one; a fresh
        // buffer each time would lose those bytes.
        beast::flat_buffer buffer;
        while (ServeOne(socket, buffer)) {
        }
        Close(socket);
    }

    // True when the connection stays open for another request.
    bool ServeOne(Connection& socket, beast::flat_buffer& buffer) {
        beast::error_code ec;
        http::request<http::empty_body> request;
        // empty_body accepts no payload, so a request that carries one fails here, just as a
        // closed connection or a stop does, and gets no answer.
        http::read(socket, buffer, request, ec);
        if (ec) return false;
        std::string target(request.target());
        std::string path = target.substr(0, target.find('?'));
        {
            std::lock_guard lock(mutex);
            // Logged before the checks, so refused and missing paths appear in Requests too.
            requests.push_back(path);
        }
        const bool head = request.method() == http::verb::head;
        const bool keep = request.keep_alive();
        if (request.method() != http::verb::get && !head) {
            Text(socket, http::status::method_not_allowed, "read only\n", "text/plain", head, false, ec);
            return false;
        }
        if (path == "/bridge.json") {
            Text(socket, http::status::ok, bridge, "application/json", head, keep, ec);
            return keep && !ec;
        }
        // The leading slash is removed because joining an absolute path onto the root would
        // replace the root. The check below sees the decoded text, so "%2e%2e" is judged as "..".
        std::optional<std::string> relative = path.size() > 1 && path[0] == '/' ? PercentDecode(path.substr(1))
                                                                              : std::nullopt;
        if (!relative || !base::IsSafeRelativePath(*relative)) {
            Text(socket, http::status::bad_request, "unsafe path\n", "text/plain", head, false, ec);
            return false;
        }
        std::filesystem::path file = std::filesystem::path(options.root) / *relative;
        std::error_code fec;
        http::file_body::value_type body;
        if (std::filesystem::is_regular_file(file, fec)) body.open(file.c_str(), beast::file_mode::scan, ec);
        if (fec || !body.is_open()) {
            Text(socket, http::status::not_found, "not found\n", "text/plain", head, keep, ec);
            return keep && !ec;
        }
        int64_t cut = -1;
        bool stall = false;
        {
            std::lock_guard lock(mutex);
            // A fault is spent only on a GET whose file was opened; HEAD requests and missing
            // files leave the count alone. With times 2, two answers are spoiled and the second
            // erases the entry, while a negative count does not run out.
            if (auto it = cuts.find(path); it != cuts.end() && !head) {
                cut = it->second.bytes;
                stall = it->second.stall;
                if (it->second.times > 0 && --it->second.times == 0) cuts.erase(it);
            }
        }
        const uint64_t size = body.size();
        // A fault answer always ends the connection.
        const bool open = keep && cut < 0;
        ec = SendFile(socket, body, size, cut >= 0 ? static_cast<uint64_t>(cut) : size, head, open);
        if (stall) socket.Hold();
        return open && !ec;
    }

    // The headers of the whole file, then its first `sent` bytes (all of them unless a fault
    // cuts it short), in large pieces.
    beast::error_code SendFile(Connection& socket, http::file_body::value_type& body, uint64_t size, uint64_t sent,
                               bool head, bool keepAlive) {
        beast::error_code ec;
        // Content-Length is the full size even when `sent` is smaller; that mismatch is how the
        // client can notice a cut.
        std::string header = std::string("HTTP/1.1 200 OK\r\nServer: gm-devserver\r\nConnection: ") +
                             (keepAlive ? "keep-alive" : "close") + "\r\nContent-Length: " + std::to_string(size) +
                             "\r\nContent-Type: application/octet-stream\r\n\r\n";
        asio::write(socket, asio::buffer(header), ec);
        if (head) return ec;
        std::vector<char> chunk(256 * 1024);
        // Clamped, so a cut beyond the end sends the whole file. For a cut at 300000 in a
        // 1000000-byte file the loop sends 262144 and then 37856 bytes.
        uint64_t left = std::min(sent, size);
        while (!ec && left > 0) {
            size_t n = body.file().read(chunk.data(), std::min<uint64_t>(left, chunk.size()), ec);
            // n is 0 at the end of the file. Leaving with `left` above 0 leads to the eof below,
            // without which the client would take the next answer's headers for the rest of this
            // body.
            if (ec || n == 0) break;
            asio::write(socket, asio::buffer(chunk.data(), n), ec);
            left -= n;
        }
        // A file that shrank while it was sent leaves the answer short: the connection must end.
        if (!ec && left > 0) ec = asio::error::eof;
        return ec;
    }

    void Close(Connection& socket) { socket.Close(); }
};

DevServer::DevServer(Options options) : m_Impl(std::make_shared<Impl>()) { m_Impl->options = std::move(options); }

DevServer::~DevServer() { Stop(); }

std::string DevServer::Origin() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

bool DevServer::Start(std::string& error) {
    Impl& impl = *m_Impl;
    // A running server is left as it is. The acceptor moves into Impl only once listening and the
    // pipe have succeeded, so after a failed Start there is nothing for Stop to undo.
    if (impl.acceptor) return true;
    beast::error_code ec;
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), impl.options.port);
    tcp::acceptor acceptor(impl.ioc);
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "can not listen on 127.0.0.1:" + std::to_string(impl.options.port) + ": " + ec.message();
        return false;
    }
    if (::pipe(impl.stopPipe) != 0) {
        error = "can not make the stop signal of the server";
        return false;
    }
    // With port 0 the system chooses, so the real port is read back here, before Origin puts it
    // into the bridge text.
    m_Port = acceptor.local_endpoint().port();
    impl.bridge = impl.options.bridgeText.empty()
                      ? std::string(R"({"GameServerList": "{origin}/serverlist.json", "AppStoreCheckServerList": )"
                                    R"("{origin}/serverlist.json", "AppStoreCheckVersionCode": "", )"
                                    R"("Hotfix": "{origin}", "VideoHotfix": "{origin}/Video/"})")
                      : impl.options.bridgeText;
    ReplaceAll(impl.bridge, "{origin}", Origin());
    impl.acceptor.emplace(std::move(acceptor));
    impl.acceptThread = std::thread([&impl] { impl.AcceptLoop(); });
    return true;
}

void DevServer::Stop() {
    Impl& impl = *m_Impl;
    if (!impl.acceptor) return;
    {
        std::lock_guard lock(impl.mutex);
        impl.stopping = true;
    }
    // Each serving thread sees the signal and closes its own socket.
    const char signal = 1;
    // One byte is enough for all connections: none of them reads it, so the pipe stays readable
    // for every poll.
    while (::write(impl.stopPipe[1], &signal, 1) < 0 && errno == EINTR) {
    }
    // Wakes the blocking accept.
    {
        beast::error_code ec;
        tcp::socket poke(impl.ioc);
        poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), m_Port), ec);
    }
    // Joined before the list is taken, so no worker can be added afterwards.
    impl.acceptThread.join();
    std::list<Impl::Worker> workers;
    {
        std::lock_guard lock(impl.mutex);
        // The workers are joined without the lock, because one may still need the mutex to finish
        // its request.
        workers = std::move(impl.workers);
    }
    for (auto& worker : workers) worker.thread.join();
    beast::error_code ec;
    impl.acceptor->close(ec);
    impl.acceptor.reset();
    // Closed only now, as the workers poll the read end until they exit. With the acceptor gone,
    // another Stop, such as the destructor's, returns at once.
    for (int& fd : impl.stopPipe) {
        ::close(fd);
        fd = -1;
    }
}

void DevServer::CutAfter(const std::string& path, int64_t bytes, int times) { SetCut(path, bytes, times, false); }

void DevServer::StallAfter(const std::string& path, int64_t bytes, int times) { SetCut(path, bytes, times, true); }

void DevServer::SetCut(const std::string& path, int64_t bytes, int times, bool stall) {
    // A path has one entry, so a cut and a stall replace each other, and setting either again
    // restarts its count. A count of 0 removes the fault, as negative bytes do.
    std::lock_guard lock(m_Impl->mutex);
    if (bytes < 0 || times == 0)
        m_Impl->cuts.erase(path);
    else
        m_Impl->cuts[path] = Impl::Cut{bytes, times, stall};
}

std::vector<std::string> DevServer::Requests() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->requests;
}

}  // namespace GameMain::Tools
