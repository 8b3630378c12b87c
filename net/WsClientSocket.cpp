/*
 * Builds the adapter around a new pnet::WebSocketClient, and passes on a null client as a null
 * socket.
 */
#include "net/WsClientSocket.h"

namespace Networks {

std::unique_ptr<IWsSocket> WsClientSocket::Create(const pnet::Url& url, Callbacks callbacks, const Options& options) {
    auto client = pnet::WebSocketClient::Create(url, std::move(callbacks), options);
    if (!client) return nullptr;
    return std::make_unique<WsClientSocket>(std::move(client));
}

}  // namespace Networks
