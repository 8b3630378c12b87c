#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// Bytes of a running download so far; merged, so at most one per download and frame.
class DownloadUpdateEventArgs final : public EventArgs<DownloadUpdateEventArgs, "fw.DownloadUpdateEventArgs"> {
public:
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    std::any userData;
};

}  // namespace fw
