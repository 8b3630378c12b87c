#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace Networks {

// One HTTP GET whose outcome reaches the handlers on the main thread, in a later
// base::MainThreadQueue drain: a 2xx answer goes to OnConnect(self, 1, body); any other
// status, a failure or a time-out goes to OnError(self, 0, text). After Dispose, or once
// destroyed, no handler runs. Use after Dispose throws eng::GameError (a script error).
// Owned by a shared_ptr (as scripts own it), a sent request keeps the object alive until its
// outcome is delivered, so that a request whose owner let go of it still reports.
class HttpNetwork : public std::enable_shared_from_this<HttpNetwork> {
public:
    using Handler = std::function<void(HttpNetwork& sender, int result, const std::string& msg)>;

    static constexpr const char* kTimeoutText = "The request timed out";

    // Throws eng::GameError unless the address is an http or https URI.
    explicit HttpNetwork(std::string_view address);
    ~HttpNetwork();
    HttpNetwork(const HttpNetwork&) = delete;
    HttpNetwork& operator=(const HttpNetwork&) = delete;

    // A query field, percent-encoded (RFC 3986): a GET has no other portable place for it.
    void AddHttpField(std::string_view a, std::string_view b);
    void SendMessage();
    void Dispose();
    // Whole request, redirects included (30 s unless set); before SendMessage.
    void SetTimeout(std::chrono::milliseconds timeout) { mOptions.timeout = timeout; }

    // Main thread only.
    Handler OnConnect;
    Handler OnError;

private:
    void CheckNotDisposed(const char* operation) const;
    void Complete(const pnet::HttpClient::Result& result);

    pnet::Url mUrl;
    pnet::HttpClient::Options mOptions;
    std::shared_ptr<pnet::HttpClient> request;  // made when sent
    bool mDisposed = false;
};

}  // namespace Networks
