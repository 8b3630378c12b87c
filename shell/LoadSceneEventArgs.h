#pragma once
#include "platform/framework/events/EventArgs.h"

namespace GameMain::Runtime {

// Scripts ask to change to a scene through the loading procedure.
class LoadSceneEventArgs final : public fw::EventArgs<LoadSceneEventArgs, "GameMain.Runtime.LoadSceneEventArgs"> {
public:
    void Fill(int id) { gotoSceneId = id; }

    int gotoSceneId = 0;
};

}  // namespace GameMain::Runtime
