#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace gmtest {

// HTTP and WebSocket server on 127.0.0.1 (port 0) with its own thread, plain or TLS. For TLS
// it makes a CA and a server certificate at start; trust CaFile() to reach it. It stops in
// its destructor, dropping whatever is still connected.
class LoopbackServer {
public:
    struct Options {
        bool tls = false;
        // Names the server certificate is issued for (DNS names or IP addresses).
        std::vector<std::string> certHosts{"127.0.0.1", "localhost"};
    };
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool chunked = false;   // the body in three chunks
        bool echoQuery = false;  // the body is the request's raw query string
        int delayMs = 0;         // timer before the answer
        enum class Drop { None, BeforeResponse, MidBody } drop = Drop::None;
    };
    // Echo answers each message with the same kind; the text "close <code> <reason>" makes it
    // close the connection with that code, "drop" makes it cut TCP. Silent never sends.
    // ReportPings answers each ping (after its pong) with the text "ping".
    enum class WsMode { Echo, Silent, ReportPings };

    LoopbackServer();
    explicit LoopbackServer(Options options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Unknown paths answer 404 "not found".
    void Route(std::string path, Response response);
    void WebSocketRoute(std::string path, WsMode mode);

    uint16_t Port() const { return m_Port; }
    // "http(s)://127.0.0.1:<port><pathAndQuery>" and the ws twin.
    std::string HttpUrl(std::string_view pathAndQuery) const;
    std::string WsUrl(std::string_view pathAndQuery) const;
    // PEM of the CA (TLS only), removed by the destructor.
    const std::string& CaFile() const { return m_CaFile; }
    // Request targets in arrival order.
    std::vector<std::string> Targets() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
    Options m_Options;
    uint16_t m_Port = 0;
    std::string m_CaFile;
    std::thread m_Thread;
};

}  // namespace gmtest
