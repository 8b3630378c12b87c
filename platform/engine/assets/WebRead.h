#pragma once
#include <memory>
#include <string>

#include "platform/engine/Task.h"

namespace pnet {
class HttpClient;
}

namespace eng {

// Reads a local file or fetches an http(s) address. A local read completes in the Queue stage of a
// later frame (Engine::SetLoadLatencyFrames); an http(s) one when its answer comes back
// through the main-thread queue. Local paths are absolute (or "file://") inside the content
// or read-write folder, or relative to the content folder; others are refused with an
// error. A status outside 2xx is an error, with the body kept.
class WebRead {
public:
    static std::shared_ptr<WebRead> Get(const std::string& pathOrUrl);
    ~WebRead();
    WebRead(const WebRead&) = delete;
    WebRead& operator=(const WebRead&) = delete;

    const std::string& Url() const { return m_Url; }
    bool IsDone() const { return m_Done; }
    // Empty on success.
    const std::string& Error() const { return m_Error; }
    const std::string& Bytes() const { return m_Bytes; }
    // The bytes as UTF-8 text, without a byte-order mark; bad bytes become U+FFFD.
    std::string Text() const;

private:
    explicit WebRead(std::string url) : m_Url(std::move(url)) {}
    void Finish(std::string bytes, std::string error);
    static void StartLocal(const std::shared_ptr<WebRead>& read);
    static void StartHttp(const std::shared_ptr<WebRead>& read);

    std::string m_Url;
    bool m_Done = false;
    std::string m_Error;
    std::string m_Bytes;
    std::shared_ptr<pnet::HttpClient> m_Http;
};

// For tasks: resumes in the Tasks stage once the read is done (a null read: the next frame).
WaitAwaiter WaitFor(std::shared_ptr<WebRead> read);

}  // namespace eng
