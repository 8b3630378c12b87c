// Step four, the block tree: reads the blocks and their candidate connections; leaves a root
// block with two children per block over three layers and each layer's connections (BlockPathDic).
#include "hexmap/MapGenerator.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace GameMain::Runtime {

namespace {

// (position in SecondLayerBlock) for third-layer block 0 and block 1.
constexpr std::array<std::pair<int, int>, 12> kThirdStyle = {{
    {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2},
}};

}  // namespace

// Places the root, its two children, their four children and then the two blocks left over: 1 + 2
// + 4 + 2 = 9. Each stage depends on the blocks and routes taken by the one before. False abandons
// the whole attempt, and CreateMap starts again from step one.
bool MapGenerator::StepFourth() {
    InitFirstLayer();
    if (!CreateRootLayer()) return false;
    FirstLayerLeftBlock = ChooseLeftChild(RootLayerBlock, RandomMapMediaType::TREE_LAYER1);
    FirstLayerRightBlock = ChooseRightChild(RootLayerBlock, RandomMapMediaType::TREE_LAYER1);
    if (FirstLayerLeftBlock < 0 || FirstLayerRightBlock < 0) return false;

    int a = CalcSingleWeight(Block(FirstLayerLeftBlock));
    int b = CalcSingleWeight(Block(FirstLayerRightBlock));
    // The heavier block becomes the left one and chooses its children first. Weight falls as
    // candidates grow, most for short routes: two with 1 cell between and one with 2 give 664 -
    // 146 - 9 = 509.
    if (a < b) std::swap(FirstLayerLeftBlock, FirstLayerRightBlock);

    SecondLayerLeftLeftBlock = ChooseLeftChild(FirstLayerLeftBlock, RandomMapMediaType::TREE_LAYER2);
    SecondLayerLeftRightBlock = ChooseRightChild(FirstLayerLeftBlock, RandomMapMediaType::TREE_LAYER2);
    if (SecondLayerLeftRightBlock < 0) return false;

    // ChooseLeftChild reads the lists as they stand, so the right block is weighed again now that
    // the left one has taken its children.
    int right = CalcSingleWeight(Block(FirstLayerRightBlock));
    auto ranking = CalcWeight();
    if (right == -1 || !ranking || ranking->empty()) return false;
    SecondLayerRightLeftBlock = ChooseLeftChild(FirstLayerRightBlock, RandomMapMediaType::TREE_LAYER2);
    SecondLayerRightRightBlock = ChooseRightChild(FirstLayerRightBlock, RandomMapMediaType::TREE_LAYER2);
    if (SecondLayerRightRightBlock < 0) return false;
    // A second-layer role left unset means that stage had nothing to attach.
    if (SecondLayerLeftLeftBlock < 0 || SecondLayerRightLeftBlock < 0) return false;
    return InitThirdLayer() && TryCreatThirdLayer();
}

// Looks only at the candidates with the fewest cells between. The match is written on both blocks,
// and the route is recorded for the layer so that later stages can take account of it.
int MapGenerator::ChooseLeftChild(int parentIndex, RandomMapMediaType layer) {
    RandomMapBlock& parent = Block(parentIndex);
    const std::vector<int>* list = PreferredList(parent);
    if (list == nullptr) return -1;
    auto endWeight = [&](int pos) { return Block(parent.pathList[static_cast<size_t>(pos)].endOwner).blockWeight; };
    int choice = (*list)[0];
    // The comparison stays with the first candidate's weight, so the last one heavier than it is
    // taken: weights 500, 520, 510 choose 510, and with none heavier the first stays.
    const int w0 = endWeight(choice);
    for (size_t i = 1; i < list->size(); ++i) {
        if (endWeight((*list)[i]) > w0) choice = (*list)[i];
    }
    const RandomMapPath path = parent.pathList[static_cast<size_t>(choice)];
    RandomMapBlock& child = Block(path.endOwner);
    parent.matchLeft = true;
    parent.matchLeftIndex = child.blockIndex;
    parent.matchLeftPath = path;
    child.matchRoot = true;
    child.matchRootIndex = parent.blockIndex;
    child.matchRootPath = path;
    RecordBlockPath(layer, path);
    return child.blockIndex;
}

// Weighs the parent again first, because the left child and its route are now taken. A weight of
// -1 or an empty ranking ends the stage before anything is attached.
int MapGenerator::ChooseRightChild(int parentIndex, RandomMapMediaType layer) {
    RandomMapBlock& parent = Block(parentIndex);
    int a = CalcSingleWeight(parent);
    auto ranking = CalcWeight();
    if (a == -1 || !ranking || ranking->empty()) return -1;
    // Every candidate is attached in turn and the last one stays the right child; the others
    // keep their parent mark and count as placed, which fails the third layer later.
    int child = -1;
    // The lists run from 1 to 3 cells between, so the last one attached comes from the longest
    // distance that has a ranked candidate.
    for (const std::vector<int>* list : {&parent.pathXList, &parent.pathYList, &parent.pathZList}) {
        for (int pos : *list) {
            const RandomMapPath& path = parent.pathList[static_cast<size_t>(pos)];
            // The ranking holds pairs of block number and weight for the unplaced blocks. It is
            // taken once before the loop and not renewed as blocks are attached.
            bool ranked = std::any_of(ranking->begin(), ranking->end(), [&](const auto& r) { return r.first == path.endOwner; });
            if (!ranked) continue;
            RandomMapBlock& end = Block(path.endOwner);
            parent.matchRight = true;
            parent.matchRightIndex = end.blockIndex;
            parent.matchRightPath = path;
            end.matchRoot = true;
            end.matchRootIndex = parent.blockIndex;
            end.matchRootPath = path;
            child = end.blockIndex;
        }
    }
    if (child < 0) return -1;
    // Only the route of the final right child is recorded for the layer.
    RecordBlockPath(layer, parent.matchRightPath);
    return child;
}

bool MapGenerator::CreateRootLayer() {
    auto ranking = CalcWeight();
    if (!ranking || ranking->empty()) return false;
    for (const auto& [index, weight] : *ranking) {
        // The root needs a left and a right child, so a block with a single candidate route is
        // passed over, even at the top of the ranking.
        if (Block(index).pathList.size() > 1) {
            RootLayerBlock = index;
            return true;
        }
    }
    return false;
}

bool MapGenerator::InitThirdLayer() {
    SecondLayerBlock.clear();
    ThirdLayerBlock.clear();
    for (const auto& block : BlockDic) {
        if (!block.Placed()) ThirdLayerBlock.push_back(block.blockIndex);
    }
    // The order matters: kThirdStyle refers to these blocks by position, 0 for left-left up to 3
    // for right-right.
    SecondLayerBlock = {SecondLayerLeftLeftBlock, SecondLayerLeftRightBlock, SecondLayerRightLeftBlock, SecondLayerRightRightBlock};
    // Exactly two, since the styles place ThirdLayerBlock[0] and ThirdLayerBlock[1] and nothing
    // else.
    return ThirdLayerBlock.size() == 2;
}

// Tries the 4 * 3 = 12 ways to give the two remaining blocks different parents, in table order,
// and keeps the first that works. Style 4, {1, 2}, hangs block 0 under left-right and block 1
// under right-left.
bool MapGenerator::TryCreatThirdLayer() {
    for (int style = 0; style < static_cast<int>(kThirdStyle.size()); ++style) {
        // Drops the trial route of a style whose first match worked and whose second failed.
        ResetTempBlockPath();
        const auto [p0, p1] = kThirdStyle[static_cast<size_t>(style)];
        if (TryMatchBlock(SecondLayerBlock[static_cast<size_t>(p0)], ThirdLayerBlock[0]) &&
            TryMatchBlock(SecondLayerBlock[static_cast<size_t>(p1)], ThirdLayerBlock[1])) {
            MatchBlock(style);
            return true;
        }
    }
    return false;
}

bool MapGenerator::TryMatchBlock(int selfIndex, int targetIndex) {
    RandomMapBlock& self = Block(selfIndex);
    RandomMapBlock& target = Block(targetIndex);
    // Either block may still carry a match from a style tried before.
    self.MatchReset();
    target.MatchReset();
    // The route search reads the shared pass flags, so they must be set for this pair first.
    SetBlockPassFlags(self, target);
    RandomMapPath path = FindBlockMinPath(self, target);
    // A route counts both its end cells, so fewer than two means that none was found.
    if (path.count < 2 || path.count > RandomMapPath::kMaxCells) return false;
    self.matchLeft = true;
    self.matchLeftIndex = target.blockIndex;
    self.matchLeftPath = path;
    target.matchRoot = true;
    target.matchRootIndex = self.blockIndex;
    target.matchRootPath = path;
    RecordTempBlockPath(self);
    return true;
}

// Makes the winning style final: until now its routes were only trial routes, and here they are
// recorded for the third layer.
void MapGenerator::MatchBlock(int style) {
    const auto [p0, p1] = kThirdStyle[static_cast<size_t>(style)];
    for (size_t i = 0; i < SecondLayerBlock.size(); ++i) {
        RandomMapBlock& block = Block(SecondLayerBlock[i]);
        if (static_cast<int>(i) == p0 || static_cast<int>(i) == p1) {
            RecordBlockPath(RandomMapMediaType::TREE_LAYER3, block.matchLeftPath);
        } else {
            // A parent outside the winning style may hold a left child from a failed one. If style
            // 5, {1, 3}, matched position 1 but not 3 and style 6, {2, 0}, then wins, position 1
            // is cleared here.
            block.matchLeft = false;
            block.matchLeftIndex = 0;
            block.matchLeftPath = {};
        }
    }
    ResetTempBlockPath();
}

}  // namespace GameMain::Runtime
