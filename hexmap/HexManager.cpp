/*
 * Finds shortest routes over the node graph and looks up child tiles by name. A search expands
 * nodes in order of discovery and leaves a father link on each node it reaches; the route is then
 * read back from target to start and reversed. The open list and search counter are shared by all
 * searches, so one must finish before the next begins. Separately, Start fills the table that
 * GetHexByName reads.
 */
#include "hexmap/HexManager.h"

#include "hexmap/Hexagon.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace GameMain::Runtime {

namespace {
// Nodes found and not yet expanded, in order of discovery; reused across searches.
std::vector<HexNode*> s_OpenList;
// Raising this number makes the marks of earlier searches stale at once, so no node has to be
// reset.
uint32_t s_Search = 0;
}  // namespace

void HexManager::searchRoute(HexNode* start, HexNode* target, std::vector<HexNode*>& route) {
    route.clear();
    if (start == nullptr || target == nullptr) return;
    uint32_t mark = ++s_Search;
    if (mark == 0) mark = ++s_Search;  // 0 means "never seen"
    s_OpenList.clear();
    s_OpenList.push_back(start);
    start->m_OpenMark = mark;
    size_t head = 0;
    bool found = false;
    HexNode* current = start;
    while (true) {
        ++head;  // current leaves the open list (always its first node)
        current->m_CloseMark = mark;
        found = false;
        for (HexNode* n : current->neighbors) {
            if (n == nullptr) continue;
            // Tested before passFlag, so that an impassable target still gets its father link and
            // ends the search.
            if (n == target) {
                target->father = current;
                found = true;
            }
            if (n->m_CloseMark == mark || !n->passFlag) continue;
            if (n->m_OpenMark == mark) continue;
            n->m_OpenMark = mark;
            // Both values are only stored here; the queue order alone decides which node is
            // expanded next.
            n->hValue = n->computeHValue(*target);
            n->gValue = current->gValue + 1;
            n->father = current;
            s_OpenList.push_back(n);
        }
        // Must come before the read at head, which would run past the end; found keeps its value
        // if the last node reached the target.
        if (head == s_OpenList.size()) break;
        current = s_OpenList[head];
        if (found) break;
    }
    s_OpenList.clear();
    if (!found) return;
    for (HexNode* node = target;; node = node->father) {
        route.push_back(node);
        if (node == start) break;
    }
    for (size_t i = 0, j = route.size() - 1; i < j; ++i, --j) std::swap(route[i], route[j]);
}

std::vector<HexNode*> HexManager::searchRoute(HexNode* start, HexNode* target) {
    std::vector<HexNode*> route;
    searchRoute(start, target, route);
    return route;
}

void HexManager::Start() {
    for (eng::Transform* child : GetTransform()->Children()) {
        auto* hex = child->GetGameObject()->GetComponent<Hexagon>();
        if (hex != nullptr) name2Hex.emplace(child->GetGameObject()->Name(), hex);
    }
}

Hexagon* HexManager::GetHexByName(const std::string& name) const {
    auto it = name2Hex.find(name);
    return it == name2Hex.end() ? nullptr : it->second.Get();
}

}  // namespace GameMain::Runtime
