#pragma once
#include "ui/RecyclingList.h"

namespace GameMain::Runtime {

// A recycling list or grid whose items are driven by the modules "<name>Ctrl" and
// "<name>View": a new item object gets Ctrl.Awake(list), View.Init(index, object),
// Ctrl.Start(index, data item); a re-assigned or refreshed slot gets
// Ctrl.Refresh(slot number, data item). The recycling itself is RecyclingList's.
class UIListContainer final : public RecyclingList {
public:
    static void RegisterType();
};

}  // namespace GameMain::Runtime
