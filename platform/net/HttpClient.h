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

// One HTTP(S) GET on its own thread; the outcome comes back through base::MainThreadQueue.
// Redirects are followed, never to a weaker transport: not from https down to http, nor from a
// loopback host to plain http elsewhere. A gzip or deflate body is decoded; other content
// codings fail. No keep-alive, proxies or cookies. Destroying the request aborts it.
class HttpClient {
public:
    struct Options {
        std::chrono::milliseconds timeout{30000};  // whole request, redirects included
        // Longest wait for the next byte (connecting included); 0 waits as long as `timeout`.
        std::chrono::milliseconds idleTimeout{0};
        int maxRedirects = 5;
        uint64_t maxResponseBytes = 64ull << 20;  // body limit, in memory or in the file
        TlsConfig tls = TlsConfig::Default();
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
    // Starts the request; false when it was already started. The body of any status is a
    // Finished result; onDone runs in a later MainThreadQueue drain.
    bool Send(DoneFn onDone);
    // Streams the body into `path` through a temporary file renamed on success; a failure,
    // or a status outside 2xx, leaves no file behind (an older file at `path` is kept).
    // Progress is merged: at most one report waits in the queue.
    bool SendToFile(std::string path, ProgressFn onProgress, DoneFn onDone);
    // Stops the request and joins its thread; nothing is delivered afterwards. Main thread.
    void Abort();
    const Url& Address() const;

private:
    struct Impl;
    explicit HttpClient(std::shared_ptr<Impl> impl);
    bool Start(DoneFn onDone, ProgressFn onProgress, std::string path);

    std::shared_ptr<Impl> m_Impl;
    std::thread m_Thread;
};

}  // namespace pnet
