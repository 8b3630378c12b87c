#pragma once
#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to change to two scenes at once.
class LoadMultiSceneEventArgs final
    : public fw::EventArgs<LoadMultiSceneEventArgs, "GameMain.Runtime.LoadMultiSceneEventArgs"> {
public:
    void Fill(int id1, int id2) {
        gotoSceneId1 = id1;
        gotoSceneId2 = id2;
    }

    int gotoSceneId1 = 0;
    int gotoSceneId2 = 0;
};

}  // namespace GameMain::Runtime
