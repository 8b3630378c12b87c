/*
 * Declares the pooled bus event for an unloaded scene; its base supplies the id and Clear.
 */
#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A scene was unloaded.
class UnloadSceneSuccessEventArgs final
    : public EventArgs<UnloadSceneSuccessEventArgs, "fw.UnloadSceneSuccessEventArgs"> {
public:
    std::string sceneAssetName;
    std::any userData;
};

}  // namespace fw
