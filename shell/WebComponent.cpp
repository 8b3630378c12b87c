#include "shell/WebComponent.h"

#include <utility>

#include "platform/base/MainThreadQueue.h"
#include "platform/base/Md5.h"
#include "platform/engine/Ref.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "platform/net/Url.h"
#include "platform/net/WebSocketClient.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

// Calls the table's function `name` (fetched on first use and kept in `function`) with the
// arguments, protected: a script error is logged and goes no further.
template <typename... Args>
void CallScript(const luab::LuaTable& table, luab::LuaFunction& function, const char* name, const Args&... args) {
    luab::LuaState* state = table.State();
    if (!state) return;
    if (!function.IsValid()) {
        function = luab::LuaFunction(table.Get<luab::LuaRef>(name).value_or(luab::LuaRef()));
        if (!function.IsValid()) return;
    }
    lua_State* L = state->L();
    function.Push(L);
    (luab::Push(L, args), ...);
    luab::CallResult result = state->PCall(static_cast<int>(sizeof...(Args)), 0);
    if (!result.ok) LuaComponent::LogException(result.message, result.traceback);
}

template <typename Fn>
void PostToMain(Fn fn) {
    base::MainThreadQueue::Instance().Post(std::move(fn));
}

}  // namespace

void WebComponent::OnEnter() {
    LuaComponent* lua = GameEntry::Lua();
    luab::LuaState* state = lua ? lua->LuaState() : nullptr;
    if (!state || state->IsClosed()) {
        fw::Log::Error("Can not take the script table 'Web': the script state is not running.");
        return;
    }
    lua_State* L = state->L();
    // Raw read: a guarded global table must not raise here, outside any protected call.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "Web");
    lua_rawget(L, -2);
    webTable = luab::LuaTable(luab::LuaRef::FromStack(L, -1));
    lua_pop(L, 2);
    for (luab::LuaFunction* kept :
         {&onConnectedFunction, &onClosedFunction, &onErrorFunction, &onMessageFunction, &onBinaryFunction})
        kept->Reset();
    binaryTable.Reset();
    m_BinaryCount = 0;
    if (!webTable.IsValid()) {
        fw::Log::Warning("There is no script table 'Web'; the socket bridge calls no script.");
        return;
    }
    luab::LuaFunction initFunction;
    CallScript(webTable, initFunction, "Init");
}

void WebComponent::Connect(const std::string& url) {
    if (webSocket) return;
    std::optional<pnet::Url> address = pnet::Url::Parse(url);
    if (!address || (address->scheme != "ws" && address->scheme != "wss")) {
        fw::Log::Error("Can not connect to '{0}': not a ws or wss address.", url);
        return;
    }
    uint64_t id = ++m_SocketId;
    eng::Ref<WebComponent> self(this);
    pnet::WebSocketClient::Callbacks callbacks;
    callbacks.open = [self, id] {
        PostToMain([self, id] {
            if (WebComponent* web = self.Get()) web->OnOpen(id);
        });
    };
    callbacks.text = [self, id](std::string text) {
        PostToMain([self, id, text = std::move(text)] {
            if (WebComponent* web = self.Get()) web->OnMessage(id, text);
        });
    };
    callbacks.binary = [self, id](std::vector<uint8_t> bytes) {
        PostToMain([self, id, bytes = std::move(bytes)] {
            if (WebComponent* web = self.Get()) web->OnBinary(id, bytes);
        });
    };
    callbacks.closed = [self, id](int /*code*/, std::string reason) {
        PostToMain([self, id, reason = std::move(reason)] {
            if (WebComponent* web = self.Get()) web->OnClosed(id, reason);
        });
    };
    callbacks.error = [self, id](std::string reason) {
        PostToMain([self, id, reason = std::move(reason)] {
            if (WebComponent* web = self.Get()) web->OnError(id, reason);
        });
    };
    webSocket = pnet::WebSocketClient::Create(*address, std::move(callbacks));
    if (webSocket) webSocket->Open();
}

void WebComponent::Send(const std::string& msg) {
    if (webSocket && webSocket->State() == pnet::WebSocketClient::kOpen) webSocket->SendText(msg);
}

void WebComponent::Close() {
    if (!webSocket) return;
    const int state = webSocket->State();
    if (state == pnet::WebSocketClient::kConnecting || state == pnet::WebSocketClient::kUnknown) {
        // Not open yet, so there is no closing handshake to start: stop it from ever opening.
        Forget()->Abort();
        return;
    }
    webSocket->Close(1000, "Close!");
}

std::string WebComponent::Md5(std::string_view str) { return base::Md5Hex(str); }

void WebComponent::OnDestroy() {
    // Dropping the client aborts it: no callback comes after this.
    webSocket.reset();
    ModuleComponent::OnDestroy();
}

std::shared_ptr<pnet::WebSocketClient> WebComponent::Forget() { return std::exchange(webSocket, nullptr); }

void WebComponent::OnOpen(uint64_t socketId) {
    if (!IsCurrent(socketId)) return;
    CallScript(webTable, onConnectedFunction, "OnConnected");
    if (OnConnectHandle) OnConnectHandle(this, "Connect successfully");
}

void WebComponent::OnClosed(uint64_t socketId, const std::string& message) {
    if (!IsCurrent(socketId)) return;
    std::shared_ptr<pnet::WebSocketClient> closed = Forget();
    if (OnClosedHandle) OnClosedHandle(this, message);
    CallScript(webTable, onClosedFunction, "OnClosed");
}

void WebComponent::OnError(uint64_t socketId, const std::string& message) {
    if (!IsCurrent(socketId)) return;
    // Disposed at the end of this handler.
    std::shared_ptr<pnet::WebSocketClient> failed = Forget();
    if (OnErrorHandle) OnErrorHandle(this, message);
    CallScript(webTable, onErrorFunction, "OnError", message);
}

void WebComponent::OnMessage(uint64_t socketId, const std::string& text) {
    if (!IsCurrent(socketId)) return;
    CallScript(webTable, onMessageFunction, "OnMessage", text);
}

void WebComponent::OnBinary(uint64_t socketId, const std::vector<uint8_t>& bytes) {
    if (!IsCurrent(socketId)) return;
    luab::LuaState* state = webTable.State();
    if (!state) return;
    if (!binaryTable.IsValid()) {
        lua_State* L = state->L();
        lua_newtable(L);
        binaryTable = luab::LuaTable(luab::LuaRef::FromStack(L, -1));
        lua_pop(L, 1);
        m_BinaryCount = 0;
    }
    int count = static_cast<int>(bytes.size());
    for (int i = 0; i < count; ++i) binaryTable.Set(i + 1, static_cast<int>(bytes[static_cast<size_t>(i)]));
    // A shorter message clears the older tail, so that #t and ipairs see only this one.
    for (int i = count + 1; i <= m_BinaryCount; ++i) binaryTable.Set(i, nullptr);
    m_BinaryCount = count;
    CallScript(webTable, onBinaryFunction, "OnBinary", binaryTable, count);
}

}  // namespace GameMain::Runtime
