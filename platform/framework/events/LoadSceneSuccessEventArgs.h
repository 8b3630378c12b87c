#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A scene finished loading; duration in real seconds since the request.
class LoadSceneSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadSceneSuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        duration = 0;
        userData.reset();
    }

    std::string sceneAssetName;
    float duration = 0;
    std::any userData;
};

}  // namespace fw
