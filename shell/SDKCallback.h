#pragma once
#include <functional>
#include <mutex>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// The incoming side of the native platform bridge, on the persistent object "SDK_CALLBACK".
// The platform posts "SDKCallMessage" with "key~data"; everything after the first "~" is the
// data. The kept receiver also turns the back (escape) key into "SDK_EXIT". Scripts cannot
// reach it; the player sets the callback.
class SDKCallback final : public eng::ScriptComponent {
public:
    static constexpr const char* CALLBACK_NAME = "SDK_CALLBACK";
    using Callback = std::function<void(const std::string& key, const std::string& data)>;

    // The kept receiver: the first that woke, else the scene's "SDK_CALLBACK" object's, else
    // one made on a new persistent object of that name.
    static SDKCallback* Instance();

    void SDKCallMessage(const std::string& param);
    void SDKCallResult(const std::string& key, const std::string& data);

    Callback callbackFunc;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnMessage(const std::string& method, const std::string& text) override;

private:
    static void Keep(SDKCallback* receiver);

    static eng::Ref<SDKCallback> _instance;
    static std::recursive_mutex _lock;
};

}  // namespace GameMain::Runtime
