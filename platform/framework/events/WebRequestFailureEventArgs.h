#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A web request failed: no answer, a status outside 2xx, or a time-out.
class WebRequestFailureEventArgs final : public EventArgs<WebRequestFailureEventArgs, "fw.WebRequestFailureEventArgs"> {
public:
    int serialId = 0;
    std::string webRequestUri;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
