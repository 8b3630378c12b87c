#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A scene was unloaded.
class UnloadSceneSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.UnloadSceneSuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        userData.reset();
    }

    std::string sceneAssetName;
    std::any userData;
};

}  // namespace fw
