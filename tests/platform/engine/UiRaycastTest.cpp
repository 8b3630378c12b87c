/*
 * Checks which UI object a screen point hits and how touches become clicks, drags and hover
 * events. The raycast tests ask for the hit list directly. The others queue touches through the
 * injector and then step frames, since the UI pass handles them while a frame runs. Each test
 * builds its own canvas, and positions are chosen so that one point tells the outcomes apart.
 */
#include <gtest/gtest.h>

#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/IRaycastFilter.h"
#include "platform/engine/ui/UiInput.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::GameObject;
using Names = std::vector<std::string>;

// Lets touches through the left half of the screen only.
class LeftHalfFilter : public eng::ScriptComponent, public eng::IRaycastFilter {
public:
    // 640 is half of the 1280 pixel screen width.
    bool IsRaycastLocationValid(base::Vector2 p) const override { return p.x < 640; }
};

class UiRaycast : public UiFixture {};

// Hits come back topmost first: the higher sorting order wins, then the later canvas, and within a
// canvas whatever is drawn later, with children above their parent.
TEST_F(UiRaycast, SortingOrderThenHierarchyThenLaterGraphicFirst) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 5);
    GameObject* later = MakeCanvas("Later", 0);
    // High is sorted above everything although Later comes after it.
    MakeBox("HighBox", high, {0, 0, 100, 100});
    MakeBox("LowA", low, {0, 0, 100, 100});
    GameObject* lowB = MakeBox("LowB", low, {0, 0, 100, 100});
    MakeBox("LowBChild", lowB, {0, 0, 100, 100});
    MakeBox("LaterBox", later, {0, 0, 100, 100});
    EXPECT_EQ(HitNames({50, 50}), (Names{"HighBox", "LaterBox", "LowBChild", "LowB", "LowA"}));

    // Moving a graphic to the end of its siblings puts it on top within its canvas.
    low->GetTransform()->GetChild(0)->MoveToLastSibling();
    // LowB and its child keep their order to each other, because only LowA moved.
    EXPECT_EQ(HitNames({50, 50}), (Names{"HighBox", "LaterBox", "LowA", "LowBChild", "LowB"}));
    EXPECT_EQ(eng::UiInput::ObjectAt({50, 50})->Name(), "HighBox");
    // The boxes end at x = 100, so a point at 150 hits none of them.
    EXPECT_EQ(HitNames({150, 50}), Names{});
}

TEST_F(UiRaycast, NestedCanvasesSortByOverrideAndNeedTheirOwnRaycaster) {
    GameObject* root = MakeCanvas("Root", 0);
    // The last argument turns on the override, so this canvas sorts by its own order 3 and not
    // with its parent.
    GameObject* raised = MakeCanvas("Raised", 3, true, root, true);
    // Without the override the 9 is ignored and the parent's order applies.
    GameObject* inherits = MakeCanvas("Inherits", 9, true, root, false);
    // Its order 7 would put it on top of everything, so its absence from the hits can only come
    // from the missing raycaster.
    GameObject* silent = MakeCanvas("Silent", 7, false, root, true);
    MakeBox("RaisedBox", raised, {0, 0, 100, 100});
    MakeBox("InheritsBox", inherits, {0, 0, 100, 100});
    MakeBox("SilentBox", silent, {0, 0, 100, 100});
    MakeBox("RootTop", root, {0, 0, 100, 100});
    EXPECT_EQ(raised->GetComponent<eng::Canvas>()->RenderOrder(), 3);
    EXPECT_EQ(inherits->GetComponent<eng::Canvas>()->RenderOrder(), 0);
    // Inherits draws with the root's order 0, so the root's later graphic is above it;
    // Silent has no raycaster and is never hit.
    EXPECT_EQ(HitNames({50, 50}), (Names{"RaisedBox", "RootTop", "InheritsBox"}));
}

TEST_F(UiRaycast, TargetsFiltersAndGroupsDecideWhatCanBeHit) {
    // One way to change the box or the group around it, and whether the box can still be hit
    // afterwards.
    struct Case {
        const char* name;
        void (*setup)(GameObject& box, GameObject& group);
        bool hit;
    };
    const Case cases[] = {
        {"plain", [](GameObject&, GameObject&) {}, true},
        {"not a raycast target", [](GameObject& b, GameObject&) { b.GetComponent<eng::Image>()->SetRaycastTarget(false); }, false},
        {"disabled graphic", [](GameObject& b, GameObject&) { b.GetComponent<eng::Image>()->SetEnabled(false); }, false},
        {"inactive object", [](GameObject& b, GameObject&) { b.SetActive(false); }, false},
        {"group stops raycasts",
         [](GameObject&, GameObject& g) { g.AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false); }, false},
        {"disabled group counts for nothing",
         [](GameObject&, GameObject& g) {
             auto* group = g.AddComponent<eng::CanvasGroup>();
             group->SetBlocksRaycasts(false);
             group->SetEnabled(false);
         },
         true},
        {"non-interactable group still takes touches",
         [](GameObject&, GameObject& g) { g.AddComponent<eng::CanvasGroup>()->SetInteractable(false); }, true},
        {"filter refuses", [](GameObject&, GameObject& g) { g.AddComponent<LeftHalfFilter>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* group = MakeBox("Group", canvas, {0, 0, 1280, 720});
        // The group's own image covers the screen and would show up in the hit list, which must
        // hold the box alone.
        group->GetComponent<eng::Image>()->SetRaycastTarget(false);
        // Spans x from 700 to 800, in the right half, so the filter on its parent refuses the
        // point at 750.
        GameObject* box = MakeBox("Box", group, {700, 0, 100, 100});
        c.setup(*box, *group);
        EXPECT_EQ(HitNames({750, 50}) == Names{"Box"}, c.hit);
        // Removed and stepped so that this canvas cannot be hit in the next case, which builds
        // another in the same place.
        GameObject::Destroy(canvas);
        h.Step();
    }
}

class UiTap : public UiFixture {
protected:
    // The members are built in this order, each from the one before, so they must not be
    // reordered. The button covers x 100 to 300 and y 100 to 180.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* buttonObject = MakeBox("Button", canvas, {100, 100, 200, 80});
    eng::Button* button = buttonObject->AddComponent<eng::Button>();
    int clicks = 0;

    // The listener captures the fixture, which outlives the button's use within the test.
    void SetUp() override { button->onClick.AddListener([this] { ++clicks; }); }
};

TEST_F(UiTap, ATapOnAButtonClicksItThroughTheUiPass) {
    EXPECT_TRUE(h.TapObject(*buttonObject));
    EXPECT_EQ(clicks, 1);
    // Outside the button, so the count stays at 1.
    h.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // A label on the button still lets the click reach the button above it.
    MakeBox("Label", buttonObject, {0, 0, 200, 80});
    // The touch lands on the label, which handles no clicks, so the click goes up to the parent
    // that does.
    h.Tap({150, 120});
    EXPECT_EQ(clicks, 2);
    // An image drawn above the button takes the touch.
    MakeBox("Cover", canvas, {0, 0, 1280, 720});
    // The cover is a sibling and not a child of the button, so a touch on it does not pass on to
    // the button.
    h.Tap({150, 120});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTap, ClickNeedsTheReleaseOnThePressedObject) {
    eng::InputInjector::TouchDown(0, {150, 120});
    eng::InputInjector::TouchMove(0, {152, 121});
    // The release is off the button, so the press does not become a click.
    eng::InputInjector::TouchUp(0, {500, 500});
    // Three touch events are queued, and three frames give them time to be handled.
    h.Step(3);
    EXPECT_EQ(clicks, 0);
    // Back on the button before lifting: a click (nothing takes drags here).
    eng::InputInjector::TouchDown(0, {150, 120});
    eng::InputInjector::TouchMove(0, {500, 500});
    eng::InputInjector::TouchUp(0, {160, 130});
    h.Step(3);
    EXPECT_EQ(clicks, 1);
}

// A button is interactable only if its own flag and each enabled group above it allow it. The
// steps turn one of these off at a time.
TEST_F(UiTap, InteractabilityFollowsEveryGroupAbove) {
    GameObject* panel = MakeBox("Panel", canvas, {0, 0, 1280, 720});
    panel->GetComponent<eng::Image>()->SetRaycastTarget(false);
    // The panel covers the whole screen, and reparenting keeps world values, so the button stays
    // where a tap expects it.
    buttonObject->GetTransform()->SetParent(panel->GetTransform());
    auto* outer = canvas->AddComponent<eng::CanvasGroup>();
    auto* inner = panel->AddComponent<eng::CanvasGroup>();
    EXPECT_TRUE(button->IsInteractable());

    inner->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // The tap still lands on the button, but a button that is not interactable does not report a
    // click.
    h.TapObject(*buttonObject);
    EXPECT_EQ(clicks, 0);

    // A disabled group drops out of the check, though its own flag is still false.
    inner->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    outer->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    outer->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    button->SetInteractable(true);
    h.TapObject(*buttonObject);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTap, PointerOverUiFollowsEachFinger) {
    eng::InputInjector::TouchDown(3, {150, 120});
    eng::InputInjector::TouchDown(1, {900, 600});
    h.Step();
    EXPECT_TRUE(eng::UiInput::IsPointerOverUi(3));
    EXPECT_FALSE(eng::UiInput::IsPointerOverUi(1));
    // Without a finger id the question is whether any finger is over the UI, and finger 3 is.
    EXPECT_TRUE(eng::UiInput::IsPointerOverUi());
    eng::InputInjector::TouchUp(3, {150, 120});
    eng::InputInjector::TouchUp(1, {900, 600});
    h.Step();
    EXPECT_TRUE(eng::UiInput::IsPointerOverUi(3));  // in the frame it ended
    h.Step();
    EXPECT_FALSE(eng::UiInput::IsPointerOverUi());
}

// An item with a button inside a list that records drags, so a touch on the item may turn into a
// click for one or a drag for the other.
class UiDrag : public UiFixture {
protected:
    Names events;
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* list = MakeBox("List", canvas, {0, 0, 600, 600});
    GameObject* item = MakeBox("Item", list, {100, 100, 100, 100});
    int clicks = 0;

    void SetUp() override {
        auto* recorder = list->AddComponent<UiEventRecorder>();
        recorder->journal = &events;
        using K = eng::UiEventKind;
        // Only the drag kinds are taken, so the recorder leaves clicks to the button.
        recorder->kinds = eng::UiKindBit(K::InitializePotentialDrag) | eng::UiKindBit(K::BeginDrag) |
                       eng::UiKindBit(K::Drag) | eng::UiKindBit(K::EndDrag);
        item->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
    }
    // Steps a frame after each move, so every move is handled on its own. Only x changes, so
    // distances can be read from it.
    void Move(float x) {
        eng::InputInjector::TouchMove(0, {x, 150});
        h.Step();
    }
};

TEST_F(UiDrag, DraggingStartsAtTenPixelsAndCancelsTheClick) {
    // Enum numbers: 12 initialize, 13 begin, 5 drag, 14 end.
    eng::InputInjector::TouchDown(0, {150, 150});
    h.Step();
    EXPECT_EQ(events, Names{"List.12"});
    Move(159);
    // 9 pixels from the press is still short of the threshold; the next move makes it 10.
    EXPECT_EQ(events, Names{"List.12"});
    Move(160);
    // The beginning and the first drag event come in the same frame.
    EXPECT_EQ(events, (Names{"List.12", "List.13", "List.5"}));
    Move(160);  // no movement, no drag event
    Move(150);
    eng::InputInjector::TouchUp(0, {150, 150});
    h.Step();
    // The second drag event belongs to the move back to 150. The touch ends where it began and on
    // the item, yet there is no click, because a drag has started.
    EXPECT_EQ(events, (Names{"List.12", "List.13", "List.5", "List.5", "List.14"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiDrag, ShortWigglesStillClick) {
    eng::InputInjector::TouchDown(0, {150, 150});
    h.Step();
    Move(155);
    // The finger travels 10 pixels from 155 to 145, but is never more than 5 from the press at
    // 150. The threshold is measured from the press, so no drag begins.
    Move(145);
    eng::InputInjector::TouchUp(0, {150, 150});
    h.Step();
    EXPECT_EQ(events, Names{"List.12"});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrag, EnterAndExitFollowTheHoveredObjects) {
    Names hover;
    // A second recorder on the list with its own journal, so that hover events do not mix with the
    // drag events noted by the first.
    auto* onList = list->AddComponent<UiEventRecorder>();
    auto* onItem = item->AddComponent<UiEventRecorder>();
    for (auto* p : {onList, onItem}) {
        p->journal = &hover;
        p->kinds = eng::UiKindBit(eng::UiEventKind::PointerEnter) | eng::UiKindBit(eng::UiEventKind::PointerExit);
    }
    eng::InputInjector::TouchDown(0, {150, 150});  // on the item, inside the list
    h.Step();
    // Entering goes from the inner object outwards, and the list counts as hovered because the
    // item is its child. Kind 0 is enter and 1 is exit.
    EXPECT_EQ(hover, (Names{"Item.0", "List.0"}));
    Move(400);  // still in the list, off the item
    EXPECT_EQ(hover, (Names{"Item.0", "List.0", "Item.1"}));
    eng::InputInjector::TouchUp(0, {400, 150});
    h.Step();
    // Lifting the finger ends the hover, so the list gets its exit even though the touch was still
    // inside it.
    EXPECT_EQ(hover, (Names{"Item.0", "List.0", "Item.1", "List.1"}));
}

}  // namespace
}  // namespace enginetest
