/*
 * Drives a scroll view by injected touches and wheel steps, by direct setters and by calling its
 * event handlers, and checks where the content ends up. The content's anchored position holds the
 * scroll state, and the normalised position is worked out from it and the hidden length. The view
 * moves the content as soon as a handler or setter is called, but reports changes to its listener
 * once in the stepped frame. The fixture collects those reports in a list that tests clear when
 * they want to count from a fresh start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::GameObject;
using eng::InputInjector;

// A viewport of 300 x 400 at (100, 100) with a content of 300 x 1000 hung from its top-left
// corner: 600 pixels of the content are hidden, and at the start the view shows its top.
class ScrollViewFixture : public UiFixture {
protected:
    // These initialisers run in the order of declaration and each uses the ones above it, so the
    // order must be kept.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeBox("Viewport", canvas, {100, 100, 300, 400});
    GameObject* contentObject = MakeBox("Content", viewport, {0, 0, 300, 1000});
    eng::RectTransform* content = dynamic_cast<eng::RectTransform*>(contentObject->GetTransform());
    eng::ScrollView* view = viewport->AddComponent<eng::ScrollView>();
    std::vector<base::Vector2> raised;

    void SetUp() override {
        // With anchor and pivot both at the top left, the anchored y is the number of pixels
        // scrolled: 0 shows the top and 600 the end. The position is set again afterwards because
        // MakeBox placed the content before these anchors applied.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        view->SetContent(content);
        view->onValueChanged.AddListener([this](base::Vector2 p) { raised.push_back(p); });
    }
    float Y() const { return content->AnchoredPosition().y; }
};

TEST_F(ScrollViewFixture, DragsAndWheelStepsMoveTheContentInsideTheViewport) {
    view->SetHorizontal(false);
    struct Step {
        const char* what;
        std::function<void()> act;  // queued or done before the frame is stepped
        float y;                    // the content's anchored y after the frame
        float normalized;           // vertical, after the frame
        int raised;                 // value-changed events in the frame
    };
    // Each step starts from where the one before left the content, so the order matters. The drag
    // counts from y 310, where it began, so a finger at 410 gives 100, and the normalised value is
    // 1 - 100 / 600. The wheel then takes 120 off 600, which leaves 480 and 1 - 480 / 600 = 0.2.
    const std::vector<Step> steps = {
        {"a still frame", [] {}, 0, 1, 0},
        {"finger down", [] { InputInjector::TouchDown(0, {250, 300}); }, 0, 1, 0},
        {"past the drag threshold: the drag starts here", [] { InputInjector::TouchMove(0, {250, 310}); }, 0, 1, 0},
        {"up by 100 (sideways ignored)", [] { InputInjector::TouchMove(0, {230, 410}); }, 100, 500.0f / 600, 1},
        {"past the end: clamped", [] { InputInjector::TouchMove(0, {230, 1000}); }, 600, 0, 1},
        {"further still: no move, no event", [] { InputInjector::TouchMove(0, {230, 1100}); }, 600, 0, 0},
        {"release", [] { InputInjector::TouchUp(0, {230, 1100}); }, 600, 0, 0},
        {"wheel up 120: towards the top", [] { InputInjector::Wheel({0, 120}, {250, 300}); }, 480, 0.2f, 1},
        {"wheel over nothing", [] { InputInjector::Wheel({0, 120}, {900, 300}); }, 480, 0.2f, 0},
        {"wheel far up: clamped at the top", [] { InputInjector::Wheel({0, 5000}, {250, 300}); }, 0, 1, 1},
        {"a sideways wheel on a vertical view counts along it",
         [] { InputInjector::Wheel({60, 10}, {250, 300}); }, 60, 0.9f, 1},
        {"normalised position set twice: one event", [this] {
             // This alone would put the content at 450. The event goes out in the frame, after the
             // second call, so the listener hears only of 0.5.
             view->SetVerticalNormalizedPosition(0.25f);
             view->SetVerticalNormalizedPosition(0.5f);
         }, 300, 0.5f, 1},
        {"moved away and back in one frame: no event", [this] {
             // The view compares where the content stands when the frame runs, so a detour between
             // frames goes unnoticed.
             content->SetAnchoredPosition({0, 10});
             content->SetAnchoredPosition({0, 300});
         }, 300, 0.5f, 0},
        {"a script moves the content past the top: pulled back", [this] { content->SetAnchoredPosition({0, -50}); },
         0, 1, 1},
        {"a value beyond 0..1 is clamped", [this] { view->SetVerticalNormalizedPosition(-3); }, 600, 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        raised.clear();
        s.act();
        h.Step();
        EXPECT_FLOAT_EQ(Y(), s.y);
        EXPECT_NEAR(view->VerticalNormalizedPosition(), s.normalized, 1e-5);
        // Stops the test on a wrong count, so back() below is not called on an empty list.
        ASSERT_EQ(static_cast<int>(raised.size()), s.raised);
        if (s.raised) {
            EXPECT_NEAR(raised.back().y, s.normalized, 1e-5);
        }
    }
}

TEST_F(ScrollViewFixture, AHorizontalViewMovesAlongXOnly) {
    // The content is now 600 pixels wider than the viewport and exactly as tall.
    content->SetSizeDelta({900, 400});
    view->SetVertical(false);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0);
    InputInjector::TouchDown(0, {350, 300});
    InputInjector::TouchMove(0, {340, 300});
    InputInjector::TouchMove(0, {40, 250});
    h.Step(3);
    // The drag begins at x 340 and ends at 40, which gives -300, half of the hidden 600. The 50
    // pixels moved down are dropped because vertical scrolling is off.
    EXPECT_EQ(content->AnchoredPosition(), base::Vector2(-300, 0));
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.5f);
    // A vertical wheel turns it; up moves the content towards its start.
    InputInjector::TouchUp(0, {40, 250});
    InputInjector::Wheel({0, 100}, {250, 300});
    h.Step(2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -400);
    view->SetNormalizedPosition({0, 1});
    EXPECT_EQ(content->AnchoredPosition(), base::Vector2(0, 0));
}

TEST_F(ScrollViewFixture, ContentNoLargerThanTheViewportStaysAtItsPivotSide) {
    content->SetSizeDelta({300, 250});
    // Shrinking the content may itself raise an event, so a frame runs and the list is cleared
    // before the input starts.
    h.Step();
    raised.clear();
    InputInjector::TouchDown(0, {250, 300});
    InputInjector::TouchMove(0, {250, 320});
    InputInjector::TouchMove(0, {250, 420});
    InputInjector::TouchUp(0, {250, 420});
    InputInjector::Wheel({0, -300}, {250, 300});
    h.Step(5);
    EXPECT_FLOAT_EQ(Y(), 0);
    // With nothing hidden there is no range to divide by, and the position reads 0 although the
    // top is showing.
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0);
    EXPECT_TRUE(raised.empty());
    // Growing the content past the viewport is a move.
    content->SetSizeDelta({300, 700});
    h.Step();
    // The content still hangs at its top, but 300 pixels are hidden now, so the normalised
    // position is no longer the 0 of a view without a range.
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(ScrollViewFixture, ForwardedEventsMoveItAsTheInputPassDoes) {
    auto at = [](float y) {
        eng::PointerEventData data;
        data.position = {250, y};
        return data;
    };
    view->OnDrag(at(400));  // no drag begun: nothing
    EXPECT_FLOAT_EQ(Y(), 0);
    // The start point is remembered here, so the content has moved 320 - 200 = 120 after the two
    // drags. No threshold applies, because the handlers are called directly.
    view->OnBeginDrag(at(200));
    view->OnDrag(at(250));
    view->OnDrag(at(320));
    EXPECT_FLOAT_EQ(Y(), 120);
    view->OnEndDrag(at(320));
    view->OnDrag(at(500));
    EXPECT_FLOAT_EQ(Y(), 120);
    eng::PointerEventData wheel;
    wheel.scrollDelta = {0, -30};
    // The wheel turned down by 30 adds to the 120. The event carries no position: the view does
    // not check where the pointer is.
    view->OnScroll(wheel);
    EXPECT_FLOAT_EQ(Y(), 150);
    h.Step();
    // Two drags and a wheel step came before this frame, yet they are reported together.
    EXPECT_EQ(raised.size(), 1u);

    // A disabled view takes nothing.
    view->SetEnabled(false);
    view->OnBeginDrag(at(200));
    view->OnDrag(at(300));
    view->OnScroll(wheel);
    EXPECT_FLOAT_EQ(Y(), 150);
}

}  // namespace
}  // namespace enginetest
