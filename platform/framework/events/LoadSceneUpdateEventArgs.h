#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A scene load is under way; progress from 0 to 1.
class LoadSceneUpdateEventArgs final : public EventArgs<LoadSceneUpdateEventArgs, "fw.LoadSceneUpdateEventArgs"> {
public:
    std::string sceneAssetName;
    float progress = 0;
    std::any userData;
};

}  // namespace fw
