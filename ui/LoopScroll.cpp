/*
 * Scrolls a fixed ring of objects over a longer data list, in a row or a column, and lets Lua
 * scripts fill them. Init sorts the objects, stores their positions as the places and gives each a
 * record with its place, its data index and its ring neighbours. A drag slides the objects towards
 * the next place until DragOnePos moves the ring one step and gives the object that wrapped round
 * new data. A drag released between places is finished by AdjustLocation. Init has to run before
 * dragging does anything.
 */
#include "ui/LoopScroll.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "platform/lua/Convert.h"
#include "ui/ItemScripts.h"

namespace GameMain::Runtime {

namespace {
float Along(const base::Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float LoopScroll::StepDistance() const { return threshold > 0 ? threshold : 90; }

// With name "Bag" the scripts are BagCtrl and BagView.
void LoopScroll::Init(const std::string& name, const luab::LuaRef& data) {
    luaItemCtrl = name + "Ctrl";
    luaItemView = name + "View";
    dataList.clear();
    luab::LuaTable table(data);
    // Lua counts from 1. An element that is not a table is skipped, so the data after it moves up
    // by one in dataList.
    for (int i = 1, n = table.Length(); i <= n; ++i)
        if (std::optional<luab::LuaTable> element = table.Get<luab::LuaTable>(i)) dataList.push_back(std::move(*element));
    loopItemList.clear();
    objInitPos.clear();
    // Awake runs before objList is cleaned and sorted, so changes the script makes to the list
    // there still count.
    ItemScripts::Call(*this, luaItemCtrl, "Awake", this);
    std::erase_if(objList, [](const eng::Ref<eng::GameObject>& o) { return !o; });
    if (objList.empty()) return;
    auto position = [](const eng::Ref<eng::GameObject>& o) { return o->GetTransform()->LocalPosition(); };
    // Place 0 becomes the top of a column or the left end of a row; the neighbours and the drag
    // directions rely on this order.
    if (dir != 0)
        std::stable_sort(objList.begin(), objList.end(), [&](const auto& a, const auto& b) { return position(a).y > position(b).y; });
    else
        std::stable_sort(objList.begin(), objList.end(), [&](const auto& a, const auto& b) { return position(a).x < position(b).x; });
    int n = static_cast<int>(objList.size());
    for (int i = 0; i < n; ++i) {
        LoopScrollItem record;
        record.obj = objList[static_cast<size_t>(i)];
        record.objCurSeqIndex = i;
        // The ends are joined into a ring: with five objects, object 0 has 4 and 1 as its
        // neighbours.
        record.Init(i, (i + n - 1) % n, (i + 1) % n);
        loopItemList.push_back(record);
        objInitPos.push_back(position(record.obj));
        ItemScripts::Call(*this, luaItemView, "Init", i + 1, record.obj.Get());
    }
    RefreshItemList();
}

void LoopScroll::RefreshItemList() {
    int n = GetDataCount();
    int half = static_cast<int>(loopItemList.size()) / 2;
    for (LoopScrollItem& record : loopItemList) {
        if (n <= 0) {
            // Start is not called without data, and RefreshItem refuses index 0 as long as the
            // list is empty.
            record.dataIndex = 0;
            continue;
        }
        int s = record.objInitSeqIndex;
        // The middle object shows the first data record. With five objects and eight records,
        // objects 0 to 4 get 6, 7, 0, 1 and 2. With fewer records than objects the index may fall
        // outside the list and is wrapped, so records repeat.
        int index = s == half ? 0 : s < half ? s + n - half : s - half;
        while (index < 0) index += n;
        record.dataIndex = index % n;
        ItemScripts::Call(*this, luaItemCtrl, "Start", s + 1, dataList[static_cast<size_t>(record.dataIndex)]);
    }
}

void LoopScroll::RefreshItem(const LoopScrollItem& item) {
    if (item.dataIndex < 0 || item.dataIndex >= GetDataCount()) return;
    // Scripts know an object by its initial index plus 1, which stays the same wherever the ring
    // has carried it.
    ItemScripts::Call(*this, luaItemCtrl, "Refresh", item.objInitSeqIndex + 1,
                      dataList[static_cast<size_t>(item.dataIndex)]);
}

luab::LuaTable LoopScroll::GetData(int index) const {
    return index >= 0 && index < GetDataCount() ? dataList[static_cast<size_t>(index)] : luab::LuaTable();
}

void LoopScroll::AddClick(eng::GameObject* go, luab::LuaFunction fn, int slotNumber) {
    auto* button = go && fn.IsValid() ? go->GetComponent<eng::Button>() : nullptr;
    if (!button) return;
    // Weak references, so a click after the list or the object is destroyed does nothing.
    eng::Ref<LoopScroll> self(this);
    eng::Ref<eng::GameObject> target(go);
    button->onClick.AddListener([self, target, fn = std::move(fn), slotNumber] {
        LoopScroll* loop = self.Get();
        eng::GameObject* clicked = target.Get();
        if (!loop || !clicked) return;
        size_t record = static_cast<size_t>(slotNumber - 1);
        // The data is looked up at the click, not when the listener is added, because an object's
        // record changes as the ring turns. Slot 3 reads loopItemList[2]; a slot out of range
        // passes an empty table.
        luab::LuaTable shown = slotNumber >= 1 && record < loop->loopItemList.size()
                                   ? loop->GetData(loop->loopItemList[record].dataIndex)
                                   : luab::LuaTable();
        fn.Call(clicked, slotNumber, shown);
    });
}

void LoopScroll::OnBeginDrag(const eng::PointerEventData& data) {
    needAdjust = false;
    dragStartPos = data.position;
}

void LoopScroll::OnDrag(const eng::PointerEventData& data) {
    base::Vector2 delta = data.position - dragStartPos;
    // The start point moves up only after a full step; until then the distance keeps growing from
    // the same point.
    if (dir == 0 ? DragHorizontal(delta) : DragVertical(delta)) dragStartPos = data.position;
}

void LoopScroll::OnEndDrag(const eng::PointerEventData&) {
    // Set only while a drag has left objects between places; a completed step clears it.
    if (!needAdjust) return;
    if (dir == 0)
        AdjustLocationX();
    else
        AdjustLocationY();
}

bool LoopScroll::DragHorizontal(base::Vector2 delta) { return Drag(delta, 0); }

bool LoopScroll::DragVertical(base::Vector2 delta) { return Drag(delta, 1); }

bool LoopScroll::Drag(base::Vector2 delta, int axis) {
    float along = axis == 0 ? delta.x : delta.y;
    if (objList.size() < 2 || along == 0 || loopItemList.empty()) return false;
    needAdjust = true;
    // Right is forwards; on a column, down is.
    bool forwards = axis == 0 ? along > 0 : along < 0;
    int places = static_cast<int>(objInitPos.size());
    // The share of one step covered so far: 45 units at the default distance of 90 give 0.5.
    float f = std::abs(along) / StepDistance();
    size_t count = std::min(objList.size(), loopItemList.size());
    for (size_t k = 0; k < count; ++k) {
        eng::GameObject* object = objList[k].Get();
        if (!object) continue;
        int target = loopItemList[k].objCurSeqIndex + (forwards ? 1 : -1);
        // The object at the end of the line has no place ahead and stays put until DragOnePos
        // wraps it round.
        if (target < 0 || target >= places) continue;
        eng::Transform* t = object->GetTransform();
        const base::Vector3& goal = objInitPos[static_cast<size_t>(target)];
        // Interpolates from where the object is now, not from its place, so repeated events close
        // in faster: from 0 towards 100, 0.2 gives 20, and 0.4 then gives 52.
        if (f <= 1) t->SetLocalPosition(base::Vector3::Lerp(t->LocalPosition(), goal, f));
        // The first object to come within one unit of its goal, or a full step of dragging, moves
        // the whole ring, so the loop ends here.
        if (f >= 1 || std::abs(Along(t->LocalPosition(), axis) - Along(goal, axis)) < 1) {
            DragOnePos(forwards);
            return true;
        }
    }
    return false;
}

void LoopScroll::AdjustLocationX() { AdjustLocation(0); }

void LoopScroll::AdjustLocationY() { AdjustLocation(1); }

// Judges by the object of the middle place which way the ring was heading. With places at 0, 100
// and 200 and that object at 60, place 0 is 60 away and 200 is 140 away, so the ring steps
// backwards; a tie steps forwards.
void LoopScroll::AdjustLocation(int axis) {
    int places = static_cast<int>(objInitPos.size());
    if (places == 0 || loopItemList.empty()) return;
    int middle = places / 2;
    size_t found = 0;
    for (size_t k = 0; k < loopItemList.size(); ++k)
        if (loopItemList[k].objCurSeqIndex == middle) found = k;
    bool backwards = places < 2;
    eng::GameObject* object = loopItemList[found].obj.Get();
    if (!backwards && middle + 1 < places && object) {
        float at = Along(object->GetTransform()->LocalPosition(), axis);
        backwards = std::abs(at - Along(objInitPos[static_cast<size_t>(middle - 1)], axis)) <
                    std::abs(at - Along(objInitPos[static_cast<size_t>(middle + 1)], axis));
    }
    DragOnePos(!backwards);
}

void LoopScroll::DragOnePos(bool forwards) {
    needAdjust = false;
    int places = static_cast<int>(objInitPos.size());
    int n = GetDataCount();
    if (places == 0) return;
    for (LoopScrollItem& record : loopItemList) {
        int q = record.objCurSeqIndex + (forwards ? 1 : -1);
        // The second modulo handles -1, whose remainder is negative in C++: with five places, -1
        // becomes 4.
        int place = ((q % places) + places) % places;
        if (eng::GameObject* object = record.obj.Get())
            object->GetTransform()->SetLocalPosition(objInitPos[static_cast<size_t>(place)]);
        record.objCurSeqIndex = place;
        // Only the object that jumps from one end to the other needs new data; the rest carry
        // theirs along.
        bool wrapped = forwards ? q == places : q < 0;
        if (!wrapped || n <= 0) continue;  // with no data a wrap shows nothing
        if (forwards) {
            // The wrapped object now stands just before its next neighbour and takes the record
            // before that one's. With five objects and eight records, object 4 wraps to place 0
            // beside object 0, which shows 6, and so gets 5. Below record 0 it goes on with the
            // last.
            int before = loopItemList[static_cast<size_t>(record.nextObjIndex)].dataIndex - 1;
            record.dataIndex = before < 0 ? n - 1 : before;
        } else {
            // The mirror case: object 0 wraps to the far end behind object 4, which shows 2, and
            // gets 3; past the last record it returns to 0.
            int after = loopItemList[static_cast<size_t>(record.prevObjIndex)].dataIndex + 1;
            record.dataIndex = after >= n ? 0 : after;
        }
        RefreshItem(record);
    }
}

uint32_t LoopScroll::HandledKinds() const {
    return eng::UiKindBit(eng::UiEventKind::BeginDrag) | eng::UiKindBit(eng::UiEventKind::Drag) |
           eng::UiKindBit(eng::UiEventKind::EndDrag);
}

// Events that carry no pointer data are ignored.
void LoopScroll::HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) {
    auto* pointer = dynamic_cast<eng::PointerEventData*>(&data);
    if (!pointer) return;
    if (kind == eng::UiEventKind::BeginDrag) OnBeginDrag(*pointer);
    else if (kind == eng::UiEventKind::Drag) OnDrag(*pointer);
    else if (kind == eng::UiEventKind::EndDrag) OnEndDrag(*pointer);
}

void LoopScroll::RegisterType() {
    eng::ComponentTypes::Register<LoopScroll>("LoopScroll")
        .Field("objList", &LoopScroll::objList)
        .Field("threshold", &LoopScroll::threshold)
        .Field("dir", &LoopScroll::dir);
}

}  // namespace GameMain::Runtime
