/*
 * Checks how a PropagateEventTrigger on a child either runs its own entries or hands an event on
 * to its parent, and how scripts simulate clicks. Most tests raise an event straight on the child
 * and read a journal filled by a recorder on the parent, where "Parent.3" means that the parent
 * got event kind 3. The trigger keeps the parent it had when it was enabled, so several tests move
 * objects and then toggle them, or deliberately do not. The scroll view test uses injected touches
 * instead, and the last test goes through Lua.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/UiDispatch.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "tests/platform/engine/UiFixture.h"
#include "tests/ui/ScriptUiFixture.h"
#include "ui/PropagateEventTrigger.h"

namespace uitest {
namespace {

using eng::GameObject;
using eng::InputInjector;
using eng::UiEventKind;
using GameMain::Runtime::PropagateEventTrigger;
using Strings = std::vector<std::string>;

// A parent that notes every event it gets, with a child carrying the trigger.
class PropagationFixture : public enginetest::UiFixture {
protected:
    // The initializers run in declaration order, and each object needs the one above it, so these
    // three lines must keep their order.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* parent = MakeBox("Parent", canvas, {100, 100, 400, 400});
    GameObject* child = MakeBox("Child", parent, {50, 50, 100, 100});
    Strings journal;
    PropagateEventTrigger* trigger = nullptr;

    void SetUp() override {
        parent->AddComponent<enginetest::UiEventRecorder>()->journal = &journal;
        // Added when the child already sits under Parent, so Parent is what the trigger remembers.
        trigger = child->AddComponent<PropagateEventTrigger>();
    }
    void Raise(UiEventKind kind) {
        eng::PointerEventData data;
        // Goes straight to the child without any hit test or pointer state, so a kind can be
        // raised alone, for example an up without a down.
        eng::UiDispatch::OnObject(child, kind, data);
    }
};

TEST_F(PropagationFixture, KindsWithoutAnEntryGoToTheParentAndTheOthersRunTheirEntries) {
    int downs = 0;
    trigger->entries.Add(UiEventKind::PointerDown).AddListener([&] { ++downs; });
    Raise(UiEventKind::PointerEnter);
    Raise(UiEventKind::PointerDown);
    EXPECT_EQ(journal, (Strings{"Parent.0"}));
    EXPECT_EQ(downs, 1);
    // The numbers are event kinds: 2 is PointerDown, which has an entry, and 0 is PointerEnter,
    // which has none yet and so reached the parent as "Parent.0".
    EXPECT_TRUE(trigger->CheckIsEventTriggerTypeRegister(2));
    EXPECT_FALSE(trigger->CheckIsEventTriggerTypeRegister(0));
    EXPECT_FALSE(trigger->CheckIsEventTriggerTypeRegister(17));
    // With an enter entry it handles enter itself.
    trigger->entries.Add(UiEventKind::PointerEnter);
    // The new entry has no listeners, yet its presence is enough to keep the event from the
    // parent: the journal stays at one line.
    Raise(UiEventKind::PointerEnter);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(PropagationFixture, TheStopFlagAndARootKeepEverythingAndADestroyedParentGetsNothing) {
    trigger->isStopAllEventPropagate = true;
    // No entries exist here, so without the flag these kinds would go to the parent.
    for (int k = 0; k < eng::kUiEventKindCount; ++k) Raise(static_cast<UiEventKind>(k));
    EXPECT_TRUE(journal.empty());
    // A root has no parent to hand anything to.
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<PropagateEventTrigger>();
    eng::PointerEventData data;
    // The dispatch reports the event as taken although there is no entry to run and no parent to
    // receive it.
    EXPECT_TRUE(eng::UiDispatch::OnObject(root, UiEventKind::PointerClick, data));
    // The parent is taken when the trigger is enabled: after a move the old one still gets
    // the events, until it is gone.
    trigger->isStopAllEventPropagate = false;
    GameObject* other = MakeBox("Other", canvas, {600, 100, 100, 100});
    // The trigger is not enabled again after this move, so it goes on using Parent. The move also
    // keeps the child alive when Parent is destroyed below.
    child->GetTransform()->SetParent(other->GetTransform());
    Raise(UiEventKind::PointerUp);
    EXPECT_EQ(journal, (Strings{"Parent.3"}));
    GameObject::Destroy(parent);
    // Raised straight after the destruction, with no step between: the remembered parent must
    // already count as gone.
    Raise(UiEventKind::PointerUp);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(PropagationFixture, StaleParentsThatPointAtEachOtherDoNotHang) {
    // child's trigger hands on to parent; parent, moved under child and enabled again,
    // hands on to child.
    parent->AddComponent<PropagateEventTrigger>();
    GameObject* holder = MakeBox("Holder", canvas, {0, 0, 10, 10});
    // The child has to leave Parent first, since Parent is about to become its child and the
    // hierarchy cannot contain a loop.
    child->GetTransform()->SetParent(holder->GetTransform());
    parent->GetTransform()->SetParent(child->GetTransform());
    // Toggling Parent makes its trigger take the child as its parent. The child is above it now
    // and is not toggled, so its own trigger still points at Parent, which closes the circle.
    parent->SetActive(false);
    parent->SetActive(true);
    Raise(UiEventKind::Drag);
    // Neither trigger has a Drag entry, so the event goes back and forth until the limit of 64
    // ends it with a single error.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "handed on 64 times"), 1);
}

TEST_F(PropagationFixture, AClickEntryInsideAScrollViewTakesClicksWhileDragsMoveTheView) {
    auto* view = parent->AddComponent<eng::ScrollView>();
    GameObject* contentObject = MakeBox("Content", parent, {0, -400, 400, 800});
    child->GetTransform()->SetParent(contentObject->GetTransform(), false);
    view->SetContent(dynamic_cast<eng::RectTransform*>(contentObject->GetTransform()));
    // With horizontal movement off, the sideways part of the release below cannot move the
    // content.
    view->SetHorizontal(false);
    child->SetActive(false);
    child->SetActive(true);  // the trigger takes its new parent
    int clicks = 0;
    trigger->entries.Add(UiEventKind::PointerClick).AddListener([&] { ++clicks; });
    base::Vector2 onChild = h.ScreenCenter(*child);
    h.Tap(onChild);
    EXPECT_EQ(clicks, 1);
    float before = view->Content()->AnchoredPosition().y;
    InputInjector::TouchDown(0, onChild);
    // This first move of 20 goes into starting the drag; the content follows from there. The next
    // one ends at 120, so the content travels 120 - 20 = 100.
    InputInjector::TouchMove(0, onChild + base::Vector2(0, 20));
    InputInjector::TouchMove(0, onChild + base::Vector2(0, 120));
    InputInjector::TouchUp(0, onChild + base::Vector2(200, 120));  // released off the child: no click
    h.Step(4);
    EXPECT_FLOAT_EQ(view->Content()->AnchoredPosition().y, before + 100);
    EXPECT_EQ(clicks, 1);
}

class SimulatedClickFixture : public ScriptUiFixture {};

TEST_F(SimulatedClickFixture, ScriptsPressOrClickAnObjectAndAnyOtherTypeIsAnError) {
    GameObject* button = testsupport::UiLayout::MakeBox("Button", canvas, {0, 0, 100, 100});
    // The click listener writes to the script journal while the recorder writes to the C++ one, so
    // a button click and a raw event can be told apart.
    button->AddComponent<eng::Button>()->onClick.AddListener([this] { h.Run("note('clicked')"); });
    Strings journal;
    button->AddComponent<enginetest::UiEventRecorder>()->journal = &journal;
    SetGlobal("button", button);
    // Type 4 is a click and type 2 a press. The last call has both a nil object and an unsupported
    // type: nil is let through quietly, while the same type 0 on a real button is an error further
    // down.
    h.Run("local U = GameMain.Runtime.ExecuteEventsUtility U.SimulateClickFunc(button, 4) U.SimulateClickFunc(button, 2) "
          "U.SimulateClickFunc(nil, 0)");
    // The press reaches the recorder but does not set off onClick. Calls() also empties the script
    // journal, so the last check of this test covers the refused call alone.
    EXPECT_EQ(Calls(), (Strings{"clicked"}));
    EXPECT_EQ(journal, (Strings{"Button.4", "Button.2"}));
    std::string error = h.ErrorOf("GameMain.Runtime.ExecuteEventsUtility.SimulateClickFunc(button, 0)");
    EXPECT_NE(error.find("'type'"), std::string::npos) << error;
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace uitest
