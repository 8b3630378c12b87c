#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/ModuleComponent.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "shell/BridgeInfo.h"
#include "shell/VersionInfo.h"

namespace pnet {
class WebSocketClient;
}

namespace GameMain::Runtime {

// Holds the bridge and version descriptions that start-up fetched, and carries the older
// text and binary WebSocket bridge to the script table "Web". Socket callbacks come back to
// the main thread and reach the table's functions through protected calls; callbacks of any
// socket but the current one are dropped.
class WebComponent final : public fw::ModuleComponent {
public:
    using Handle = std::function<void(WebComponent* sender, const std::string& text)>;

    // Optional observers, called beside the script functions.
    Handle OnConnectHandle;
    Handle OnClosedHandle;
    Handle OnErrorHandle;
    // Optional packet observer; nothing calls it.
    std::function<void(const std::vector<uint8_t>& bytes)> ReceivePkgHandle;

    // Empty until start-up stores them (and for good in editor resource mode).
    std::optional<BridgeInfo> bridgeInfo;
    std::optional<GameMain::Runtime::VersionInfo> versionInfo;

    // Takes the global table "Web" and calls its "Init" once.
    void OnEnter();
    void OnLeave() { Close(); }

    // Ignored while a connection exists, even one still opening.
    void Connect(const std::string& url);
    // One text frame; dropped unless the connection is open.
    void Send(const std::string& msg);
    // Close code 1000, reason "Close!"; a connection still opening is aborted and forgotten
    // (no script hears of it again); nothing without a connection.
    void Close();
    bool IsConnected() const { return webSocket != nullptr; }

    // RFC 1321 over the text's UTF-8 bytes, 32 lowercase hexadecimal digits.
    static std::string Md5(std::string_view str);

protected:
    void OnDestroy() override;

private:
    void OnOpen(uint64_t socketId);
    void OnClosed(uint64_t socketId, const std::string& message);
    void OnError(uint64_t socketId, const std::string& message);
    void OnMessage(uint64_t socketId, const std::string& text);
    void OnBinary(uint64_t socketId, const std::vector<uint8_t>& bytes);
    bool IsCurrent(uint64_t socketId) const { return webSocket && socketId == m_SocketId; }
    // Drops the current connection before anyone is told, so that a handler may reconnect.
    std::shared_ptr<pnet::WebSocketClient> Forget();

    std::shared_ptr<pnet::WebSocketClient> webSocket;
    uint64_t m_SocketId = 0;
    luab::LuaTable webTable;
    luab::LuaFunction onConnectedFunction;
    luab::LuaFunction onClosedFunction;
    luab::LuaFunction onErrorFunction;
    luab::LuaFunction onMessageFunction;
    luab::LuaFunction onBinaryFunction;
    luab::LuaTable binaryTable;
    // Bytes the table holds, so that a shorter message can clear the older tail.
    int m_BinaryCount = 0;
};

}  // namespace GameMain::Runtime
