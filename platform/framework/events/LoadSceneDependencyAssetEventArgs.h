#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// One asset that a loading scene refers to has been loaded (loadedCount of totalCount).
class LoadSceneDependencyAssetEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadSceneDependencyAssetEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        sceneAssetName.clear();
        dependencyAssetName.clear();
        loadedCount = 0;
        totalCount = 0;
        userData.reset();
    }

    std::string sceneAssetName;
    std::string dependencyAssetName;
    int loadedCount = 0;
    int totalCount = 0;
    std::any userData;
};

}  // namespace fw
