#pragma once
#include <any>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/events/EventArgs.h"

namespace fw {

// A form is open: its logic has had OnOpen and its group has been refreshed.
class OpenUIFormSuccessEventArgs final : public EventArgs<OpenUIFormSuccessEventArgs, "fw.OpenUIFormSuccessEventArgs"> {
public:
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    bool pauseCoveredUIForm = false;
    // Real seconds from the request to the open.
    float duration = 0;
    eng::Ref<UIForm> uiForm;
    std::any userData;
};

}  // namespace fw
