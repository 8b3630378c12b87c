/*
 * Checks how UI events travel from the engine's dispatch or injected touches through three
 * listener components to native and Lua handlers. EventTriggerListener and PointerEventListener
 * run delegate chains held in their fields, and the latter also passes a Lua table along.
 * ScrollEventListener sits on a list row and hands drags on to the scroll view it was given.
 * GetListener finds or adds the component on an object, so handlers have to be set on the listener
 * it returns before an event is raised. The native handlers write to local or fixture variables,
 * the Lua ones to the notes read through Calls().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiDispatch.h"
#include "platform/engine/ui/events/AxisEventData.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "tests/ui/ScriptUiFixture.h"
#include "ui/EventTriggerListener.h"
#include "ui/PointerEventListener.h"
#include "ui/ScrollEventListener.h"

namespace uitest {
namespace {

using eng::GameObject;
using eng::InputInjector;
using eng::UiEventKind;
using GameMain::Runtime::EventTriggerListener;
using GameMain::Runtime::PointerEventListener;
using GameMain::Runtime::ScrollEventListener;
using Strings = std::vector<std::string>;
using L = EventTriggerListener;

// Raises the kind on go through the engine's dispatch, with the record it needs.
void Raise(GameObject* go, UiEventKind kind) {
    eng::PointerEventData pointer;
    eng::AxisEventData axis;
    eng::BaseEventData base;
    // The range test relies on Select lying between UpdateSelected and Deselect in the enum, so a
    // kind inserted there would get the plain record. The reference binds to the chosen local
    // object itself, so a pointer or axis handler can still reach the derived fields.
    eng::BaseEventData& record = kind == UiEventKind::Move ? static_cast<eng::BaseEventData&>(axis)
                                 : (kind >= UiEventKind::UpdateSelected && kind <= UiEventKind::Deselect) ||
                                           kind == UiEventKind::Submit || kind == UiEventKind::Cancel
                                     ? base
                                     : static_cast<eng::BaseEventData&>(pointer);
    eng::UiDispatch::OnObject(go, kind, record);
}

// Holds one box on the canvas as the target of the events, and the native handlers that record
// which chains ran.
class ListenerFixture : public ScriptUiFixture {
protected:
    GameObject* box = testsupport::UiLayout::MakeBox("Box", canvas, {100, 100, 200, 200});
    std::vector<int> hits;  // kinds whose chain ran

    // A native handler noting `kind` for the chain of that kind.
    void SetChain(L& l, UiEventKind kind) {
        // k is captured by value, as the handler runs long after this call has returned. The
        // handlers also hold the fixture pointer, so they must not run once the fixture is gone.
        // Assigning to the field replaces the chain instead of adding to it.
        int k = static_cast<int>(kind);
        auto pointer = L::PointerEventDelegate([this, k](GameObject*, eng::PointerEventData*) { hits.push_back(k); });
        auto basic = L::BaseEventDelegate([this, k](GameObject*, eng::BaseEventData*) { hits.push_back(k); });
        switch (kind) {
            case UiEventKind::PointerEnter: l.onPointerEnter = pointer; break;
            case UiEventKind::PointerExit: l.onPointerExit = pointer; break;
            case UiEventKind::PointerDown: l.onPointerDown = pointer; break;
            case UiEventKind::PointerUp: l.onPointerUp = pointer; break;
            case UiEventKind::PointerClick: l.onPointerClick = pointer; break;
            case UiEventKind::Drag: l.onDrag = pointer; break;
            case UiEventKind::Drop: l.onDrop = pointer; break;
            case UiEventKind::Scroll: l.onScroll = pointer; break;
            case UiEventKind::UpdateSelected: l.onUpdateSelected = basic; break;
            case UiEventKind::Select: l.onSelect = basic; break;
            case UiEventKind::Deselect: l.onDeselect = basic; break;
            case UiEventKind::Move:
                l.onMove = L::AxisEventDelegate([this, k](GameObject*, eng::AxisEventData*) { hits.push_back(k); });
                break;
            case UiEventKind::InitializePotentialDrag: l.onInitializePotentialDrag = pointer; break;
            case UiEventKind::BeginDrag: l.onBeginDrag = pointer; break;
            case UiEventKind::EndDrag: l.onEndDrag = pointer; break;
            case UiEventKind::Submit: l.onSubmit = basic; break;
            case UiEventKind::Cancel: l.onCancel = basic; break;
        }
    }
};

TEST_F(ListenerFixture, EachEventRunsOnlyItsOwnChainAndNeverTheTemplateEntries) {
    L* listener = L::GetListener(box);
    EXPECT_EQ(L::GetListener(box), listener);
    int entryRuns = 0;
    listener->entries.Add(UiEventKind::PointerClick).AddListener([&] { ++entryRuns; });
    for (int set = 0; set < eng::kUiEventKindCount; ++set) {
        SCOPED_TRACE(set);
        // A new listener for every round drops the chain set in the round before. Without this,
        // round 1 would record kinds 0 and 1 instead of 1 alone.
        GameObject::Destroy(listener);
        listener = L::GetListener(box);
        SetChain(*listener, static_cast<UiEventKind>(set));
        hits.clear();
        for (int raised = 0; raised < eng::kUiEventKindCount; ++raised) Raise(box, static_cast<UiEventKind>(raised));
        // Comparing the whole vector checks two things: no other kind reached this chain, and its
        // own kind ran it exactly once.
        EXPECT_EQ(hits, std::vector<int>{set});
    }
    EXPECT_EQ(entryRuns, 0);
}

TEST_F(ListenerFixture, AChainChangedDuringAnEventChangesFromTheNextEventOn) {
    L* listener = L::GetListener(box);
    Strings ran;
    bool added = false;
    auto second = L::PointerEventDelegate([&](GameObject*, eng::PointerEventData*) { ran.push_back("second"); });
    auto first = L::PointerEventDelegate([&](GameObject*, eng::PointerEventData*) {
        ran.push_back("first");
        // exchange returns the old flag, so only the very first run adds second. Without the guard
        // every run of first would append another one and the counts below would grow.
        if (!std::exchange(added, true)) listener->onDrag = listener->onDrag + second;
    });
    listener->onDrag = first + first;  // added twice: it runs twice
    Raise(box, UiEventKind::Drag);
    // The event goes on with the chain it started with: second was added during the first call,
    // but does not run until the next event.
    EXPECT_EQ(ran, (Strings{"first", "first"}));
    ran.clear();
    Raise(box, UiEventKind::Drag);
    EXPECT_EQ(ran, (Strings{"first", "first", "second"}));
    ran.clear();
    // Subtracting takes out one occurrence, so first + first + second becomes first + second.
    listener->onDrag = listener->onDrag - first;  // removed once: once
    Raise(box, UiEventKind::Drag);
    EXPECT_EQ(ran, (Strings{"first", "second"}));
}

TEST_F(ListenerFixture, ScriptHandlersGetTheObjectAndACopyOfTheRecordAndAFailureStopsTheRestOfTheChain) {
    SetGlobal("box", box);
    // The record is marked as used in Lua before OnSubmit is called directly, and the handler
    // notes "Box true", so the flag reaches it. The pointer chain is two delegates joined with +,
    // of which the first fails for pointer 1 only.
    h.Run("local R = GameMain.Runtime l = R.EventTriggerListener.GetListener(box) "
          "l.onSubmit = R.EventTriggerListener.BaseEventDelegate(function(go, ev) note(go.name .. ' ' .. tostring(ev.used)) end) "
          "local rec = Engine.Events.BaseEventData.New() rec:Use() l:OnSubmit(rec) "
          "local D = R.EventTriggerListener.PointerEventDelegate "
          "l.onPointerDown = D(function(go, ev) note('down ' .. ev.pointerId) if ev.pointerId == 1 then error('broken') end end) "
          "  + D(function(go, ev) note('after ' .. ev.pointerId) end)");
    EXPECT_EQ(Calls(), (Strings{"Box true"}));
    // Announces the one script error before the event that causes it.
    h.Framework().Engine().ExpectEngineErrors(1);
    // Finger 1 fails in the first handler, so "after 1" is missing. Finger 2 runs both, which
    // shows that the failure ended that one event and left the chain intact.
    for (int finger : {1, 2}) {
        eng::PointerEventData down;
        down.pointerId = finger;
        eng::UiDispatch::OnObject(box, UiEventKind::PointerDown, down);
    }
    EXPECT_EQ(Calls(), (Strings{"down 1", "down 2", "after 2"}));
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Exception, "broken"), 1);
    // The log names the component and the path of its object as well as the script's message, so a
    // failing handler can be traced to its place in the scene.
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Exception, "EventTriggerListener on 'Canvas/Box'"), 1);
    // Releases the script's global reference to the listener at the end of the test.
    h.Run("l = nil");
}

TEST_F(ListenerFixture, ValueBindersAddOneListenerPerCallAndIgnoreMissingControls) {
    auto* slider = box->AddComponent<eng::Slider>();
    SetGlobal("box", box);
    GameObject* plain = GameObject::Create("Plain", canvas->GetTransform());
    SetGlobal("plain", plain);
    // The first two calls bind the same function twice, and it is not merged into one. The others
    // must neither fail nor add a note: plain has no slider, then the object is nil, then the
    // function is nil, and OnValueChanged does not react to this slider.
    h.Run("local R = GameMain.Runtime.EventTriggerListener local f = function(v) note('value ' .. v) end "
          "R.OnSliderValueChanged(box, f) R.OnSliderValueChanged(box, f) R.OnSliderValueChanged(plain, f) "
          "R.OnSliderValueChanged(nil, f) R.OnSliderValueChanged(box, nil) R.OnValueChanged(box, f)");
    // One change of the value calls both bindings, hence two equal notes.
    slider->SetValue(0.5f);
    EXPECT_EQ(Calls(), (Strings{"value 0.5", "value 0.5"}));
}

TEST_F(ListenerFixture, APointerListenerPassesItsLatestTableAndFollowsActivation) {
    SetGlobal("box", box);
    // The second GetListener returns the same component but swaps its table. The handlers set in
    // between stay, and they receive whichever table is current when the event comes, so the notes
    // say second although they were set under first.
    h.Run("local P = GameMain.Runtime.PointerEventListener first, second = {name = 'first'}, {name = 'second'} "
          "local l = P.GetListener(first, box) "
          "l.onPointerClick = P.PointerEventDelegate(function(t, go, ev) note('click ' .. t.name) end) "
          "l.onEnable = P.ActiveEventDelegate(function(t, go) note('enable ' .. t.name) end) "
          "l.onDisable = P.ActiveEventDelegate(function(t, go) note('disable ' .. t.name) end) "
          "assert(P.GetListener(second, box) == l)");
    EXPECT_EQ(box->GetComponents<PointerEventListener>().size(), 1u);
    EXPECT_TRUE(Calls().empty());  // being added raised nothing
    Raise(box, UiEventKind::PointerClick);
    // Switching the object off and on runs onDisable, then onEnable, with no pointer event
    // involved.
    box->SetActive(false);
    box->SetActive(true);
    EXPECT_EQ(Calls(), (Strings{"click second", "disable second", "enable second"}));
    // The listener holds Lua references to its table and handlers. The count has to fall after it
    // is destroyed, or each destroyed listener would keep script objects alive. Only a drop is
    // required, as the exact number depends on what else the state holds.
    int held = h.State().LiveRefCount();
    GameObject::Destroy(box->GetComponent<PointerEventListener>());
    h.Step(2);
    EXPECT_LT(h.State().LiveRefCount(), held);
    EXPECT_TRUE(box->GetComponent<PointerEventListener>() == nullptr);
}

// Two lists side by side, each a 200 x 300 view over a 200 x 900 content holding one item
// with a ScrollEventListener that names the list's own view.
class TwoListsFixture : public ScriptUiFixture {
protected:
    // Plain pointers to objects in the scene; copying a List copies no objects and destroying one
    // frees none.
    struct List {
        eng::ScrollView* view;
        eng::RectTransform* content;
        GameObject* row;
    };
    // These initialisers call a member function while the fixture is still being built. That works
    // because MakeList uses only the base class, which is complete by then, and neither a nor b.
    List a = MakeList("A", 100);
    List b = MakeList("B", 400);

    List MakeList(const std::string& name, float x) {
        GameObject* viewObject = testsupport::UiLayout::MakeBox(name, canvas, {x, 100, 200, 300});
        // The content's top edge is at -600 + 900 = 300, level with the top of the view, so the
        // list starts at its beginning. The row covers the top 200 of it, which is 200 to 400 on
        // the screen.
        GameObject* contentObject = testsupport::UiLayout::MakeBox("Content", viewObject, {0, -600, 200, 900});
        GameObject* row = testsupport::UiLayout::MakeBox("Row", contentObject, {0, 700, 200, 200});
        auto* view = viewObject->AddComponent<eng::ScrollView>();
        view->SetHorizontal(false);
        view->SetContent(Rect(contentObject));
        // The listener is given its view explicitly, so each row feeds the view of its own list.
        ScrollEventListener::GetListener({}, row, view);
        return {view, Rect(contentObject), row};
    }
    // Drags on the screen from `from` upwards by `by` pixels, in steps of 10.
    void DragUp(base::Vector2 from, float by) {
        // A frame step follows every touch change, so the down, each move and the up are handled
        // one by one instead of merging into a single jump.
        InputInjector::TouchDown(0, from);
        h.Step();
        for (float moved = 10; moved <= by; moved += 10) {
            InputInjector::TouchMove(0, {from.x, from.y + moved});
            h.Step();
        }
        // The finger lifts where the last move left it, so the release adds no distance.
        InputInjector::TouchUp(0, {from.x, from.y + by});
        h.Step();
    }
};

TEST_F(TwoListsFixture, ADragOnARowMovesOnlyTheViewOfItsOwnList) {
    float startA = a.content->AnchoredPosition().y;
    float startB = b.content->AnchoredPosition().y;
    DragUp({200, 300}, 100);  // on list A's row
    // Of the 10 moves, the first only sets the point the view measures from; the other 9 give 90.
    EXPECT_FLOAT_EQ(a.content->AnchoredPosition().y, startA + 90);  // the first 10 pixels start the drag
    EXPECT_FLOAT_EQ(b.content->AnchoredPosition().y, startB);
    // A listener whose view is gone ignores the drags.
    GameObject::Destroy(a.view);
    // The content has moved up by 90, so the row now covers 290 to 490 and the same start point at
    // 300 still hits it.
    DragUp({200, 300}, 100);
    EXPECT_FLOAT_EQ(a.content->AnchoredPosition().y, startA + 90);
}

TEST_F(TwoListsFixture, ADragChainTakesTheStepsWhileTheViewStillGetsBeginAndEnd) {
    auto* listener = a.row->GetComponent<ScrollEventListener>();
    int steps = 0;
    // Starts as true and is only ever lowered, so it would hold even if no step came; the count of
    // steps is what rules that out.
    bool draggingDuringSteps = true;
    listener->onDrag = ScrollEventListener::PointerEventDelegate([&](luab::LuaTable, GameObject*, eng::PointerEventData*) {
        ++steps;
        draggingDuringSteps = draggingDuringSteps && a.view->IsDragging();
    });
    float start = a.content->AnchoredPosition().y;
    DragUp({200, 300}, 50);
    // 50 pixels in moves of 10 give 5 steps: the move that starts the drag raises a drag event
    // too.
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(draggingDuringSteps);
    // The view saw the begin, as it was dragging during the steps, and the end, as it no longer
    // is. Its content has not moved, because the chain took the steps in its place.
    EXPECT_FALSE(a.view->IsDragging());
    EXPECT_FLOAT_EQ(a.content->AnchoredPosition().y, start);
}

}  // namespace
}  // namespace uitest
