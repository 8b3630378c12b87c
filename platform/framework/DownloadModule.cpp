/*
 * Runs queued downloads through a limited number of working slots. AddDownload only queues; Tick
 * moves tasks from m_Waiting to Start, which puts them in m_Working and begins the transfer. The
 * client's callbacks find their task again by serial id: progress is noted for the next Tick, and
 * the end goes to Finish, which frees the slot, checks and renames the file and fires the result.
 */
#include "platform/framework/DownloadModule.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/base/Md5.h"
#include "platform/engine/Ref.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/events/DownloadFailureEventArgs.h"
#include "platform/framework/events/DownloadSuccessEventArgs.h"
#include "platform/framework/events/DownloadUpdateEventArgs.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace fw {

namespace {

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

void DownloadModule::Awake() {
    ModuleComponent::Awake();
    if (m_DownloadAgentCount < 1) {
        Log::Warning("Download agent count {0} is refused; 1 is used.", m_DownloadAgentCount);
        m_DownloadAgentCount = 1;
    }
    // Written as a negated compare so that NaN is refused too; infinity needs the second test.
    // Start converts these seconds to whole milliseconds, which neither would survive.
    if (!(m_Timeout > 0) || !std::isfinite(m_Timeout)) {
        Log::Warning("Download time-out {0} is not positive; 600 s is used.", m_Timeout);
        m_Timeout = 600.0;
    }
    if (!(m_IdleTimeout > 0) || !std::isfinite(m_IdleTimeout)) {
        Log::Warning("Download idle time-out {0} is not positive; 30 s is used.", m_IdleTimeout);
        m_IdleTimeout = 30.0;
    }
    // Made only after the count is corrected, since its size depends on it.
    m_Pool = std::make_shared<pnet::HttpClient::Pool>(m_DownloadAgentCount, static_cast<size_t>(m_DownloadAgentCount));
    AddStageHook(eng::Stage::Queue, TickOrder, [this] { Tick(); });
}

void DownloadModule::OnDestroy() {
    // Dropping the clients aborts them; their temporary files are left for the next run.
    m_Working.clear();
    m_Waiting.clear();
    m_Pool.reset();
    ModuleComponent::OnDestroy();
}

// Nothing is checked here: a bad address is answered by a failure event once the task is started,
// when the caller already holds the id. The first id is 1.
int DownloadModule::AddDownload(std::string downloadPath, std::string downloadUri, Check check, std::any userData) {
    Task task;
    task.serialId = ++m_Serial;
    task.path = std::move(downloadPath);
    task.uri = std::move(downloadUri);
    task.check = std::move(check);
    task.userData = std::move(userData);
    m_Waiting.push_back(std::move(task));
    return m_Serial;
}

void DownloadModule::Tick() {
    // However many chunks arrived since the last tick, each task fires one update with its latest
    // length. Adding a download from a listener touches only m_Waiting, not the map being walked.
    for (auto& [id, task] : m_Working) {
        if (!task.progressDue) continue;
        task.progressDue = false;
        FireUpdate(task, task.currentLength);
    }
    // A task that Start refuses takes no slot, so the loop goes on to the next one. With 4 agents
    // and 3 tasks working, one valid download is started.
    while (!m_Waiting.empty() && static_cast<int>(m_Working.size()) < m_DownloadAgentCount) {
        Task task = std::move(m_Waiting.front());
        m_Waiting.pop_front();
        Start(std::move(task));
    }
}

void DownloadModule::Start(Task task) {
    std::optional<pnet::Url> url = pnet::Url::Parse(task.uri);
    if (!url || (url->scheme != "http" && url->scheme != "https")) {
        FireFailure(task, base::Format("Download address '{0}' is invalid.", task.uri));
        return;
    }
    std::error_code ec;
    std::filesystem::path target(task.path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = TempPath(task.path);
    RemoveQuietly(temp);  // a leftover of an interrupted run

    pnet::HttpClient::Options options;
    // Rounded up so that a tiny positive time does not become zero: 0.0004 s is 0.4 ms and gives 1
    // ms.
    options.timeout = std::chrono::milliseconds(static_cast<int64_t>(std::ceil(m_Timeout * 1000.0)));
    options.idleTimeout = std::chrono::milliseconds(static_cast<int64_t>(std::ceil(m_IdleTimeout * 1000.0)));
    // A known length, 0 included, is also the most the server may send; without one the limit is
    // 2^40 bytes, 1 TiB.
    options.maxResponseBytes = task.check.length >= 0 ? static_cast<uint64_t>(task.check.length) : (1ull << 40);
    options.pool = m_Pool;
    // Hashing is asked for only when there is a checksum to compare.
    options.md5 = !task.check.md5.empty();
    task.http = pnet::HttpClient::Get(*url, options);
    if (!task.http) {
        FireFailure(task, base::Format("Download address '{0}' is invalid.", task.uri));
        return;
    }
    const int serialId = task.serialId;
    std::shared_ptr<pnet::HttpClient> http = task.http;
    // Entered before sending, because the callbacks and the failed-send path below look the task
    // up by its id. The client was copied out first, as the task is moved from here.
    m_Working.emplace(serialId, std::move(task));
    eng::Ref<DownloadModule> self(this);
    const bool sent = http->SendToFile(
        temp,
        [self, serialId](uint64_t received, int64_t) {
            DownloadModule* module = self.Get();
            if (!module) return;
            auto it = module->m_Working.find(serialId);
            if (it == module->m_Working.end()) return;
            // Only noted here; Tick turns it into an event.
            it->second.currentLength = static_cast<int64_t>(received);
            it->second.progressDue = true;
        },
        [self, serialId, client = http.get()](const pnet::HttpClient::Result& result) {
            DownloadModule* module = self.Get();
            if (!module) return;
            // A transfer can finish and still carry an error page, so the status must also lie in
            // 200 to 299.
            bool ok = result.state == pnet::HttpClient::State::Finished && result.status >= 200 && result.status < 300;
            std::string error = result.error;
            // A 404 without an error text is reported as "HTTP status 404."
            if (!ok && error.empty()) error = base::Format("HTTP status {0}.", result.status);
            module->Finish(serialId, ok, std::move(error), client->BodyMd5());
        });
    if (!sent) Finish(serialId, false, base::Format("Download '{0}' could not be started.", m_Working.at(serialId).uri), {});
}

std::string DownloadModule::Verify(const Task& task, const std::string& streamedMd5) {
    const std::string temp = TempPath(task.path);
    std::error_code ec;
    const auto size = std::filesystem::file_size(temp, ec);
    if (ec) return base::Format("Downloaded file '{0}' can not be read: {1}", temp, ec.message());
    // The size is compared first, as it costs no read of the content. An expected length of 0 is
    // checked too; only a negative one skips this.
    if (task.check.length >= 0 && static_cast<int64_t>(size) != task.check.length)
        return base::Format("Downloaded length {0} is not the expected {1}.", size, task.check.length);
    if (!task.check.md5.empty()) {
        // Uses the hash made while streaming and reads the file again only when there is none. The
        // compare below is exact, so the letter case of the expected MD5 counts.
        std::string md5 = streamedMd5.empty() ? base::Md5FileHex(temp) : streamedMd5;
        if (md5 != task.check.md5)
            return base::Format("Downloaded MD5 '{0}' is not the expected '{1}'.", md5, task.check.md5);
    }
    return {};
}

// Takes the task out of m_Working before anything is fired, so the slot is already free for the
// next Tick and a second call with the same id does nothing.
void DownloadModule::Finish(int serialId, bool ok, std::string error, const std::string& md5) {
    auto it = m_Working.find(serialId);
    if (it == m_Working.end()) return;
    Task task = std::move(it->second);
    m_Working.erase(it);
    const std::string temp = TempPath(task.path);
    // Verify gives "" for a good file, so from here on a non-empty error means failure; after a
    // failed transfer the caller's error stands.
    if (ok) error = Verify(task, md5);
    if (ok && error.empty()) {
        std::error_code ec;
        // The temporary lies beside its target, and the rename replaces a file already there.
        std::filesystem::rename(temp, task.path, ec);
        if (ec) error = base::Format("Can not move the download into '{0}': {1}", task.path, ec.message());
    }
    if (!ok || !error.empty()) {
        RemoveQuietly(temp);
        FireFailure(task, std::move(error));
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(task.path, ec);
    // Falls back to the last received count when the size can not be read.
    const int64_t length = ec ? task.currentLength : static_cast<int64_t>(size);
    // Progress always reaches the full length before the success, however fast the file came.
    if (task.reportedLength != length) FireUpdate(task, length);
    FireLength<DownloadSuccessEventArgs>(task, length);
}

// Works for the update and success records because both have these same five fields. The template
// can stay in this source file since it is used only here.
template <typename Args>
void DownloadModule::FireLength(const Task& task, int64_t length) {
    auto* e = RecordPool::Acquire<Args>();
    e->serialId = task.serialId;
    e->downloadPath = task.path;
    e->downloadUri = task.uri;
    e->currentLength = length;
    e->userData = task.userData;
    EventModule::FireOnBus(this, e);
}

void DownloadModule::FireUpdate(Task& task, int64_t length) {
    // Finish compares this with the final length. It starts at -1, so even an empty file, of
    // length 0, gets one update before its success.
    task.reportedLength = length;
    FireLength<DownloadUpdateEventArgs>(task, length);
}

void DownloadModule::FireFailure(const Task& task, std::string error) {
    std::optional<pnet::Url> url = pnet::Url::Parse(task.uri);
    // The log takes the address from ToLogString and falls back to the raw text when it does not
    // parse; the event carries the address as it was given.
    Log::Warning("Download {0} from '{1}' failed: {2}", task.serialId, url ? url->ToLogString() : task.uri, error);
    auto* e = RecordPool::Acquire<DownloadFailureEventArgs>();
    e->serialId = task.serialId;
    e->downloadPath = task.path;
    e->downloadUri = task.uri;
    e->errorMessage = std::move(error);
    e->userData = task.userData;
    EventModule::FireOnBus(this, e);
}

}  // namespace fw
