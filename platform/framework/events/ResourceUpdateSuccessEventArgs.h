#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// One resource was downloaded, checked and moved into the read-write folder.
class ResourceUpdateSuccessEventArgs final
    : public EventArgs<ResourceUpdateSuccessEventArgs, "fw.ResourceUpdateSuccessEventArgs"> {
public:
    std::string name;
    std::string downloadUri;
    std::string downloadPath;
    int64_t length = 0;
    int64_t zipLength = 0;
};

}  // namespace fw
