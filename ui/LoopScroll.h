#pragma once
#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "ui/LoopScrollItem.h"

namespace eng {
class PointerEventData;
}

namespace GameMain::Runtime {

// An endless carousel over a script data array, made of item objects placed by a designer
// in a row (dir 0) or a column: a drag moves every object towards its neighbour's place;
// once it has gone `threshold` screen pixels (or an object is within a unit of its target)
// all step one place, and the object that falls off one end wraps to the other and takes
// the next data item of the ring. Releasing a drag always ends with a full step, towards
// the side the middle object is nearer to. Items are driven by "<name>Ctrl" and
// "<name>View": Ctrl.Awake(carousel) once per Init, View.Init(place, object) per object,
// Ctrl.Start(slot, data item) when the data is laid out and Ctrl.Refresh(slot, data item)
// for an object that wraps; slots are the objects' places at Init, 1-based.
class LoopScroll final : public eng::ScriptComponent, public eng::IUiHandler {
public:
    std::vector<eng::Ref<eng::GameObject>> objList;
    float threshold = 90;  // screen pixels per step; not positive (or NaN): 90
    int dir = 0;           // 0 horizontal, else vertical
    std::vector<base::Vector3> objInitPos;
    bool needAdjust = false;
    base::Vector2 dragStartPos;
    std::vector<luab::LuaTable> dataList;
    std::vector<LoopScrollItem> loopItemList;
    std::string luaItemCtrl;
    std::string luaItemView;

    // Starts over: the records, the places and the data are those of this call.
    void Init(const std::string& name, const luab::LuaRef& data);
    void RefreshItemList();
    void RefreshItem(const LoopScrollItem& item);
    // The data item at a 0-based index, or an empty table.
    luab::LuaTable GetData(int index) const;
    int GetDataCount() const { return static_cast<int>(dataList.size()); }
    // A click of the button on go calls fn(go, slotNumber, the data item that slot shows at
    // the time of the click, nil for a slot that does not exist).
    void AddClick(eng::GameObject* go, luab::LuaFunction fn, int slotNumber);

    void OnBeginDrag(const eng::PointerEventData& data);
    void OnDrag(const eng::PointerEventData& data);
    void OnEndDrag(const eng::PointerEventData& data);
    // True when the drag made a step.
    bool DragHorizontal(base::Vector2 delta);
    bool DragVertical(base::Vector2 delta);
    void AdjustLocationX();
    void AdjustLocationY();

    uint32_t HandledKinds() const override;
    void HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) override;

    static void RegisterType();

private:
    bool Drag(base::Vector2 delta, int axis);
    void AdjustLocation(int axis);
    // One step forwards (places grow: right, or down) or backwards.
    void DragOnePos(bool forwards);
    float StepDistance() const;
};

}  // namespace GameMain::Runtime
