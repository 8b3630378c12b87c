/*
 * Reads a local file or an HTTP address into a WebRead that callers poll or await. Get picks the
 * route by the address's prefix; either route ends in Finish, which stores the result and marks
 * the read done. Local files are read from the engine's load schedule, HTTP results arrive in the
 * request's callback. Both hold the read weakly, so the caller must keep it alive to get a result.
 */
#include "platform/engine/assets/WebRead.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/base/Utf8.h"
#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace eng {

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsHttp(std::string_view url) { return StartsWith(url, "http://") || StartsWith(url, "https://"); }

// The file a local address names, or nullopt when it lies outside the allowed folders.
std::optional<std::string> LocalFile(std::string_view address) {
    if (StartsWith(address, "file://")) address.remove_prefix(7);
    if (address.empty() || address.front() != '/')
        return base::IsSafeRelativePath(address) ? std::optional(App::ContentRoot() + "/" + std::string(address))
                                                 : std::nullopt;
    for (const std::string& root : {App::ContentRoot(), App::ReadWritePath()}) {
        // The added slash stops the root /data/app from matching /data/application/x.
        if (root.empty() || !StartsWith(address, root + "/")) continue;
        std::string_view rest = address.substr(root.size() + 1);
        if (base::IsSafeRelativePath(rest)) return root + "/" + std::string(rest);
    }
    return std::nullopt;
}
}  // namespace

std::shared_ptr<WebRead> WebRead::Get(const std::string& pathOrUrl) {
    std::shared_ptr<WebRead> read(new WebRead(pathOrUrl));
    if (IsHttp(pathOrUrl)) StartHttp(read);
    else StartLocal(read);
    return read;
}

WebRead::~WebRead() = default;

std::string WebRead::Text() const {
    std::string_view bytes = m_Bytes;
    // Only the returned text drops the byte order mark; m_Bytes keeps it.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return base::Utf8Sanitize(bytes);
}

// For HTTP this runs inside the request's own callback, so the bytes and the error come in by
// value and do not depend on the request released at the end.
void WebRead::Finish(std::string bytes, std::string error) {
    m_Done = true;
    m_Bytes = std::move(bytes);
    m_Error = std::move(error);
    m_Http.reset();
}

void WebRead::StartLocal(const std::shared_ptr<WebRead>& read) {
    EngineState* state = EngineState::Current();
    if (!state) {
        EngineLog::Error(base::Format("WebRead '{0}': no engine is running", read->m_Url));
        read->Finish({}, "no engine is running");
        return;
    }
    // The address is checked now, but the file is opened only when the scheduled load runs.
    std::optional<std::string> file = LocalFile(read->m_Url);
    if (!file)
        EngineLog::Error(base::Format("WebRead '{0}' refused: not a safe path inside the content or read-write folder",
                                      read->m_Url));
    // A refused read also completes later, so that callers see one behaviour.
    state->Loads().Schedule([weak = std::weak_ptr<WebRead>(read), file] {
        std::shared_ptr<WebRead> self = weak.lock();
        if (!self) return;
        if (!file) {
            self->Finish({}, "unsafe path");
            return;
        }
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            self->Finish({}, base::Format("Cannot read '{0}'", self->m_Url));
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        self->Finish(std::move(bytes).str(), {});
    });
}

void WebRead::StartHttp(const std::shared_ptr<WebRead>& read) {
    std::optional<pnet::Url> url = pnet::Url::Parse(read->m_Url);
    if (url) read->m_Http = pnet::HttpClient::Get(*url);
    if (!read->m_Http) {
        EngineLog::Error(base::Format("WebRead '{0}': not a valid address", read->m_Url));
        // Completes later when an engine can schedule it and at once otherwise, so the read does
        // not stay pending.
        if (EngineState* state = EngineState::Current())
            state->Loads().Schedule([weak = std::weak_ptr<WebRead>(read)] {
                if (auto self = weak.lock()) self->Finish({}, "invalid address");
            });
        else read->Finish({}, "invalid address");
        return;
    }
    // Destroying the read destroys the request, which delivers nothing afterwards.
    read->m_Http->Send([weak = std::weak_ptr<WebRead>(read)](const pnet::HttpClient::Result& result) {
        // A strong capture would form a cycle, since the read owns the request and the request
        // holds this callback.
        std::shared_ptr<WebRead> self = weak.lock();
        if (!self) return;
        std::string error;
        if (result.state != pnet::HttpClient::State::Finished) error = result.error.empty() ? "request failed" : result.error;
        else if (result.status < 200 || result.status > 299) error = base::Format("HTTP status {0}", result.status);
        // The body is kept with an error too: a 404 page leaves both its bytes and "HTTP status
        // 404".
        self->Finish(result.body, std::move(error));
    });
}

// A null read counts as done, and the captured pointer keeps the read alive during the wait.
WaitAwaiter WaitFor(std::shared_ptr<WebRead> read) {
    return WaitUntil([read = std::move(read)] { return !read || read->IsDone(); });
}

}  // namespace eng
