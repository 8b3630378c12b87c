#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A download finished, passed its checks and was moved to its path.
class DownloadSuccessEventArgs final : public EventArgs<DownloadSuccessEventArgs, "fw.DownloadSuccessEventArgs"> {
public:
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    std::any userData;
};

}  // namespace fw
