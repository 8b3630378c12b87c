#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// Bytes of one resource's download so far.
class ResourceUpdateChangedEventArgs final
    : public EventArgs<ResourceUpdateChangedEventArgs, "fw.ResourceUpdateChangedEventArgs"> {
public:
    std::string name;
    std::string downloadUri;
    std::string downloadPath;
    int64_t currentLength = 0;
    int64_t zipLength = 0;
};

}  // namespace fw
