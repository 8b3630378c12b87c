#pragma once

#include "platform/framework/events/GameEventArgs.h"

namespace GameMain::Runtime {

// The player confirmed the resource download.
class CheckVersionUpdateResConfirmEventArgs final : public fw::GameEventArgs {
public:
    static constexpr int EventId = fw::GameEventArgs::IdOf("GameMain.Runtime.CheckVersionUpdateResConfirmEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {}
};

}  // namespace GameMain::Runtime
