#pragma once
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// Stretches a form's rectangle 100 units beyond its anchors at the top and the bottom on the
// two phone models with a notch that need it ("iPhone10,3", "iPhone10,6"); elsewhere it
// changes nothing. The form base calls Recover each time the form opens or resumes.
class AdaptRecover final : public eng::ScriptComponent {
public:
    void Recover();
    static void RegisterType();
};

}  // namespace GameMain::Runtime
