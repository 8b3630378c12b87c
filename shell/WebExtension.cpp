/*
 * Forwards script calls to the WebComponent that GameEntry holds, looked up anew on each call. The
 * two readers answer quietly when the component or its bridge description is missing, while
 * Connect and Send go through Web, which logs an error, and then do nothing.
 */
#include "shell/WebExtension.h"

#include "platform/framework/Log.h"
#include "shell/GameEntry.h"
#include "shell/WebComponent.h"

namespace GameMain::Runtime {

namespace {

WebComponent* Web(const char* operation) {
    WebComponent* web = GameEntry::Web();
    if (!web) fw::Log::Error("WebExtension.{0}: there is no web component.", operation);
    return web;
}

}  // namespace

std::optional<std::string> WebExtension::GetServerListUrl() {
    WebComponent* web = GameEntry::Web();
    if (!web || !web->bridgeInfo) return std::nullopt;
    return web->bridgeInfo->GetServerList();
}

bool WebExtension::IsAppStoreCheck() {
    WebComponent* web = GameEntry::Web();
    return web && web->bridgeInfo && web->bridgeInfo->IsAppStoreCheck();
}

void WebExtension::Connect(const std::string& url) {
    if (WebComponent* web = Web("Connect")) web->Connect(url);
}

void WebExtension::Send(const std::string& msg) {
    if (WebComponent* web = Web("Send")) web->Send(msg);
}

// Static on both sides, so it works without a web component.
std::string WebExtension::Md5(std::string_view str) { return WebComponent::Md5(str); }

}  // namespace GameMain::Runtime
