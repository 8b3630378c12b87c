#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// One asset that a loading scene refers to has been loaded (loadedCount of totalCount).
class LoadSceneDependencyAssetEventArgs final
    : public EventArgs<LoadSceneDependencyAssetEventArgs, "fw.LoadSceneDependencyAssetEventArgs"> {
public:
    std::string sceneAssetName;
    std::string dependencyAssetName;
    int loadedCount = 0;
    int totalCount = 0;
    std::any userData;
};

}  // namespace fw
