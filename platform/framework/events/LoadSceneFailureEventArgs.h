#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A scene could not be loaded.
class LoadSceneFailureEventArgs final : public EventArgs<LoadSceneFailureEventArgs, "fw.LoadSceneFailureEventArgs"> {
public:
    std::string sceneAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
