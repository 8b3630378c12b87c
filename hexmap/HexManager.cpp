#include "hexmap/HexManager.h"

namespace GameMain::Runtime {

namespace {
// Nodes found and not yet expanded, in order of discovery; reused across searches.
std::vector<Hexagon*> s_OpenList;
uint32_t s_Search = 0;
}  // namespace

void HexManager::searchRoute(Hexagon* start, Hexagon* target, std::vector<Hexagon*>& route, int maxCells) {
    route.clear();
    if (start == nullptr || target == nullptr) return;
    uint32_t mark = ++s_Search;
    if (mark == 0) mark = ++s_Search;  // 0 means "never seen"
    // Depth of the node being expanded may not exceed this for the route to fit in maxCells.
    const int maxDepth = maxCells - 2;
    s_OpenList.clear();
    s_OpenList.push_back(start);
    start->m_OpenMark = mark;
    start->m_Depth = 0;
    size_t head = 0;
    bool found = false;
    Hexagon* current = start;
    while (true) {
        ++head;  // current leaves the open list (always its first node)
        current->m_CloseMark = mark;
        if (current->m_Depth > maxDepth) {
            found = false;
            break;
        }
        found = false;
        for (Hexagon* n : current->neighbors) {
            if (n == nullptr) continue;
            if (n == target) {
                target->father = current;
                found = true;
            }
            if (n->m_CloseMark == mark || !n->passFlag) continue;
            if (n->m_OpenMark == mark) continue;
            n->m_OpenMark = mark;
            n->hValue = n->computeHValue(*target);
            n->gValue = current->gValue + 1;
            n->father = current;
            n->m_Depth = current->m_Depth + 1;
            s_OpenList.push_back(n);
        }
        if (head == s_OpenList.size()) break;
        current = s_OpenList[head];
        if (found) break;
    }
    s_OpenList.clear();
    if (!found) return;
    for (Hexagon* node = target;; node = node->father) {
        route.push_back(node);
        if (node == start) break;
    }
    for (size_t i = 0, j = route.size() - 1; i < j; ++i, --j) std::swap(route[i], route[j]);
}

void HexManager::searchRoutes(Hexagon* start, const std::vector<Hexagon*>& targets, std::vector<int>& lengths, int maxCells) {
    lengths.assign(targets.size(), 0);
    uint32_t mark = ++s_Search;
    if (mark == 0) mark = ++s_Search;
    const int maxDepth = maxCells - 2;
    size_t left = targets.size();
    s_OpenList.clear();
    s_OpenList.push_back(start);
    start->m_OpenMark = mark;
    start->m_Depth = 0;
    // The expansion order is the single search's; each target's route ends where that search
    // would stop for it: at the first expanded node that has it as a neighbour, its father.
    // hValue is left alone: it names one target, and nothing reads it.
    for (size_t head = 0; head < s_OpenList.size() && left > 0; ++head) {
        Hexagon* current = s_OpenList[head];
        current->m_CloseMark = mark;
        if (current->m_Depth > maxDepth) break;
        for (Hexagon* n : current->neighbors) {
            if (n == nullptr) continue;
            for (size_t t = 0; t < targets.size(); ++t) {
                if (targets[t] == n && lengths[t] == 0) {
                    lengths[t] = current->m_Depth + 2;
                    n->father = current;
                    --left;
                }
            }
            if (n->m_CloseMark == mark || !n->passFlag || n->m_OpenMark == mark) continue;
            n->m_OpenMark = mark;
            n->gValue = current->gValue + 1;
            n->father = current;
            n->m_Depth = current->m_Depth + 1;
            s_OpenList.push_back(n);
        }
    }
    s_OpenList.clear();
}

void HexManager::Trace(Hexagon* target, int length, std::vector<Hexagon*>& route) {
    route.assign(static_cast<size_t>(length), nullptr);
    Hexagon* node = target;
    for (int i = length - 1; i >= 0; --i, node = node->father) route[static_cast<size_t>(i)] = node;
}

std::vector<Hexagon*> HexManager::searchRoute(Hexagon* start, Hexagon* target) {
    std::vector<Hexagon*> route;
    searchRoute(start, target, route);
    return route;
}

int HexManager::RouteCount(Hexagon* start, Hexagon* target, int maxCells) {
    static std::vector<Hexagon*> route;
    searchRoute(start, target, route, maxCells);
    return static_cast<int>(route.size());
}

}  // namespace GameMain::Runtime
