#pragma once
#include "platform/framework/events/GameEventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to change to a scene without the loading procedure.
class LoadSingleSceneEventArgs final : public fw::GameEventArgs {
public:
    static constexpr int EventId = fw::GameEventArgs::IdOf("GameMain.Runtime.LoadSingleSceneEventArgs");
    int Id() const override { return EventId; }
    void Fill(int id) { gotoSceneId = id; }
    void Clear() override { gotoSceneId = 0; }

    int gotoSceneId = 0;
};

}  // namespace GameMain::Runtime
