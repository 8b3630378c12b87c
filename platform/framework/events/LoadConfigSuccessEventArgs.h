#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A configuration asset was read and parsed.
class LoadConfigSuccessEventArgs final : public EventArgs<LoadConfigSuccessEventArgs, "fw.LoadConfigSuccessEventArgs"> {
public:
    std::string configAssetName;
    float duration = 0;
    std::any userData;
};

}  // namespace fw
