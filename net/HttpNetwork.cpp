#include "net/HttpNetwork.h"

#include "platform/base/Format.h"
#include "platform/engine/GameError.h"
#include "platform/framework/Log.h"

namespace Networks {

HttpNetwork::HttpNetwork(std::string_view address) {
    auto url = pnet::Url::Parse(address);
    if (!url || (url->scheme != "http" && url->scheme != "https")) {
        // Only the part before the query: queries may carry tokens.
        throw eng::GameError(base::Format("HttpNetwork: '{0}' is not an http or https address",
                                          address.substr(0, address.find('?'))));
    }
    mUrl = std::move(*url);
}

HttpNetwork::~HttpNetwork() { Dispose(); }

void HttpNetwork::CheckNotDisposed(const char* operation) const {
    if (mDisposed) throw eng::GameError(base::Format("HttpNetwork: {0} after Dispose", operation));
}

void HttpNetwork::AddHttpField(std::string_view a, std::string_view b) {
    CheckNotDisposed("AddHttpField");
    if (request) {
        fw::Log::Error("HttpNetwork: field '{0}' added after the request was sent; ignored", a);
        return;
    }
    mUrl.AppendQuery(a, b);
}

void HttpNetwork::SendMessage() {
    CheckNotDisposed("SendMessage");
    if (request) {
        fw::Log::Error("HttpNetwork: {0} was already sent", mUrl.ToLogString());
        return;
    }
    request = pnet::HttpClient::Get(mUrl, mOptions);
    // `self` (null unless shared) holds the object until the outcome: the client lets go of
    // the callback once it has delivered, and Dispose drops the client. Unshared, the request
    // is aborted before this object goes, so `this` outlives every delivery.
    if (request) {
        request->Send([this, self = weak_from_this().lock()](const pnet::HttpClient::Result& result) {
            Complete(result);
        });
    }
}

void HttpNetwork::Dispose() {
    mDisposed = true;
    if (request) request->Abort();
    request.reset();
}

void HttpNetwork::Complete(const pnet::HttpClient::Result& result) {
    using State = pnet::HttpClient::State;
    if (mDisposed) return;
    const bool success = result.state == State::Finished && result.status >= 200 && result.status < 300;
    // Copies, so that a handler may replace itself.
    Handler handler = success ? OnConnect : OnError;
    if (!handler) return;
    if (success) {
        handler(*this, 1, result.body);
    } else if (result.state == State::TimedOut) {
        handler(*this, 0, kTimeoutText);
    } else if (result.state == State::Finished) {
        handler(*this, 0, result.body);
    } else {
        handler(*this, 0, result.error.empty() ? std::string("The request failed") : result.error);
    }
}

}  // namespace Networks
