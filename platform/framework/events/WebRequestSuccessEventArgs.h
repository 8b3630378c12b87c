#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A web request answered with a 2xx status.
class WebRequestSuccessEventArgs final : public EventArgs<WebRequestSuccessEventArgs, "fw.WebRequestSuccessEventArgs"> {
public:
    int serialId = 0;
    std::string webRequestUri;
    std::string bytes;
    std::any userData;
};

}  // namespace fw
