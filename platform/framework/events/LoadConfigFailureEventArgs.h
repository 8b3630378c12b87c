#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A configuration asset could not be read or parsed.
class LoadConfigFailureEventArgs final : public EventArgs<LoadConfigFailureEventArgs, "fw.LoadConfigFailureEventArgs"> {
public:
    std::string configAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
