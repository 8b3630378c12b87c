#pragma once
#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to go back to the login scene.
class LoadReloginSceneEventArgs final
    : public fw::EventArgs<LoadReloginSceneEventArgs, "GameMain.Runtime.LoadReloginSceneEventArgs"> {
public:
    void Fill(int id) { gotoSceneId = id; }

    int gotoSceneId = 0;
};

}  // namespace GameMain::Runtime
