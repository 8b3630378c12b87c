#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Url.h"
#include "platform/net/WebSocketClient.h"

namespace Networks {

// One WebSocket connection as WsNetwork uses it; tests put a fake behind it. Callbacks may
// run on any thread. After Abort returns no callback runs any more, and destroying the
// socket aborts it.
class IWsSocket {
public:
    using Callbacks = pnet::WebSocketClient::Callbacks;
    using Options = pnet::WebSocketClient::Options;
    // Makes the socket of one connect; null when the address cannot be served.
    using Factory = std::function<std::unique_ptr<IWsSocket>(const pnet::Url&, Callbacks, const Options&)>;

    virtual ~IWsSocket() = default;
    virtual bool Open() = 0;
    // One binary frame; false unless open.
    virtual bool SendBinary(std::vector<uint8_t> bytes) = 0;
    virtual bool Close(int code, std::string reason) = 0;
    virtual void Abort() = 0;
    // The package's codes: Connecting 0, Open 1, Closing 2, Closed 3, Unknown 4.
    virtual int State() const = 0;
    virtual int LatencyMs() const = 0;
};

}  // namespace Networks
