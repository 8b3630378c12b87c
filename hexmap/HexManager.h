#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "hexmap/HexNode.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

class Hexagon;

// The route finder: a breadth-first search over HexNode nodes, class-wide and main-thread
// only. Each map also keeps one on its base-tile layer, which knows the tiles by name.
class HexManager : public eng::ScriptComponent {
public:
    // Route from start to target, both included; empty when there is none or either is null.
    // The target need not be passable.
    static void searchRoute(HexNode* start, HexNode* target, std::vector<HexNode*>& route);
    static std::vector<HexNode*> searchRoute(HexNode* start, HexNode* target);

    // The path node component of the child object of that name, null when there is none
    // (or before the component first ran).
    Hexagon* GetHexByName(const std::string& name) const;

protected:
    // Takes in the children as they are when the component first runs; the first child of a
    // name wins.
    void Start() override;

private:
    std::unordered_map<std::string, eng::Ref<Hexagon>> name2Hex;
};

}  // namespace GameMain::Runtime
