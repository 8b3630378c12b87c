#pragma once
#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to change to a scene without the loading procedure.
class LoadSingleSceneEventArgs final
    : public fw::EventArgs<LoadSingleSceneEventArgs, "GameMain.Runtime.LoadSingleSceneEventArgs"> {
public:
    void Fill(int id) { gotoSceneId = id; }

    int gotoSceneId = 0;
};

}  // namespace GameMain::Runtime
