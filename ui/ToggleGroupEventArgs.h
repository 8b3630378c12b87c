#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// A tab of an event-bus tab bar changed state: the bar's id, the tab's name and its new state.
class ToggleGroupEventArgs final
    : public fw::EventArgs<ToggleGroupEventArgs, "GameMain.Runtime.ToggleGroupEventArgs"> {
public:
    ToggleGroupEventArgs& Fill(int32_t uiId, std::string myname, bool ison) {
        UIId = uiId;
        MyName = std::move(myname);
        IsOn = ison;
        return *this;
    }

    int32_t UIId = 0;
    std::string MyName;
    bool IsOn = false;
};

}  // namespace GameMain::Runtime
