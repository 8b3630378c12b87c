#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A form could not open: an unknown group, a template that does not load, or one without
// a form logic on its root.
class OpenUIFormFailureEventArgs final : public EventArgs<OpenUIFormFailureEventArgs, "fw.OpenUIFormFailureEventArgs"> {
public:
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    bool pauseCoveredUIForm = false;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
