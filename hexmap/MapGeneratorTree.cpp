// Step five, tree cells and growth: reads the block tree; leaves the map's cells PASS or BAN,
// the tree cells (TreeRoot, TreeLayer1 to 4), the blocks' types and the cells they grew by (PassExt).
#include "hexmap/MapGenerator.h"

#include <vector>

namespace GameMain::Runtime {

// The order matters. CreateTree sets TreeRoot, from which the three later steps measure distances;
// RefreshMapBlock sets the block types that the last two steps test; TryPassExt comes last because
// it must know every tree cell to keep its growth away from them.
void MapGenerator::StepFifth() {
    RefreshMapGrid();
    CreateTree();
    RefreshMapBlock();
    SecondLayerBlockToTreeLayer3();
    TryPassExt();
}

// Closes the whole grid before reopening block and path cells, so a cell opened by an earlier step
// that belongs to neither ends up closed.
void MapGenerator::RefreshMapGrid() {
    for (int c = 0; c < m_Map->CellCount(); ++c) {
        m_Map->Cell(c).mediaType = RandomMapMediaType::BAN;
        SetPass(c, false);
    }
    auto open = [&](int c) {
        m_Map->Cell(c).mediaType = RandomMapMediaType::PASS;
        SetPass(c, true);
    };
    for (const auto& block : BlockDic) {
        for (int c : block.gridIndexList) open(c);
    }
    for (int c : BlockPath) open(c);
}

void MapGenerator::CreateTree() {
    std::vector<int>* layers[] = {&TreeLayer1, &TreeLayer2, &TreeLayer3};
    for (size_t l = 0; l < BlockPathDic.size(); ++l) {
        // The upper bound of GetRandom is exclusive, so the tree cell is an inner cell of the
        // path: with count 5 it is index 1, 2 or 3, not the ends at 0 and 4. BlockPathDic may hold
        // at most three layers, one for each entry of layers.
        for (const auto& path : BlockPathDic[l]) layers[l]->push_back(path.cells[static_cast<size_t>(GetRandom(1, path.count - 1))]);
    }
    std::vector<int> near;
    for (int c : TreeLayer1) near.insert(near.end(), Neighbours(c).begin(), Neighbours(c).end());
    const auto& root = Block(RootLayerBlock).gridIndexList;
    TreeRoot = -1;
    // The loop does not stop at a match, so the last root cell that borders no first-layer tree
    // cell wins.
    for (int c : root) {
        if (!InList(near, c)) TreeRoot = c;
    }
    // Reached when every root cell borders a first-layer tree cell. Only then is a number drawn
    // here, which shifts the draws that follow.
    if (TreeRoot < 0) TreeRoot = root[static_cast<size_t>(GetRandom(0, static_cast<int>(root.size())))];
    for (int b : ThirdLayerBlock) TreeLayer4.push_back(GetIndexListToIndexMaxDis(Block(b).gridIndexList, TreeRoot));
}

bool MapGenerator::IsExistTree(int cell) const {
    return cell == TreeRoot || InList(TreeLayer1, cell) || InList(TreeLayer2, cell) || InList(TreeLayer3, cell) ||
           InList(TreeLayer4, cell);
}

// Types the two blocks at the ends of each path and shares the path's inner cells between them,
// split at the tree cell on the path.
void MapGenerator::RefreshMapBlock() {
    static constexpr RandomMapBlockType kTypes[3][2] = {
        {RandomMapBlockType::TREE_ROOT, RandomMapBlockType::FIRST_LAYER_CHILD},
        {RandomMapBlockType::FIRST_LAYER_CHILD, RandomMapBlockType::SECOND_LAYER_CHILD},
        {RandomMapBlockType::SECOND_LAYER_CHILD, RandomMapBlockType::THIRD_LAYER_CHILD},
    };
    for (size_t l = 0; l < BlockPathDic.size(); ++l) {
        for (const auto& path : BlockPathDic[l]) {
            RandomMapBlock& s = Block(path.startOwner);
            RandomMapBlock& e = Block(path.endOwner);
            s.blockType = kTypes[l][0];
            e.blockType = kTypes[l][1];
            int d = 0;
            for (int i = 1; i + 1 < path.count; ++i) {
                if (IsExistTree(path.cells[static_cast<size_t>(i)])) {
                    d = GetGridDis(path.cells[static_cast<size_t>(i)], TreeRoot);
                    break;
                }
            }
            for (int i = 1; i + 1 < path.count; ++i) {
                int c = path.cells[static_cast<size_t>(i)];
                // Cells nearer the root than the tree cell go to the start block, the rest, with
                // the tree cell itself, to the end block. With inner distances 2, 3, 4 and the
                // tree cell at 3, the start gets one cell and the end two. Without a tree cell d
                // stays 0 and the end block takes them all.
                RandomMapBlock& owner = GetGridDis(c, TreeRoot) < d ? s : e;
                owner.gridIndexList.push_back(c);
                GetRoundIndexByIndexList(owner.gridIndexList, owner.roundIndexList);
            }
        }
    }
}

// The block lists already include the path cells added by RefreshMapBlock, so one of those can be
// picked too.
void MapGenerator::SecondLayerBlockToTreeLayer3() {
    for (const auto& block : BlockDic) {
        if (block.blockType == RandomMapBlockType::SECOND_LAYER_CHILD && !block.matchLeft)
            TreeLayer3.push_back(GetIndexListToIndexMaxDis(block.gridIndexList, TreeRoot));
    }
}

int MapGenerator::GetBlockIndexByGridIndex(int cell) const {
    for (const auto& block : BlockDic) {
        if (InList(block.gridIndexList, cell)) return block.blockIndex;
    }
    return -1;
}

// Cells owned by no block are ignored, so an empty or wholly unowned list also gives true;
// TryPassExt therefore still checks for an index of -1.
bool MapGenerator::IsSingleBlock(const std::vector<int>& list) const {
    int only = -1;
    for (int c : list) {
        for (const auto& block : BlockDic) {
            if (!InList(block.gridIndexList, c)) continue;
            if (only >= 0 && only != block.blockIndex) return false;
            only = block.blockIndex;
        }
    }
    return true;
}

bool MapGenerator::IsBlockRoundList(int cell, int blockIndex) const {
    for (const auto& block : BlockDic) {
        if (block.blockIndex != blockIndex && InList(block.roundIndexList, cell)) return true;
    }
    return false;
}

void MapGenerator::TryPassExt() {
    std::vector<int> open;
    for (int x = 0; x < m_Map->CellCount(); ++x) {
        if (IsPass(x)) continue;
        open.clear();
        bool nearTree = false;
        for (int n : Neighbours(x)) {
            if (IsExistTree(n)) {
                nearTree = true;
                break;
            }
            if (IsPass(n)) open.push_back(n);
        }
        // A candidate needs two or more open neighbours, all from one block, and no tree cell
        // beside it.
        if (nearTree || open.size() < 2 || !IsSingleBlock(open)) continue;
        int k = GetBlockIndexByGridIndex(open.front());
        // A cell in another block's ring is refused, since opening it would join the two blocks.
        if (k < 0 || IsBlockRoundList(x, k)) continue;
        RandomMapBlock& block = Block(k);
        // The root block grows only close to its tree: distance 3 is accepted, 4 is not.
        if (block.blockType == RandomMapBlockType::TREE_ROOT && GetGridDis(x, TreeRoot) > 3) continue;
        block.gridIndexList.push_back(x);
        block.gridExtIndexList.push_back(x);
        // The ring is renewed at once, so later candidates in this scan are tested against the
        // block as it has grown.
        GetRoundIndexByIndexList(block.gridIndexList, block.roundIndexList);
        PassExt.push_back(x);
    }
    // Opened only after the scan, so that a new cell does not count as an open neighbour and set
    // off further growth.
    for (int c : PassExt) SetPass(c, true);
}

}  // namespace GameMain::Runtime
