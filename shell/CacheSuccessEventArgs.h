#pragma once
#include "platform/framework/events/GameEventArgs.h"

namespace GameMain::Runtime {

// The game configuration file has been read (GameEntry.Cache.GameConfig holds its text).
class CacheSuccessEventArgs final : public fw::GameEventArgs {
public:
    static constexpr int EventId = fw::GameEventArgs::IdOf("GameMain.Runtime.CacheSuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {}
};

}  // namespace GameMain::Runtime
