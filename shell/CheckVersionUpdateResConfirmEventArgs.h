#pragma once

#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// The player confirmed the resource download.
class CheckVersionUpdateResConfirmEventArgs final
    : public fw::EventArgs<CheckVersionUpdateResConfirmEventArgs,
                           "GameMain.Runtime.CheckVersionUpdateResConfirmEventArgs"> {};

}  // namespace GameMain::Runtime
