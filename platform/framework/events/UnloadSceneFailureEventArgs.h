#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A scene could not be unloaded (it was not loaded).
class UnloadSceneFailureEventArgs final
    : public EventArgs<UnloadSceneFailureEventArgs, "fw.UnloadSceneFailureEventArgs"> {
public:
    std::string sceneAssetName;
    std::any userData;
};

}  // namespace fw
