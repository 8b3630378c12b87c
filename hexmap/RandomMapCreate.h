#pragma once
#include "hexmap/RandomMap.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// Offers map generation to scripts that hold this component instead of the map: its
// CreateMap is the map's (the script binding forwards it).
class RandomMapCreate : public eng::ScriptComponent {
public:
    // The RandomMap on the same object, taken when the component wakes unless already set.
    eng::Ref<RandomMap> map;

protected:
    void Awake() override;
};

}  // namespace GameMain::Runtime
