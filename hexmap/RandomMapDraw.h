#pragma once
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapDrawList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// Offers the map's drawing to scripts that hold this component instead of the map.
class RandomMapDraw : public eng::ScriptComponent {
public:
    // The RandomMap on the same object, taken when the component wakes unless already set.
    eng::Ref<RandomMap> map;

    // The map's DrawMap; nothing (logged) without a map.
    void DrawMap(base::Vector2 playerCurPos, const RandomMapDrawList& list);

protected:
    void Awake() override;
};

}  // namespace GameMain::Runtime
