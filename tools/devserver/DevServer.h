#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace GameMain::Tools {

// A development update server: serves a folder read-only over HTTP on 127.0.0.1, one
// thread per connection, which alone touches that connection's socket; a connection serves
// requests until the client asks to close it (HTTP/1.1 keep-alive) or a fault ends it. "/bridge.json" answers with the bridge description given (every
// "{origin}" in it replaced by "http://127.0.0.1:<port>"), or by default with Hotfix
// "{origin}" and VideoHotfix "{origin}/Video/". Paths that are unsafe after decoding, or
// not files under the folder, are refused.
class DevServer {
public:
    struct Options {
        std::string root;
        uint16_t port = 0;  // 0: any free port
        std::string bridgeText;
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // False, with `error`, when the port can not be bound.
    bool Start(std::string& error);
    void Stop();
    uint16_t Port() const { return m_Port; }
    std::string Origin() const;

    // Fault for tests: the next `times` answers (all when negative) for this request path
    // announce the file's full length but close after `bytes` of body. Negative bytes
    // remove the fault.
    void CutAfter(const std::string& path, int64_t bytes, int times = -1);
    // The same, but after `bytes` the connection stays open and silent until the client
    // leaves or the server stops (a stalled server). CutAfter with negative bytes removes it.
    void StallAfter(const std::string& path, int64_t bytes, int times = -1);
    // Request paths in arrival order.
    std::vector<std::string> Requests() const;

    struct Impl;

private:
    void SetCut(const std::string& path, int64_t bytes, int times, bool stall);

    std::shared_ptr<Impl> m_Impl;
    uint16_t m_Port = 0;
};

}  // namespace GameMain::Tools
