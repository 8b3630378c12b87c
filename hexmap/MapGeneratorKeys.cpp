// Step six, key content: reads the tree cells and the configuration's counts; leaves the born
// cell, boss, box, special, events, monsters, elites and water in KeyDic.
#include "hexmap/MapGenerator.h"

#include <string>
#include <vector>

namespace GameMain::Runtime {

// KeyDic keeps kinds in the order of their first cell. RefreshDrawType walks it in that order
// while drawing random ids, so the order of the calls here affects which ids a seed gives.
void MapGenerator::AddKey(RandomMapKeyType kind, int cell) {
    for (auto& [k, cells] : KeyDic) {
        if (k == kind) {
            cells.push_back(cell);
            return;
        }
    }
    KeyDic.emplace_back(kind, std::vector<int>{cell});
}

bool MapGenerator::IsExistKeyGrid(int cell) const {
    for (const auto& entry : KeyDic) {
        if (InList(entry.second, cell)) return true;
    }
    return false;
}

// Lists the tree cells that hold no key yet, root first and then layer by layer. Callers pick by
// random position, so a changed order changes the generated map.
std::vector<int> MapGenerator::GetLeftKeyList() const {
    std::vector<int> list;
    if (TreeRoot >= 0 && !IsExistKeyGrid(TreeRoot)) list.push_back(TreeRoot);
    for (const auto* layer : {&TreeLayer1, &TreeLayer2, &TreeLayer3, &TreeLayer4}) {
        for (int c : *layer) {
            if (!IsExistKeyGrid(c)) list.push_back(c);
        }
    }
    return list;
}

std::vector<int> MapGenerator::GetLeftExtList() const {
    std::vector<int> list;
    for (const auto& block : BlockDic) {
        for (int c : block.gridExtIndexList) {
            if (!IsExistKeyGrid(c)) list.push_back(c);
        }
    }
    return list;
}

// Elites may stand only beside blocks of the second and third child layers, and not at blocks
// whose index is in excluded.
std::vector<int> MapGenerator::GetEliteExtList(const std::vector<int>& excluded) const {
    std::vector<int> list;
    for (const auto& block : BlockDic) {
        if (block.blockType != RandomMapBlockType::SECOND_LAYER_CHILD && block.blockType != RandomMapBlockType::THIRD_LAYER_CHILD)
            continue;
        if (InList(excluded, block.blockIndex)) continue;
        for (int c : block.gridExtIndexList) {
            if (!IsExistKeyGrid(c)) list.push_back(c);
        }
    }
    return list;
}

// The order of the parts matters: each takes cells that the later ones then find occupied. The
// root goes first, so neither events nor monsters can land on it.
void MapGenerator::StepSixth() {
    AddKey(RandomMapKeyType::BORN, TreeRoot);

    if (TreeLayer4.size() >= 2) {
        int d0 = GetGridDis(TreeLayer4[0], TreeRoot);
        int d1 = GetGridDis(TreeLayer4[1], TreeRoot);
        // The farther of the first two cells gets the boss. On a tie, say 6 and 6, the second cell
        // gets it. An unreachable cell has distance 0 and so loses to a reachable one.
        if (d0 > d1) {
            AddKey(RandomMapKeyType::BOSS, TreeLayer4[0]);
            AddKey(RandomMapKeyType::BOX, TreeLayer4[1]);
        } else {
            AddKey(RandomMapKeyType::BOX, TreeLayer4[0]);
            AddKey(RandomMapKeyType::BOSS, TreeLayer4[1]);
        }
    } else {
        Log(base::LogLevel::Warning, "[CreateBossAndBox] >> fewer than two far cells; no boss and box");
    }

    if (!TreeLayer3.empty()) {
        // Starting from the first cell gives a result even when no cell has a route and all
        // distances are 0. Ties keep the earlier cell.
        int special = TreeLayer3[0];
        int max = 0;
        for (int c : TreeLayer3) {
            int d = GetGridDis(c, TreeRoot);
            if (d > max) {
                max = d;
                special = c;
            }
        }
        AddKey(RandomMapKeyType::SPECIAL, special);
    } else {
        Log(base::LogLevel::Warning, "[CreateSpecial] >> no layer-3 cell; no special cell");
    }

    // GetRandom excludes its upper bound, hence the + 1 that makes the configured maximum
    // possible.
    const int events = GetRandom(m_Active->EVENT_MIN_NUM, m_Active->EVENT_MAX_NUM + 1);
    for (int i = 0; i < events; ++i) {
        // The list is rebuilt each round because the last pick now holds a key. With 5 events and
        // 3 free cells, the warning reports 2 more.
        auto free = GetLeftKeyList();
        if (free.empty()) {
            Log(base::LogLevel::Warning, "[CreateEvent] >> no free tree cell for " + std::to_string(events - i) + " more events");
            break;
        }
        AddKey(RandomMapKeyType::EVENT, free[static_cast<size_t>(GetRandom(0, static_cast<int>(free.size())))]);
    }
    // Monsters fill the tree cells that remain, so this must follow the other tree content. The
    // loop ends because each pass occupies at least one listed cell.
    for (auto free = GetLeftKeyList(); !free.empty(); free = GetLeftKeyList())
        AddKey(RandomMapKeyType::MONSTER, free[static_cast<size_t>(GetRandom(0, static_cast<int>(free.size())))]);

    int boss = -1;
    for (const auto& [kind, cells] : KeyDic) {
        if (kind == RandomMapKeyType::BOSS) boss = cells.front();
    }
    if (boss >= 0) {
        // The search starts from cells without a key and gives -1 when none has a route to the
        // boss.
        int water = GetIndexListToIndexMinDis(GetLeftExtList(), boss);
        if (water >= 0)
            AddKey(RandomMapKeyType::WATER, water);
        else
            Log(base::LogLevel::Warning, "[CreateWaterForBoss] >> no reachable free cell; no water");
    }

    std::vector<int> elites;
    std::vector<int> excluded;
    const int eliteCount = GetRandom(m_Active->ELITE_MIN_NUM, m_Active->ELITE_MAX_NUM + 1);
    for (int i = 0; i < eliteCount; ++i) {
        auto candidates = GetEliteExtList(excluded);
        if (candidates.empty()) {
            Log(base::LogLevel::Warning, "[CreateElite] >> no free cell for " + std::to_string(eliteCount - i) + " more elites");
            break;
        }
        int cell = candidates[static_cast<size_t>(GetRandom(0, static_cast<int>(candidates.size())))];
        // Recording the picked cell's block index removes that block from the next candidate list,
        // which spreads the elites over different blocks.
        excluded.push_back(GetBlockIndexByGridIndex(cell));
        elites.push_back(cell);
        AddKey(RandomMapKeyType::ELITE, cell);
    }

    if (elites.empty()) {
        Log(base::LogLevel::Warning, "[CreateWaterForElite] >> no elite; no water");
        // Leaving here skips nothing else, as the water for an elite is the last part of the step.
        return;
    }
    int elite = elites[static_cast<size_t>(GetRandom(0, static_cast<int>(elites.size())))];
    int water = GetIndexListToIndexMinDis(GetLeftExtList(), elite);
    if (water >= 0)
        AddKey(RandomMapKeyType::WATER, water);
    else
        Log(base::LogLevel::Warning, "[CreateWaterForElite] >> no reachable free cell; no water");
}

}  // namespace GameMain::Runtime
