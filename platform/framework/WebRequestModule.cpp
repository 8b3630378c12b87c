/*
 * Works through a queue of GET requests, one at a time. A tick takes the front request when
 * nothing is running and sends it through the injected transport or over HTTP; the answer returns
 * through a callback that frees the slot and fires a success or failure event. The busy flag holds
 * back the next start, while a per-request token decides whether an answer still counts.
 */
#include "platform/framework/WebRequestModule.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "platform/base/Format.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/engine/Ref.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/events/WebRequestFailureEventArgs.h"
#include "platform/framework/events/WebRequestSuccessEventArgs.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace fw {

void WebRequestModule::Awake() {
    ModuleComponent::Awake();
    // Written as a negation so that NaN is replaced too.
    if (!(m_Timeout > 0)) {
        Log::Warning("Web request time-out {0} is not positive; 30 s is used.", m_Timeout);
        m_Timeout = 30.0;
    }
    AddStageHook(eng::Stage::Queue, TickOrder, [this] { Tick(); });
}

// Dropping the token first makes any answer that still arrives find it expired. Waiting requests
// are discarded without an event.
void WebRequestModule::OnDestroy() {
    m_Running.reset();
    m_Http.reset();
    m_Waiting.clear();
    ModuleComponent::OnDestroy();
}

void WebRequestModule::SetTimeout(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning("Web request time-out {0} is refused: it must be a positive number of seconds.", seconds);
        return;
    }
    // Read when a request starts, so one already running keeps its old time-out.
    m_Timeout = seconds;
}

// The address is not checked here; over HTTP, a bad one surfaces later as a failure event under
// this id.
int WebRequestModule::AddWebRequest(std::string webRequestUri, std::any userData) {
    int serialId = ++m_Serial;
    m_Waiting.push_back(Task{serialId, std::move(webRequestUri), std::move(userData)});
    return serialId;
}

// Starts at most one request per tick, so three waiting requests need at least three ticks.
void WebRequestModule::Tick() {
    if (m_Busy || m_Waiting.empty()) return;
    Task task = std::move(m_Waiting.front());
    m_Waiting.pop_front();
    Start(std::move(task));
}

void WebRequestModule::Start(Task task) {
    m_Busy = true;
    // The pointer, not the number in it, identifies the request. m_Running is the owner and the
    // callback holds only a weak reference, so resetting m_Running is enough to disown the
    // request.
    auto running = std::make_shared<int>(task.serialId);
    m_Running = running;
    std::weak_ptr<int> token = running;
    auto shared = std::make_shared<Task>(std::move(task));
    DoneFn done = [self = eng::Ref<WebRequestModule>(this), token, shared](Response response) {
        WebRequestModule* module = self.Get();
        // Drops the answer if the module is gone, the request was already finished or abandoned,
        // or another one is running. A repeated answer fails here as well, since Finish resets the
        // token.
        if (!module || token.expired() || module->m_Running != token.lock()) return;
        module->Finish(*shared, std::move(response));
    };
    if (m_Transport)
        m_Transport(shared->uri, m_Timeout, std::move(done));
    else
        SendOverHttp(shared->uri, m_Timeout, std::move(done));
}

void WebRequestModule::SendOverHttp(const std::string& uri, double timeoutSeconds, DoneFn done) {
    std::optional<pnet::Url> url = pnet::Url::Parse(uri);
    if (!url || (url->scheme != "http" && url->scheme != "https")) {
        // Answered from the queue, so that the failure comes on a later drain like any other.
        base::MainThreadQueue::Instance().Post(
            [done, uri] { done(Response{false, {}, base::Format("Web request address '{0}' is invalid.", uri)}); });
        return;
    }
    pnet::HttpClient::Options options;
    // Rounded up so that a tiny positive time-out does not become zero: 0.0004 s gives 1 ms.
    options.timeout = std::chrono::milliseconds(static_cast<int64_t>(std::ceil(timeoutSeconds * 1000.0)));
    m_Http = pnet::HttpClient::Get(*url, options);
    m_Http->Send([done](const pnet::HttpClient::Result& result) {
        using State = pnet::HttpClient::State;
        // Any completed exchange outside 200 to 299 is a failure: 204 succeeds, 304 fails with
        // "HTTP status 304."
        if (result.state == State::Finished && result.status >= 200 && result.status < 300) {
            done(Response{true, result.body, {}});
        } else if (result.state == State::Finished) {
            done(Response{false, {}, base::Format("HTTP status {0}.", result.status)});
        } else if (result.state == State::TimedOut) {
            done(Response{false, {}, result.error.empty() ? std::string("Web request timed out.") : result.error});
        } else {
            done(Response{false, {}, result.error.empty() ? std::string("Web request failed.") : result.error});
        }
    });
}

void WebRequestModule::Finish(const Task& task, Response response) {
    // The slot is freed before the event is fired, so a handler running inside that call already
    // sees the module idle; a request it adds still waits for a tick.
    m_Running.reset();
    m_Busy = false;
    // The client is done with its thread; dropping it joins it.
    std::shared_ptr<pnet::HttpClient> finished = std::move(m_Http);
    if (response.ok) {
        auto* e = RecordPool::Acquire<WebRequestSuccessEventArgs>();
        e->serialId = task.serialId;
        e->webRequestUri = task.uri;
        e->bytes = std::move(response.bytes);
        e->userData = task.userData;
        EventModule::FireOnBus(this, e);
    } else {
        // Queries may carry tokens: they stay out of the log.
        std::optional<pnet::Url> url = pnet::Url::Parse(task.uri);
        Log::Warning("Web request {0} to '{1}' failed: {2}", task.serialId, url ? url->ToLogString() : task.uri,
                     response.error);
        auto* e = RecordPool::Acquire<WebRequestFailureEventArgs>();
        e->serialId = task.serialId;
        // Unlike the log line, the event carries the full address, query included.
        e->webRequestUri = task.uri;
        e->errorMessage = std::move(response.error);
        e->userData = task.userData;
        EventModule::FireOnBus(this, e);
    }
}

}  // namespace fw
