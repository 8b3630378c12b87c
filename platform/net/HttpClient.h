#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/net/TlsConfig.h"
#include "platform/net/Url.h"

namespace pnet {

// One HTTP(S) GET, on its own thread or on a Pool's connection; the outcome comes back through
// base::MainThreadQueue. Redirects are followed, never to a weaker transport: not from https
// down to http, nor from a loopback host to plain http elsewhere. A gzip or deflate body is
// decoded; other content codings fail. Only requests on a pool keep connections open; no
// proxies or cookies. Destroying the request aborts it.
class HttpClient {
public:
    // A fixed number of connections, each running the requests given to it one after another in
    // the order they came. A connection that the server leaves open serves the next request for
    // the same origin and trust settings (HTTP/1.1 keep-alive); one found closed when reused is
    // replaced and the request sent again. Requests wait in a bounded queue; Start refuses more.
    // Destroying the pool aborts what it still holds. Main thread.
    class Pool {
    public:
        Pool(int connections, size_t queueLimit);
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        int Connections() const;
        // Connections opened so far (a reused one counts once).
        int Opened() const;

        struct State;

    private:
        friend class HttpClient;
        std::shared_ptr<State> m_State;
    };

    struct Options {
        std::chrono::milliseconds timeout{30000};  // whole request, redirects included
        // Longest wait for the next byte (connecting included); 0 waits as long as `timeout`.
        std::chrono::milliseconds idleTimeout{0};
        int maxRedirects = 5;
        uint64_t maxResponseBytes = 64ull << 20;  // body limit, in memory or in the file
        TlsConfig tls = TlsConfig::Default();
        // Runs the request on this pool instead of a thread of its own.
        std::shared_ptr<Pool> pool;
        // SendToFile: the MD5 of the body as written, computed as it streams (BodyMd5).
        bool md5 = false;
    };
    enum class State { Finished, Error, TimedOut };
    struct Result {
        State state = State::Error;
        int status = 0;    // of the last response; 0 when none arrived
        std::string body;  // empty for SendToFile
        std::string error;
    };
    using DoneFn = std::function<void(const Result&)>;
    // Bytes received so far and the expected total (-1 when the server did not say).
    using ProgressFn = std::function<void(uint64_t received, int64_t total)>;

    // Null, with a logged error, for a ws or wss address.
    static std::shared_ptr<HttpClient> Get(const Url& url, Options options);
    static std::shared_ptr<HttpClient> Get(const Url& url) { return Get(url, Options{}); }
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A query field, percent-encoded (RFC 3986). Only before sending.
    void AddField(std::string_view name, std::string_view value);
    // Starts the request; false when it was already started or its pool's queue is full. The
    // body of any status is a Finished result; onDone runs in a later MainThreadQueue drain.
    bool Send(DoneFn onDone);
    // Streams the body into `path` through a temporary file renamed on success; a failure,
    // or a status outside 2xx, leaves no file behind (an older file at `path` is kept).
    // Progress is merged: at most one report waits in the queue.
    bool SendToFile(std::string path, ProgressFn onProgress, DoneFn onDone);
    // Stops the request and waits until its thread or connection is done with it; nothing is
    // delivered afterwards. Main thread.
    void Abort();
    const Url& Address() const;
    // With Options::md5, once a Finished result was delivered: the body's MD5 as 32 lowercase
    // hex digits. "" otherwise. Main thread.
    const std::string& BodyMd5() const;

private:
    struct Impl;
    explicit HttpClient(std::shared_ptr<Impl> impl);
    bool Start(DoneFn onDone, ProgressFn onProgress, std::string path);

    std::shared_ptr<Impl> m_Impl;
    std::thread m_Thread;
};

}  // namespace pnet
