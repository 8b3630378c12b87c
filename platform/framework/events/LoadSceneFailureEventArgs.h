#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A scene could not be loaded.
class LoadSceneFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadSceneFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string sceneAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
