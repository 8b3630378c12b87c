#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A scene could not be unloaded (it was not loaded).
class UnloadSceneFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.UnloadSceneFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        userData.reset();
    }

    std::string sceneAssetName;
    std::any userData;
};

}  // namespace fw
