#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A scene load is under way; progress from 0 to 1.
class LoadSceneUpdateEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadSceneUpdateEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        progress = 0;
        userData.reset();
    }

    std::string sceneAssetName;
    float progress = 0;
    std::any userData;
};

}  // namespace fw
