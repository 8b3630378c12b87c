#pragma once
#include "platform/framework/events/GameEventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to change to two scenes at once.
class LoadMultiSceneEventArgs final : public fw::GameEventArgs {
public:
    static constexpr int EventId = fw::GameEventArgs::IdOf("GameMain.Runtime.LoadMultiSceneEventArgs");
    int Id() const override { return EventId; }
    void Fill(int id1, int id2) {
        gotoSceneId1 = id1;
        gotoSceneId2 = id2;
    }
    void Clear() override {
        gotoSceneId1 = 0;
        gotoSceneId2 = 0;
    }

    int gotoSceneId1 = 0;
    int gotoSceneId2 = 0;
};

}  // namespace GameMain::Runtime
