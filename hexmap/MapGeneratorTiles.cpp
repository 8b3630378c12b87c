// Step seven, draw types and tile codes: reads the keys, blocks and connections; leaves every
// cell's draw type, key id and tile codes in the map, and the blocked-cell groups (BanDic).
#include "hexmap/MapGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace GameMain::Runtime {

// The order is fixed: the blocked cells are collected by the draw type set first, and
// RefreshBanCode needs the groups that CreateBanBlock leaves in BanDic.
void MapGenerator::StepSeventh() {
    RefreshDrawType();
    CreateBanBlock();
    RefreshPassCode();
    RefreshBanCode();
}

// Removes the drawn id from the caller's list, so one entry is used at most once and the list
// shrinks for good. An empty list gives 0 and draws no random number.
int MapGenerator::TakeId(std::vector<int32_t>& ids) {
    if (ids.empty()) return 0;
    auto pos = static_cast<size_t>(GetRandom(0, static_cast<int>(ids.size())));
    int id = ids[pos];
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(pos));
    return id;
}

// Later writes override earlier ones: passable cells, then blocked cells, then keys. The blocked
// pass must run before the key loop, because that loop closes the pass flag of the cells it
// handles and they would otherwise turn into BAN.
void MapGenerator::RefreshDrawType() {
    const int pass = ToInt(RandomMapDrawType::PASS);
    for (const auto& block : BlockDic) {
        for (int c : block.gridIndexList) m_Map->Cell(c).drawType = pass;
    }
    for (const auto& layer : BlockPathDic) {
        for (const auto& path : layer) {
            for (int i = 1; i + 1 < path.count; ++i) m_Map->Cell(path.cells[static_cast<size_t>(i)]).drawType = pass;
        }
    }
    for (int c : PassExt) m_Map->Cell(c).drawType = pass;
    for (int c = 0; c < m_Map->CellCount(); ++c) {
        if (!IsPass(c)) m_Map->Cell(c).drawType = ToInt(RandomMapDrawType::BAN);
    }
    for (const auto& [kind, cells] : KeyDic) {
        for (int c : cells) {
            RandomMapGrid& grid = m_Map->Cell(c);
            switch (kind) {
                // This continues the cell loop, not just the switch, so the born cell keeps its
                // draw type and its pass flag stays untouched.
                case RandomMapKeyType::BORN: continue;
                case RandomMapKeyType::MONSTER:
                    grid.drawType = ToInt(RandomMapDrawType::MONSTER);
                    grid.mapKeyID = TakeId(monsterIds);
                    break;
                case RandomMapKeyType::BOSS:
                    grid.drawType = ToInt(RandomMapDrawType::BOSS);
                    grid.mapKeyID = TakeId(bossIds);
                    break;
                case RandomMapKeyType::EVENT:
                    grid.drawType = ToInt(RandomMapDrawType::EVENT);
                    grid.mapKeyID = TakeId(eventIds);
                    break;
                case RandomMapKeyType::BOX:
                    grid.drawType = ToInt(RandomMapDrawType::BOX);
                    grid.mapKeyID = m_Active->BOX_ID;
                    break;
                case RandomMapKeyType::SPECIAL:
                    grid.drawType = ToInt(RandomMapDrawType::SPECIAL);
                    grid.mapKeyID = m_Active->SPECIAL_ID;
                    break;
                case RandomMapKeyType::ELITE:
                    grid.drawType = ToInt(RandomMapDrawType::ELITE);
                    grid.mapKeyID = TakeId(eliteIds);
                    break;
                case RandomMapKeyType::WATER: grid.drawType = ToInt(RandomMapDrawType::WATER); break;
                case RandomMapKeyType::SHOP:
                    grid.drawType = ToInt(RandomMapDrawType::SHOP);
                    grid.mapKeyID = TakeId(shopIds);
                    break;
            }
            SetPass(c, false);
        }
    }
    // Fog is set on the whole map first; doing this after the CloseFog calls would set showFog
    // again around the root block.
    for (int c = 0; c < m_Map->CellCount(); ++c) m_Map->Cell(c).showFog = 1;
    for (const auto& block : BlockDic) {
        if (block.blockType != RandomMapBlockType::TREE_ROOT) continue;
        for (int c : block.gridIndexList) {
            m_Map->Cell(c).CloseFog();
            for (int n : Neighbours(c)) m_Map->Cell(n).CloseFog();
        }
    }
}

// Takes one connected group out of the pool, starting at its first cell, and adds whole rings
// until a ring brings nothing new. The pool must not be empty. From 4, 5 and 9 in row 0 it returns
// 4 and 5 and leaves 9. The first cell stays at the front, where CreateBanBlock reads it as the
// key.
std::vector<int> MapGenerator::GrowGroup(std::vector<int>& pool) {
    std::vector<int> group{pool.front()};
    pool.erase(pool.begin());
    std::vector<int> ring;
    while (true) {
        GetRoundIndexByIndexList(group, ring);
        bool added = false;
        for (int c : ring) {
            auto it = std::find(pool.begin(), pool.end(), c);
            if (it == pool.end()) continue;
            pool.erase(it);
            group.push_back(c);
            added = true;
        }
        if (!added) break;
    }
    return group;
}

// Removes the cells of each shape from list, so shapes never overlap, even across calls that share
// the list. For x = 3, y = 2, RHOMBOID1 wants cells 25, 26, 14 and 15, while RHOMBOID2 wants 25,
// 26, 15 and 16. The anchor cell always comes first in a shape, and RefreshBanCode relies on that
// for its sprite.
std::vector<RandomMapBanBlockTogather> MapGenerator::FindShapes(std::vector<int>& list, TogatherType type) const {
    // Even rows touch x and x + 1 in the row below, odd rows x - 1 and x, hence the two cases.
    auto lowerLeft = [](int x, int y) { return y % 2 == 0 ? std::pair{x, y - 1} : std::pair{x - 1, y - 1}; };
    auto lowerRight = [](int x, int y) { return y % 2 == 0 ? std::pair{x + 1, y - 1} : std::pair{x, y - 1}; };
    std::vector<RandomMapBanBlockTogather> shapes;
    std::vector<std::pair<int, int>> want;
    bool found = true;
    while (found) {
        found = false;
        for (size_t i = 0; i < list.size() && !found; ++i) {
            const int x = list[i] % GRID_X_NUM;
            const int y = list[i] / GRID_X_NUM;
            const std::pair<int, int> p{x, y};
            const std::pair<int, int> r{x + 1, y};
            switch (type) {
                case TogatherType::RHOMBOID1: want = {p, r, lowerLeft(x, y), lowerRight(x, y)}; break;
                case TogatherType::RHOMBOID2: want = {p, r, lowerRight(x, y), lowerRight(x + 1, y)}; break;
                case TogatherType::TRIANGLE1: want = {p, lowerLeft(x, y), lowerRight(x, y)}; break;
                case TogatherType::TRIANGLE2: want = {p, r, lowerRight(x, y)}; break;
            }
            RandomMapBanBlockTogather shape{type, {}};
            bool all = true;
            for (auto [cx, cy] : want) {
                // The range test has to precede Cell: with x = 10, the right neighbour would have
                // x = 11 and wrap into the next row.
                if (cx < 0 || cy < 0 || cx >= GRID_X_NUM || cy >= GRID_Z_NUM || !InList(list, Cell(cx, cy))) {
                    all = false;
                    break;
                }
                shape.list.push_back(Cell(cx, cy));
            }
            if (!all) continue;
            for (int c : shape.list) list.erase(std::find(list.begin(), list.end(), c));
            shapes.push_back(std::move(shape));
            // The search starts again from the first cell, since the erasures have shifted the
            // positions.
            found = true;
        }
    }
    return shapes;
}

// Splits the blocked cells into connected components, makes each either one BOARD group or several
// layer groups, and then cuts the groups into shapes. TempBanDic holds the components, BanDic the
// groups used for tiling.
void MapGenerator::CreateBanBlock() {
    const int ban = ToInt(RandomMapDrawType::BAN);
    std::vector<int> pool;
    // The scan runs from the highest row down, left to right. This order decides the first cell,
    // and so the key, of each component.
    for (int y = GRID_Z_NUM - 1; y >= 0; --y) {
        for (int x = 0; x < GRID_X_NUM; ++x) {
            if (m_Map->Cell(Cell(x, y)).drawType == ban) pool.push_back(Cell(x, y));
        }
    }
    while (!pool.empty()) {
        RandomMapBanBlock component;
        component.gridIndexList = GrowGroup(pool);
        int key = component.gridIndexList.front();
        TempBanDic.emplace_back(key, std::move(component));
    }

    // The blocks no longer change: look each cell's block up once.
    std::array<int, CELL_NUM> blockOf;
    for (int c = 0; c < CELL_NUM; ++c) blockOf[static_cast<size_t>(c)] = GetBlockIndexByGridIndex(c);
    auto blockTypeOf = [&](int cell) -> std::optional<RandomMapBlockType> {
        int b = blockOf[static_cast<size_t>(cell)];
        if (b < 0) return std::nullopt;
        return Block(b).blockType;
    };
    auto newGroup = [&](RandomMapBanBlockType type, std::vector<int> cells) {
        RandomMapBanBlock group;
        group.banType = type;
        group.gridIndexList = std::move(cells);
        // The key is read before the group is moved into BanDic, and cells must hold at least one
        // entry.
        int key = group.gridIndexList.front();
        BanDic.emplace_back(key, std::move(group));
    };

    for (auto& [key, component] : TempBanDic) {
        for (int c : component.gridIndexList) {
            for (int n : Neighbours(c)) {
                int b = blockOf[static_cast<size_t>(n)];
                if (b >= 0 && !InList(component.connect, b)) component.connect.push_back(b);
            }
        }
        // connect lists each touching block once. A component that touches two blocks or fewer
        // stays whole as BOARD, and one that touches three goes on to be split by layer.
        if (component.connect.size() <= 2) {
            component.banType = RandomMapBanBlockType::BOARD;
            newGroup(RandomMapBanBlockType::BOARD, component.gridIndexList);
        }
    }

    // Layer of each blocked cell once it is placed in a layer list: 1 to 3, 0 for none yet.
    std::vector<int> layerOf(CELL_NUM, 0);
    // The pointers stay valid because TempBanDic no longer grows after its components have been
    // collected.
    std::vector<std::pair<RandomMapBanBlock*, int>> setAside;
    for (auto& [key, component] : TempBanDic) {
        if (component.banType == RandomMapBanBlockType::BOARD) continue;
        for (int c : component.gridIndexList) {
            bool third = false, second = false, first = false;
            for (int n : Neighbours(c)) {
                auto type = blockTypeOf(n);
                if (!type) continue;
                third |= *type == RandomMapBlockType::THIRD_LAYER_CHILD;
                second |= *type == RandomMapBlockType::SECOND_LAYER_CHILD;
                first |= *type == RandomMapBlockType::FIRST_LAYER_CHILD;
            }
            // The deepest layer wins: a cell beside both a first-layer and a third-layer block
            // goes to the third. Cells that touch none of the three layers wait until all the
            // others have theirs.
            if (third) {
                component.thirdLayerIndexList.push_back(c);
                layerOf[static_cast<size_t>(c)] = 3;
            } else if (second) {
                component.secondLayerIndexList.push_back(c);
                layerOf[static_cast<size_t>(c)] = 2;
            } else if (first) {
                component.firstLayerIndexList.push_back(c);
                layerOf[static_cast<size_t>(c)] = 1;
            } else {
                setAside.emplace_back(&component, c);
            }
        }
    }
    // A waiting cell joins the layer most common among its neighbours. Ties go to the lower layer:
    // counts of 2, 2, 1 give layer 1, counts of 0, 1, 1 give layer 2, and no placed neighbour at
    // all gives layer 1. The result is stored at once, so it counts for the waiting cells after
    // it.
    for (auto [component, c] : setAside) {
        int count[4] = {0, 0, 0, 0};
        for (int n : Neighbours(c)) ++count[layerOf[static_cast<size_t>(n)]];
        int layer = count[1] >= count[2] && count[1] >= count[3] ? 1 : (count[2] >= count[3] ? 2 : 3);
        (layer == 1 ? component->firstLayerIndexList : layer == 2 ? component->secondLayerIndexList : component->thirdLayerIndexList)
            .push_back(c);
        layerOf[static_cast<size_t>(c)] = layer;
    }

    // The cells of one layer need not touch each other, so each list is cut into connected pieces.
    // GrowGroup empties the lists in doing so.
    for (auto& [key, component] : TempBanDic) {
        if (component.banType == RandomMapBanBlockType::BOARD) continue;
        while (!component.firstLayerIndexList.empty()) component.firstLayer.push_back(GrowGroup(component.firstLayerIndexList));
        while (!component.secondLayerIndexList.empty()) component.secondLayer.push_back(GrowGroup(component.secondLayerIndexList));
        while (!component.thirdLayerIndexList.empty()) component.thirdLayer.push_back(GrowGroup(component.thirdLayerIndexList));
    }
    // RefreshBanCode serves the first uncoded group of a type in BanDic order, so the order of
    // insertion here decides which code a group receives.
    for (auto& [key, component] : TempBanDic) {
        if (component.banType == RandomMapBanBlockType::BOARD) continue;
        for (auto& piece : component.firstLayer) newGroup(RandomMapBanBlockType::FIRST_LAYER, piece);
        for (auto& piece : component.secondLayer) newGroup(RandomMapBanBlockType::SECOND_LAYER, piece);
        for (auto& piece : component.thirdLayer) newGroup(RandomMapBanBlockType::THIRD_LAYER, piece);
    }

    // The four shape types draw on one copy of the cells. Rhomboids come first, as triangles would
    // otherwise use up cells that they need. gridIndexList itself stays complete.
    for (auto& [key, group] : BanDic) {
        std::vector<int> free = group.gridIndexList;
        for (TogatherType type : {TogatherType::RHOMBOID1, TogatherType::RHOMBOID2, TogatherType::TRIANGLE1, TogatherType::TRIANGLE2}) {
            for (auto& shape : FindShapes(free, type)) group.together.push_back(std::move(shape));
        }
    }
}

// Setting loadCode marks the cell as done, which keeps it out of the uncoded lists that later
// modes build.
void MapGenerator::Tile(int cell, int sprite) {
    RandomMapGrid& grid = m_Map->Cell(cell);
    grid.loadCode = true;
    grid.sprite = sprite;
}

// Mode 2 tiles all the given cells, mode 1 a random share in tenths, rounded up: 7 cells with
// modeArg 3 give 2.1 and so 3 tiles. A modeArg above 10 asks for more cells than there are, and
// GetRandomList then returns none. Other modes do nothing here.
void MapGenerator::CodeCells(const std::vector<int>& uncoded, const RandomMapDrawCodeMode& mode) {
    if (mode.mode == 2) {
        for (int c : uncoded) Tile(c, mode.sprite);
        return;
    }
    if (mode.mode != 1 || uncoded.empty()) return;
    const int n = static_cast<int>(uncoded.size());
    // Float32 on purpose: the count must match the one the scripts' data was tuned against.
    const float share = static_cast<float>(mode.modeArg) / 10.0f;
    const float scaled = static_cast<float>(n) * share;
    const int k = static_cast<int>(std::ceil(scaled));
    for (int pos : GetRandomList(0, n, k)) Tile(uncoded[static_cast<size_t>(pos)], mode.sprite);
}

// Each code serves one block, the first of its layer not yet coded, so two codes for the same
// layer go to two blocks. A code that finds no block left is skipped.
void MapGenerator::RefreshPassCode() {
    std::vector<int> uncoded;
    for (const auto& code : m_Active->CodeList) {
        if (code.pass != 1) continue;
        RandomMapBlock* target = nullptr;
        for (auto& block : BlockDic) {
            if (static_cast<int>(block.blockType) == code.layer && !block.loadCode) {
                target = &block;
                break;
            }
        }
        if (target == nullptr) continue;
        target->loadCode = true;
        for (const auto& mode : code.modeList) {
            // Rebuilding the list for each mode lets modes build on each other: if mode 1 tiles 3
            // of 7 cells, a following mode 2 fills the other 4.
            uncoded.clear();
            for (int c : target->gridIndexList) {
                if (!m_Map->Cell(c).loadCode) uncoded.push_back(c);
            }
            CodeCells(uncoded, mode);
        }
    }
}

// Hands out codes to blocked groups as RefreshPassCode does to blocks, with three more modes that
// grow a line, grow a patch or use the shapes found earlier.
void MapGenerator::RefreshBanCode() {
    std::vector<int> u;
    std::vector<int> taken;
    std::vector<int> ring;
    for (const auto& code : m_Active->CodeList) {
        if (code.pass != 2) continue;
        RandomMapBanBlock* target = nullptr;
        for (auto& [key, group] : BanDic) {
            if (static_cast<int>(group.banType) == code.layer && !group.loadCode) {
                target = &group;
                break;
            }
        }
        if (target == nullptr) continue;
        target->loadCode = true;
        for (const auto& mode : code.modeList) {
            u.clear();
            for (int c : target->gridIndexList) {
                if (!m_Map->Cell(c).loadCode) u.push_back(c);
            }
            // The random starts below index into u and need at least one cell.
            if (u.empty()) continue;
            // Moves a cell from u to taken. The cell must be in u, and it is passed by value
            // because the erase shifts the elements of u.
            auto take = [&](int c) {
                u.erase(std::find(u.begin(), u.end(), c));
                taken.push_back(c);
            };
            taken.clear();
            switch (mode.mode) {
                case 1:
                case 2: CodeCells(u, mode); break;
                case 3:
                    // Grows a line of up to modeArg cells: the first round picks a random start,
                    // and each later one extends the line from its last cell.
                    for (int round = 0; round < mode.modeArg; ++round) {
                        if (taken.empty()) {
                            take(u[static_cast<size_t>(GetRandom(0, static_cast<int>(u.size())))]);
                            continue;
                        }
                        // The ring covers the line without its last cell. Refusing cells in that
                        // ring keeps the line from bending back against itself. At a dead end the
                        // remaining rounds add nothing, so the line may end up shorter than
                        // modeArg.
                        std::vector<int> body(taken.begin(), taken.end() - 1);
                        GetRoundIndexByIndexList(body, ring);
                        for (int n : Neighbours(taken.back())) {
                            if (InList(u, n) && (taken.size() == 1 || !InList(ring, n))) {
                                take(n);
                                break;
                            }
                        }
                    }
                    for (int c : taken) Tile(c, mode.sprite);
                    break;
                case 4:
                    take(u[static_cast<size_t>(GetRandom(0, static_cast<int>(u.size())))]);
                    // Each round adds the whole ring of uncoded cells around the patch: modeArg 0
                    // leaves one cell, and 1 gives at most 7. The ring is computed before cells
                    // are taken, so a round grows by one step only.
                    for (int round = 0; round < mode.modeArg; ++round) {
                        GetRoundIndexByIndexList(taken, ring);
                        for (int c : ring) {
                            if (InList(u, c)) take(c);
                        }
                    }
                    for (int c : taken) Tile(c, mode.sprite);
                    break;
                case 5:
                    for (const auto& shape : target->together) {
                        if (static_cast<int>(shape.type) != mode.modeArg) continue;
                        // All cells of the shape are marked as done, but only the anchor gets the
                        // sprite, so one sprite stands for the whole shape.
                        for (int c : shape.list) m_Map->Cell(c).loadCode = true;
                        m_Map->Cell(shape.list.front()).sprite = mode.sprite;
                    }
                    break;
                default: break;
            }
        }
    }
}

}  // namespace GameMain::Runtime
