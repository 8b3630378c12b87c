#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace GameMain::Runtime {

// One item object of a LoopScroll: the place it holds now, its place at Init (its slot
// towards scripts) and its neighbours on the ring, as positions in the carousel's records.
struct LoopScrollItem {
    eng::Ref<eng::GameObject> obj;
    int dataIndex = 0;
    int objCurSeqIndex = 0;
    int objInitSeqIndex = 0;
    int prevObjIndex = 0;
    int nextObjIndex = 0;

    void Init(int initSeqIndex, int prev, int next) {
        objInitSeqIndex = initSeqIndex;
        prevObjIndex = prev;
        nextObjIndex = next;
    }
};

}  // namespace GameMain::Runtime
