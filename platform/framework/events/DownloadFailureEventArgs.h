#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A download failed: no answer, a status outside 2xx, a failed check or write. Its path keeps
// whatever was there before.
class DownloadFailureEventArgs final : public EventArgs<DownloadFailureEventArgs, "fw.DownloadFailureEventArgs"> {
public:
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
