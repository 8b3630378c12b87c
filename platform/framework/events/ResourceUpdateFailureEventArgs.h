#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// One attempt at a resource failed; it is tried again while retryCount is below
// totalRetryCount. The previous file, if any, stays in place.
class ResourceUpdateFailureEventArgs final
    : public EventArgs<ResourceUpdateFailureEventArgs, "fw.ResourceUpdateFailureEventArgs"> {
public:
    std::string name;
    std::string downloadUri;
    std::string errorMessage;
    int retryCount = 0;
    int totalRetryCount = 0;
};

}  // namespace fw
