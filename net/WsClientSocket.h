/*
 * Puts pnet::WebSocketClient behind IWsSocket by forwarding each call unchanged, so that WsNetwork
 * can drive the real client and a test's fake alike.
 */
#pragma once
#include <memory>

#include "net/IWsSocket.h"

namespace Networks {

// The real socket: a pnet::WebSocketClient.
class WsClientSocket final : public IWsSocket {
public:
    static std::unique_ptr<IWsSocket> Create(const pnet::Url& url, Callbacks callbacks, const Options& options);
    // The client must not be null, since the methods use it unchecked; Create tests for that
    // first.
    explicit WsClientSocket(std::shared_ptr<pnet::WebSocketClient> client) : m_Client(std::move(client)) {}

    bool Open() override { return m_Client->Open(); }
    bool SendBinary(std::vector<uint8_t> bytes) override { return m_Client->SendBinary(std::move(bytes)); }
    bool Close(int code, std::string reason) override { return m_Client->Close(code, std::move(reason)); }
    void Abort() override { m_Client->Abort(); }
    int State() const override { return m_Client->State(); }
    int LatencyMs() const override { return m_Client->LatencyMs(); }

private:
    std::shared_ptr<pnet::WebSocketClient> m_Client;
};

}  // namespace Networks
