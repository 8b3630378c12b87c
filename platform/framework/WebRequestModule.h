#pragma once
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/ModuleComponent.h"

namespace pnet {
class HttpClient;
}

namespace fw {

// HTTP(S) GETs, one at a time in request order. Each answers on the event bus, on the main
// thread, with WebRequestSuccessEventArgs (a 2xx status and its bytes) or
// WebRequestFailureEventArgs (no answer, another status or the time-out).
class WebRequestModule final : public ModuleComponent {
public:
    struct Response {
        bool ok = false;
        std::string bytes;
        std::string error;
    };
    using DoneFn = std::function<void(Response)>;
    // Starts one request; `done` must be called once, on the main thread, never inside the
    // call. The default goes over pnet::HttpClient.
    using Transport = std::function<void(const std::string& uri, double timeoutSeconds, DoneFn done)>;

    // The request waits for the agent; it starts at the earliest in the Queue stage of the next
    // frame. Returns its serial id (> 0).
    int AddWebRequest(std::string webRequestUri, std::any userData = {});
    int WaitingTaskCount() const { return static_cast<int>(m_Waiting.size()); }
    bool IsBusy() const { return m_Busy; }

    double Timeout() const { return m_Timeout; }
    // Seconds; a value that is not positive is refused (logged).
    void SetTimeout(double seconds);
    // Test seam; an empty one restores HTTP.
    void SetTransport(Transport transport) { m_Transport = std::move(transport); }

    // Queue stage, first of the module ticks.
    static constexpr int TickOrder = 100;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    struct Task {
        int serialId;
        std::string uri;
        std::any userData;
    };

    void Tick();
    void Start(Task task);
    void Finish(const Task& task, Response response);
    void SendOverHttp(const std::string& uri, double timeoutSeconds, DoneFn done);

    double m_Timeout = 30.0;
    Transport m_Transport;
    std::deque<Task> m_Waiting;
    bool m_Busy = false;
    int m_Serial = 0;
    // Keeps the running request alive; destroying it aborts the request.
    std::shared_ptr<pnet::HttpClient> m_Http;
    // Identifies the running request so that a late answer for another is dropped.
    std::shared_ptr<int> m_Running;
};

}  // namespace fw
