/*
 * Turns each frame's touches and scrolling into UI events. Process first sends UpdateSelected,
 * then for every touch refreshes that finger's record, raycasts, and runs Press, Release, or
 * hovering and dragging, and finally handles scrolling. Records live in g_Ui from touch-down to
 * lift, so what Press stores there decides which object Drag and Release address. Selection is
 * shared by all fingers and goes through Select, which refuses nested changes. Events are
 * delivered at once through UiDispatch, so handlers run in the middle of these steps.
 */
#include "platform/engine/ui/UiInput.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiDispatch.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace eng {

namespace {
// A finger the pass follows: its record, and the objects it is over (the pass's own, so
// copies of the record stay small).
struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;
};

struct UiState {
    std::map<int, Pointer> pointers;
    std::vector<std::pair<int, bool>> over;  // this pass, by finger; kept to allocate nothing
    Ref<GameObject> selected;
    bool selecting = false;
};
UiState g_Ui;

// The guard comes before the comparison, so a nested call is refused and logged even if it names
// the object already selected.
void Select(GameObject* target, BaseEventData& data) {
    if (g_Ui.selecting) {
        EngineLog::Error("UI selection: a Select or Deselect handler tried to change the selection; refused");
        return;
    }
    GameObject* old = g_Ui.selected.Get();
    if (old == target) return;
    g_Ui.selecting = true;
    g_Ui.selected = target;
    UiDispatch::OnObject(old, UiEventKind::Deselect, data);
    UiDispatch::OnObject(target, UiEventKind::Select, data);
    g_Ui.selecting = false;
}

// Climbs from a until it meets an ancestor that b also lies under. Null when either is null or
// they share none, which makes EnterAndExit walk whole chains up to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->GetTransform(); t; t = t->Parent())
        if (b->GetTransform()->IsDescendantOf(t)) return t->GetGameObject();
    return nullptr;
}

void EnterAndExit(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    // With no target, or no earlier object left to walk up from, the hovered list says who still
    // needs an exit. It is moved out first so the loop runs over its own list.
    if (!target || !data.pointerEnter) {
        std::vector<Ref<GameObject>> hovered = std::move(pointer.hovered);
        pointer.hovered.clear();
        for (const Ref<GameObject>& h : hovered) UiDispatch::OnObject(h.Get(), UiEventKind::PointerExit, data);
        if (!target) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == target) return;
    // Going from A/B/C to A/B/D the root is B: C gets an exit, D an enter, and A and B hear
    // nothing.
    GameObject* root = CommonRoot(data.pointerEnter.Get(), target);
    if (GameObject* old = data.pointerEnter.Get()) {
        for (Transform* t = old->GetTransform(); t && t->GetGameObject() != root; t = t->Parent()) {
            UiDispatch::OnObject(t->GetGameObject(), UiEventKind::PointerExit, data);
            std::erase(pointer.hovered, Ref<GameObject>(t->GetGameObject()));
        }
    }
    // Changed between the two walks, so exit handlers still see the old object and enter handlers
    // the new one.
    data.pointerEnter = target;
    for (Transform* t = target->GetTransform(); t && t->GetGameObject() != root; t = t->Parent()) {
        UiDispatch::OnObject(t->GetGameObject(), UiEventKind::PointerEnter, data);
        pointer.hovered.emplace_back(t->GetGameObject());
    }
}

void Press(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    data.eligibleForClick = true;
    // Process calls Drag right after Press for a new touch; a zero delta makes it return at once.
    data.delta = {};
    data.dragging = false;
    // Set before any handler runs, so one that clears it during the press lets dragging begin at
    // the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pressRaycast = hit;
    EnterAndExit(pointer, hit);
    GameObject* press = UiDispatch::OnHierarchy(hit, UiEventKind::PointerDown, data);
    if (!press) press = UiDispatch::FindHandler(hit, UiEventKind::PointerClick);
    data.pointerPress = press;
    data.rawPointerPress = hit;
    Select(press, data);
    data.clickCount = 1;
    data.pointerDrag = UiDispatch::FindHandler(hit, UiEventKind::Drag);
    if (data.pointerDrag) UiDispatch::OnObject(data.pointerDrag.Get(), UiEventKind::InitializePotentialDrag, data);
}

void Release(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    UiDispatch::OnObject(data.pointerPress.Get(), UiEventKind::PointerUp, data);
    GameObject* clickHandler = UiDispatch::FindHandler(hit, UiEventKind::PointerClick);
    // When press and drag share one object, Drag leaves the press in place, so lifting over it
    // still clicks, and no Drop is sent.
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
        UiDispatch::OnObject(clickHandler, UiEventKind::PointerClick, data);
    else if (data.pointerDrag && data.dragging)
        UiDispatch::OnHierarchy(hit, UiEventKind::Drop, data);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging) UiDispatch::OnObject(data.pointerDrag.Get(), UiEventKind::EndDrag, data);
    data.pointerDrag = nullptr;
    data.dragging = false;
    EnterAndExit(pointer, nullptr);
}

void Drag(PointerEventData& data) {
    if (!data.pointerDrag || data.delta == base::Vector2()) return;
    // Pressed at (100, 100) and now at (106, 108), the distance is exactly 10 and the drag begins.
    // Once begun it is not measured again, so moving back does not stop it.
    if (!data.dragging &&
        (!data.useDragThreshold || base::Vector2::Distance(data.pressPosition, data.position) >= UiInput::kDragThreshold)) {
        UiDispatch::OnObject(data.pointerDrag.Get(), UiEventKind::BeginDrag, data);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // The press belongs to another object than the drag: PointerUp ends it now, and with
    // pointerPress null Release sends no second one.
    if (data.pointerPress != data.pointerDrag) {
        UiDispatch::OnObject(data.pointerPress.Get(), UiEventKind::PointerUp, data);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    UiDispatch::OnObject(data.pointerDrag.Get(), UiEventKind::Drag, data);
}

void SetOver(int fingerId, bool over) {
    for (auto& entry : g_Ui.over)
        if (entry.first == fingerId) {
            entry.second = over;
            return;
        }
    g_Ui.over.emplace_back(fingerId, over);
}

void Scroll() {
    if (Input::ScrollDelta() == base::Vector2()) return;
    GameObject* target = UiDispatch::FindHandler(UiInput::ObjectAt(Input::ScrollPosition()), UiEventKind::Scroll);
    if (!target) return;
    PointerEventData data;
    data.pointerId = -1;
    data.position = Input::ScrollPosition();
    data.scrollDelta = Input::ScrollDelta();
    UiDispatch::OnObject(target, UiEventKind::Scroll, data);
}
}  // namespace

bool UiInput::IsPointerOverUi(int fingerId) {
    auto it = std::find_if(g_Ui.over.begin(), g_Ui.over.end(), [&](const auto& entry) { return entry.first == fingerId; });
    return it != g_Ui.over.end() && it->second;
}

bool UiInput::IsPointerOverUi() {
    return std::any_of(g_Ui.over.begin(), g_Ui.over.end(), [](const auto& entry) { return entry.second; });
}

GameObject* UiInput::ObjectAt(base::Vector2 screenPoint) {
    // Kept between passes, so that a warm pass allocates nothing.
    static std::vector<UiRaycaster::Hit> hits;
    UiRaycaster::RaycastAll(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* UiInput::Selected() { return g_Ui.selected.Get(); }

void UiInput::SetSelected(GameObject* target) {
    BaseEventData data;
    Select(target, data);
}

void UiInput::Process() {
    // Cleared here and not on release, so IsPointerOverUi still answers for a finger lifted in the
    // latest pass.
    g_Ui.over.clear();
    if (GameObject* selected = g_Ui.selected.Get()) {
        BaseEventData data;
        UiDispatch::OnObject(selected, UiEventKind::UpdateSelected, data);
    }
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) g_Ui.pointers[touch.fingerId] = Pointer{};
        // Without a Began, as after Reset in mid-touch, this makes an empty record: the finger
        // hovers but has nothing pressed or to drag.
        Pointer& pointer = g_Ui.pointers[touch.fingerId];
        PointerEventData& data = pointer.data;
        data.Reset();
        data.pointerId = touch.fingerId;
        data.position = touch.position;
        data.delta = touch.delta;
        GameObject* hit = ObjectAt(touch.position);
        data.currentRaycast = hit;
        SetOver(touch.fingerId, hit != nullptr);
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (touch.phase == TouchPhase::Began) Press(pointer, hit);
        if (released) {
            Release(pointer, hit);
            g_Ui.pointers.erase(touch.fingerId);
        } else {
            EnterAndExit(pointer, hit);
            Drag(data);
        }
    }
    Scroll();
}

// Forgets fingers and selection without sending PointerExit, EndDrag or Deselect.
void UiInput::Reset() { g_Ui = UiState{}; }

}  // namespace eng
