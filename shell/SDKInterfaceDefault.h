#pragma once
#include <string>

#include "shell/SDKInterface.h"

namespace GameMain::Runtime {

// The desktop bridge: logs each call (the key and the data's size only, since payloads may
// carry login tokens) and answers "SDK_EXIT" with "SDK_SHOW_LOCAL_EXIT~{}" to the receiver.
class SDKInterfaceDefault final : public SDKInterface {
public:
    void SDKCall(const std::string& key, const std::string& data) override;
    std::string SDKCallWithRet(const std::string& key, const std::string& data) override;
};

}  // namespace GameMain::Runtime
