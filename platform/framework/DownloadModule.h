#pragma once
#include <any>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/framework/ModuleComponent.h"
#include "platform/net/HttpClient.h"

namespace fw {

// HTTP(S) downloads into files, a few at a time, over as many connections (kept open between
// files to the same server). A download streams into "<path>.download", hashed as it is
// written, and is renamed to its path only when it is complete and passes its checks, so the
// path never holds a partial or wrong file. Each answers on the event bus with
// DownloadUpdateEventArgs (merged, at most one per download and frame, and one at the full
// length before a success), then DownloadSuccessEventArgs or DownloadFailureEventArgs.
class DownloadModule final : public ModuleComponent {
public:
    // Seconds without a byte after which a download fails; applies to downloads started later.
    double IdleTimeout() const { return m_IdleTimeout; }
    void SetIdleTimeout(double seconds) {
        if (seconds > 0 && std::isfinite(seconds)) m_IdleTimeout = seconds;
    }
    // What the finished file must be; -1 and "" check nothing.
    struct Check {
        int64_t length = -1;
        std::string md5;
    };

    // The download starts at the earliest in the Queue stage of the next frame. Returns its serial
    // id (> 0).
    int AddDownload(std::string downloadPath, std::string downloadUri, std::any userData = {}) {
        return AddDownload(std::move(downloadPath), std::move(downloadUri), Check{}, std::move(userData));
    }
    int AddDownload(std::string downloadPath, std::string downloadUri, Check check, std::any userData = {});
    int WaitingTaskCount() const { return static_cast<int>(m_Waiting.size()); }
    int WorkingTaskCount() const { return static_cast<int>(m_Working.size()); }
    int AgentCount() const { return m_DownloadAgentCount; }

    static std::string TempPath(const std::string& downloadPath) { return downloadPath + ".download"; }

    // Queue stage, after web requests.
    static constexpr int TickOrder = 200;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    struct Task {
        int serialId = 0;
        std::string path;
        std::string uri;
        Check check;
        std::any userData;
        std::shared_ptr<pnet::HttpClient> http;
        int64_t currentLength = 0;
        int64_t reportedLength = -1;
        bool progressDue = false;
    };

    void Tick();
    void Start(Task task);
    void Finish(int serialId, bool ok, std::string error, const std::string& md5);
    // The finished temporary file (whose MD5 the download computed) against the task's
    // checks; "" when it passes.
    static std::string Verify(const Task& task, const std::string& md5);
    void FireUpdate(Task& task, int64_t length);
    // An update or a success: the same record of the task and its length.
    template <typename Args>
    void FireLength(const Task& task, int64_t length);
    void FireFailure(const Task& task, std::string error);

    int m_DownloadAgentCount = 4;
    // Seconds for a whole download.
    double m_Timeout = 600.0;
    // Seconds without a byte after which a download fails (a server that stalls).
    double m_IdleTimeout = 30.0;
    int m_Serial = 0;
    std::deque<Task> m_Waiting;
    std::map<int, Task> m_Working;
    // One connection per agent; made in Awake.
    std::shared_ptr<pnet::HttpClient::Pool> m_Pool;
};

}  // namespace fw
