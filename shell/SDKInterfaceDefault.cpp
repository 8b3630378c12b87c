/*
 * Both calls write two log lines, the key and then the payload's size; only "SDK_EXIT" does more,
 * sending a reply to the receiver within the same call.
 */
#include "shell/SDKInterfaceDefault.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "shell/SDKCallback.h"

namespace GameMain::Runtime {

namespace {
std::string DataLine(const char* what, const std::string& data) {
    return base::Format("{0} data : ({1} bytes)", what, data.size());
}
}  // namespace

void SDKInterfaceDefault::SDKCall(const std::string& key, const std::string& data) {
    eng::EngineLog::Info("SDKCall key : " + key);
    eng::EngineLog::Info(DataLine("SDKCall", data));
    // Parsed like a platform message, so the callback gets the key "SDK_SHOW_LOCAL_EXIT" and the
    // data "{}".
    if (key == "SDK_EXIT") SDKCallback::Instance()->SDKCallMessage("SDK_SHOW_LOCAL_EXIT~{}");
}

std::string SDKInterfaceDefault::SDKCallWithRet(const std::string& key, const std::string& data) {
    eng::EngineLog::Info("SDKCallWithRet key : " + key);
    eng::EngineLog::Info(DataLine("SDKCallWithRet", data));
    return {};
}

}  // namespace GameMain::Runtime
