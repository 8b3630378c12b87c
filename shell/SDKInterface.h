#pragma once
#include <memory>
#include <string>

namespace GameMain::Runtime {

// The outgoing side of the native platform bridge. The variant is fixed by the build; the
// desktop player has SDKInterfaceDefault only.
class SDKInterface {
public:
    virtual ~SDKInterface() = default;
    virtual void SDKCall(const std::string& key, const std::string& data) = 0;
    virtual std::string SDKCallWithRet(const std::string& key, const std::string& data) = 0;

    // Made on first use; lives until the engine's statics are reset.
    static SDKInterface& Instance();

private:
    static std::unique_ptr<SDKInterface> _instance;
};

}  // namespace GameMain::Runtime
