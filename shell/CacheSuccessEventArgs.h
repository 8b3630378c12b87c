#pragma once
#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// The game configuration file has been read (GameEntry.Cache.GameConfig holds its text).
class CacheSuccessEventArgs final
    : public fw::EventArgs<CacheSuccessEventArgs, "GameMain.Runtime.CacheSuccessEventArgs"> {};

}  // namespace GameMain::Runtime
