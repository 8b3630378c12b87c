#pragma once
#include "platform/framework/events/GameEventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to go back to the login scene.
class LoadReloginSceneEventArgs final : public fw::GameEventArgs {
public:
    static constexpr int EventId = fw::GameEventArgs::IdOf("GameMain.Runtime.LoadReloginSceneEventArgs");
    int Id() const override { return EventId; }
    void Fill(int id) { gotoSceneId = id; }
    void Clear() override { gotoSceneId = 0; }

    int gotoSceneId = 0;
};

}  // namespace GameMain::Runtime
