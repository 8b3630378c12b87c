#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Toggle.h"

namespace GameMain::Runtime {

// A toggle that shows its "on" child while on and its "off" child while off; the tabs of
// both kinds of tab bar are such toggles.
class LayerPairToggle : public eng::Toggle {
public:
    eng::Ref<eng::GameObject> onLayer;
    eng::Ref<eng::GameObject> offLayer;

protected:
    // Looks up the "on" and "off" children; a missing one stays empty.
    void FindLayers();
    // Shows the child of the current state and hides the other.
    void ShowLayers();
};

}  // namespace GameMain::Runtime
