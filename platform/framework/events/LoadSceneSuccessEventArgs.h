#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A scene finished loading; duration in real seconds since the request.
class LoadSceneSuccessEventArgs final : public EventArgs<LoadSceneSuccessEventArgs, "fw.LoadSceneSuccessEventArgs"> {
public:
    std::string sceneAssetName;
    float duration = 0;
    std::any userData;
};

}  // namespace fw
