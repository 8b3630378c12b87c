#pragma once
#include <climits>
#include <vector>

#include "hexmap/Hexagon.h"

namespace GameMain::Runtime {

// Breadth-first route finder over Hexagon nodes. Class-wide and main-thread only, like the
// walking code that shares it.
class HexManager {
public:
    // Route from start to target, both included; empty when there is none or either is null.
    // The target need not be passable. Routes longer than maxCells are reported as none (the
    // search stops early; shorter routes are found exactly as without the bound).
    static void searchRoute(Hexagon* start, Hexagon* target, std::vector<Hexagon*>& route, int maxCells = INT_MAX);
    static std::vector<Hexagon*> searchRoute(Hexagon* start, Hexagon* target);
    // The routes searchRoute would give from start to each of the targets, from one expansion:
    // lengths[i] is the cell count of the route to targets[i] (0 for none within maxCells), and
    // Trace writes it, valid until the next search. Targets must differ from start.
    static void searchRoutes(Hexagon* start, const std::vector<Hexagon*>& targets, std::vector<int>& lengths, int maxCells);
    static void Trace(Hexagon* target, int length, std::vector<Hexagon*>& route);
    // Number of cells of the route, 0 when there is none.
    static int RouteCount(Hexagon* start, Hexagon* target, int maxCells = INT_MAX);
};

}  // namespace GameMain::Runtime
