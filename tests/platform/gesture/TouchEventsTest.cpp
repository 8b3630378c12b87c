// The touch events of the gesture package over real frames: one followed finger, Held every
// frame it is down, the swipe after 10 px, and the object under the finger from the UI pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/gesture/TouchEvents.h"
#include "tests/support/EngineHarness.h"

using gesture::SwipeDirection;
using gesture::TouchEvents;
using gesture::TouchInfo;
using Kind = TouchEvents::Kind;

namespace {

// Every event as "<kind letter><x>,<y>" (S, H, E), with the infos.
class TouchEventsTest : public ::testing::Test {
protected:
    void Listen() {
        for (Kind kind : {Kind::Started, Kind::Held, Kind::Ended})
            ids.push_back(TouchEvents::Add(kind, [this, kind](const TouchInfo& info) {
                static const char kLetters[] = "SHE";
                events.push_back(kLetters[static_cast<int>(kind)] + std::to_string(static_cast<int>(info.position.x)) +
                                 "," + std::to_string(static_cast<int>(info.position.y)));
                infos.push_back(info);
            }));
    }

    testsupport::EngineHarness h;
    std::vector<TouchEvents::ListenerId> ids;
    std::vector<std::string> events;
    std::vector<TouchInfo> infos;
};

}  // namespace

TEST_F(TouchEventsTest, HeldComesEveryFrameTheFingerIsDownTheFirstIncluded) {
    Listen();
    h.TouchDown({10, 20});
    h.Step(2);  // stationary frames count too
    h.TouchMove({12, 20});
    h.TouchUp({15, 20});
    h.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"S10,20", "H10,20", "H10,20", "H10,20", "H12,20", "E15,20"}));
    EXPECT_EQ(infos[4].delta, base::Vector2(2, 0));
    EXPECT_EQ(infos[5].delta, base::Vector2(3, 0));
}

TEST_F(TouchEventsTest, TheSwipeIsNoneUntilTenPixelsThenTheMainAxisOfTheMovement) {
    Listen();
    struct Case {
        base::Vector2 to;
        SwipeDirection swipe;
    };
    // From (100, 100): within 10 px nothing; then the axis of the whole movement so far,
    // even when the finger comes back closer.
    const Case cases[] = {
        {{105, 100}, SwipeDirection::None}, {{109, 104}, SwipeDirection::None}, {{110, 100}, SwipeDirection::Right},
        {{111, 140}, SwipeDirection::Up},   {{100, 95}, SwipeDirection::Down},  {{80, 98}, SwipeDirection::Left},
        {{100, 100}, SwipeDirection::Left},
    };
    h.TouchDown({100, 100});
    EXPECT_EQ(infos.back().swipe, SwipeDirection::None);
    for (const Case& c : cases) {
        h.TouchMove(c.to);
        EXPECT_EQ(infos.back().swipe, c.swipe) << c.to.x << "," << c.to.y;
    }
    h.TouchUp({100, 100});
    EXPECT_EQ(events.back(), "E100,100");
    EXPECT_EQ(infos.back().swipe, SwipeDirection::Left);
    // The next touch starts again from nothing.
    h.TouchDown({300, 300});
    EXPECT_EQ(infos.back().swipe, SwipeDirection::None);
}

TEST_F(TouchEventsTest, OneFingerIsFollowedAndOthersAreIgnoredUntilItIsLifted) {
    Listen();
    h.TouchDown({10, 10}, 3);
    h.TouchDown({50, 50}, 1);  // a second finger, lower id, while the first is down
    h.TouchUp({11, 10}, 3);
    h.TouchMove({51, 50}, 1);  // still ignored: it went down while another was followed
    h.TouchUp({52, 50}, 1);
    h.TouchDown({70, 70}, 1);  // a new finger after the first was lifted
    EXPECT_EQ(events, (std::vector<std::string>{"S10,10", "H10,10", "H10,10", "E11,10", "S70,70", "H70,70"}));
}

TEST_F(TouchEventsTest, AFingerFirstSeenAsItEndsGetsStartedThenEndedInThatFrame) {
    // Down in a frame before anyone listened, so the events first see the finger as it ends.
    h.TouchDown({40, 40});
    Listen();
    h.TouchUp({44, 40});
    EXPECT_EQ(events, (std::vector<std::string>{"S44,40", "E44,40"}));
}

TEST_F(TouchEventsTest, TheObjectUnderTheFingerIsTheOneTheUiPassHits) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::UiRaycaster>();
    eng::GameObject* box = eng::GameObject::Create("Box", canvas->GetTransform());
    auto* rect = box->AddComponent<eng::RectTransform>();
    box->AddComponent<eng::Image>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    Listen();
    h.TouchDown({50, 50});
    h.TouchMove({150, 50});
    h.TouchUp({60, 60});
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_TRUE(infos[0].overUi);
    EXPECT_EQ(infos[0].pickedObject, box);
    EXPECT_FALSE(infos[2].overUi);
    EXPECT_EQ(infos[2].pickedObject, nullptr);
    EXPECT_EQ(infos[3].pickedObject, box);
}

TEST_F(TouchEventsTest, ListenersGoByIdAndAThrowingOneIsLoggedWhileTheOthersRun) {
    int calls = 0;
    TouchEvents::ListenerId throwing =
        TouchEvents::Add(Kind::Started, [](const TouchInfo&) { throw std::runtime_error("listener broke"); });
    TouchEvents::ListenerId counting = TouchEvents::Add(Kind::Started, [&calls](const TouchInfo&) { ++calls; });
    EXPECT_NE(throwing, 0u);
    EXPECT_NE(throwing, counting);
    EXPECT_EQ(TouchEvents::Add(Kind::Started, nullptr), 0u);
    h.ExpectEngineErrors(1);
    h.Tap({5, 5});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.Logs().Count("listener broke"), 1);
    EXPECT_TRUE(TouchEvents::Remove(throwing));
    EXPECT_FALSE(TouchEvents::Remove(throwing));
    EXPECT_TRUE(TouchEvents::Remove(counting));
    h.Tap({5, 5});
    EXPECT_EQ(calls, 1);
}

TEST(TouchEventsEngines, ListenersGoWithTheEngineAndANewEngineIsHookedAgain) {
    int calls = 0;
    {
        testsupport::EngineHarness first;
        TouchEvents::Add(Kind::Started, [&calls](const TouchInfo&) { ++calls; });
        first.Tap({5, 5});
    }
    testsupport::EngineHarness second;
    second.Tap({5, 5});
    EXPECT_EQ(calls, 1);
    TouchEvents::Add(Kind::Started, [&calls](const TouchInfo&) { ++calls; });
    second.Tap({5, 5});
    EXPECT_EQ(calls, 2);
}
