// One card, the fan and the pool over frames: the path animation's timing, the touch
// straightening and recovery, the layout and root moves, and spare cards.
#include <gtest/gtest.h>

#include <cmath>

#include "cards/CardAnimationCurve.h"
#include "cards/CardListPool.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Transform.h"
#include "tests/cards/HandFixture.h"

using namespace cardstest;
using base::Vector3;

namespace {

class CardLayoutTest : public ::testing::Test {
protected:
    // The harness and the log capture are members, so both exist before this body creates the
    // first object.
    CardLayoutTest() {
        CardsComponentTypes::Register();
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        card = MakeCard(canvas->GetTransform());
    }
    // The card's root carries a canvas of its own; its sorting override shows whether the card is
    // raised above the others.
    eng::Canvas* RootCanvas() const { return card->Root()->GetGameObject()->GetComponent<eng::Canvas>(); }
    // Signed angle in (-180, 180].
    static float Signed(float degrees) { return base::Mathf::DeltaAngle(0, degrees); }

    testsupport::EngineHarness h;
    testsupport::LogCapture log{fw::Log::Channel()};
    eng::GameObject* canvas;
    CardLayoutItem* card;
};

}  // namespace

TEST_F(CardLayoutTest, APathAnimationAtSpeedThreeEndsOnTheFourthFrameOfATenth) {
    card->SetDrawCardAniamation(CardAnimationType::Curve);
    // Type Curve creates a CardAnimationCurve, which this unchecked cast relies on.
    auto* a = static_cast<CardAnimationCurve*>(card->GetGrawCardAniamation());
    card->SetDrawCardAniamation(CardAnimationType::Curve);
    EXPECT_EQ(card->GetGrawCardAniamation(), a);  // the same type keeps the object
    a->SetLine({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    a->SetSpeed(3);
    a->SetOriginAngle(-15);
    a->SetFinalAngle(15);
    a->SetOriginScale(0.5f);
    a->SetFinalScale(1);
    // Sets up what an earlier run could leave behind, raised sorting, a finished flag and progress
    // 0.7, so that BeginAnimation has something to reset.
    card->PrioritySort();
    a->IsCompletle = true;
    a->progress = 0.7f;
    a->BeginAnimation();
    EXPECT_FALSE(RootCanvas()->OverrideSorting());
    EXPECT_FALSE(a->IsCompletle);
    EXPECT_EQ(a->GetProgress(), 0);
    EXPECT_EQ(card->GetPos3D(), Vector3(0, 0, 0));
    // The engine gives angles from 0 up to 360, so -15 comes back as 345 and has to be compared as
    // a signed angle.
    EXPECT_NEAR(Signed(card->GetTransform()->LocalEulerAngles().z), -15, 1e-3);
    EXPECT_EQ(card->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    // Each frame adds 0.1 * 3 = 0.3. The fourth would reach 1.2 and is held at 1, and only then is
    // the animation complete.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (int frame = 0; frame < 4; ++frame) {
        a->Advance(0.1f);
        EXPECT_NEAR(a->GetProgress(), expected[frame], 1e-5) << "frame " << frame + 1;
        EXPECT_EQ(a->IsCompletle, frame == 3) << "frame " << frame + 1;
    }
    EXPECT_EQ(a->GetProgress(), 1);
    EXPECT_NEAR(card->GetPos3D().x, 20, 1e-4);
    EXPECT_NEAR(Signed(card->GetTransform()->LocalEulerAngles().z), 15, 1e-3);
    // Progress can still be set by hand after the end: the middle of the path is (10, 5).
    a->SetProgress(0.5f);
    EXPECT_NEAR(card->GetPos3D().x, 10, 1e-4);
    EXPECT_NEAR(card->GetPos3D().y, 5, 1e-4);
}

TEST_F(CardLayoutTest, ABadSpeedWarnsOnceAndEndsTheAnimationOnItsNextFrame) {
    card->SetDisCardAniamation(CardAnimationType::Curve);
    CardAnimationBase* a = card->GetDisCardAniamation();
    // NaN is in the list because it fails every comparison: a test for 'at most 0' would let it
    // pass, a test for 'not above 0' catches it.
    for (float speed : {0.0f, -2.0f, std::nanf("")}) {
        // Cleared in each round, so that the count of 1 holds for each speed by itself.
        log.Clear();
        a->SetSpeed(speed);
        a->BeginAnimation();
        a->Advance(1.0f / 60);
        EXPECT_TRUE(a->IsCompletle) << speed;
        EXPECT_EQ(log.Count(base::LogLevel::Warning, "is not above 0"), 1) << speed;
    }
    // A path without points leaves the card where it is.
    card->SetPos3D({7, 8, 0});
    a->SetSpeed(3);
    a->BeginAnimation();
    a->Advance(0.1f);
    EXPECT_EQ(card->GetPos3D(), Vector3(7, 8, 0));
}

TEST_F(CardLayoutTest, ATiltedCardStraightensAndRecoversTheShortWay) {
    card->SetRot(20);
    card->ResetTouchprogress();
    EXPECT_TRUE(RootCanvas()->OverrideSorting());
    EXPECT_EQ(RootCanvas()->SortingOrder(), 2);
    // The root inherits the card's tilt of 20 degrees, and this is the angle from which
    // straightening starts.
    EXPECT_NEAR(card->originalRootAngle, 20, 1e-3);
    card->SetTouchprogress(0.5f);
    EXPECT_NEAR(Signed(card->Root()->EulerAngles().z), 10, 1e-3);
    card->SetTouchprogress(3);  // held at upright
    EXPECT_EQ(card->GetTouchprogress(), 1);
    EXPECT_NEAR(Signed(card->Root()->EulerAngles().z), 0, 1e-3);
    // Upright in the world under a parent tilted by 20 means a local angle of -20, which the
    // engine gives as 340.
    EXPECT_NEAR(card->Root()->LocalEulerAngles().z, 340, 1e-3);

    card->Root()->SetLocalPosition({0, 90, 0});  // lifted, as a drag leaves it
    // Recovery starts from the pose the root has now, local y 90 and angle -20, so half of the way
    // is 45 and -10.
    card->ResetTouchRecoverProgress();
    EXPECT_FALSE(RootCanvas()->OverrideSorting());
    card->SetTouchRecoverProgress(0.5f);
    // Through 350 (-10) back to 0, not through 180.
    EXPECT_NEAR(Signed(card->Root()->LocalEulerAngles().z), -10, 1e-3);
    EXPECT_NEAR(card->Root()->LocalPosition().y, 45, 1e-3);
    card->SetTouchRecoverProgress(1);
    EXPECT_NEAR(Signed(card->Root()->LocalEulerAngles().z), 0, 1e-3);
    EXPECT_EQ(card->Root()->LocalPosition(), Vector3());
    // A local angle of 0 puts the root back under the card's own tilt, 20 degrees in the world.
    EXPECT_NEAR(Signed(card->Root()->EulerAngles().z), 20, 1e-3);
}

TEST_F(CardLayoutTest, TheCardTakesItsRootsPlaceWhenItLeaves) {
    card->SetPos3D({100, 100, 0});
    card->Root()->SetLocalPosition({30, 40, 0});
    card->Root()->SetLocalEulerAngles({0, 0, 12});
    card->PrioritySort();
    // The card moves to where its root is, 100 + 30 and 100 + 40, and takes its angle; the root's
    // local offset then goes to zero, so the picture stays in place on the screen.
    card->ResetDisCardRoot();
    EXPECT_FALSE(RootCanvas()->OverrideSorting());
    EXPECT_NEAR(card->GetPos3D().x, 130, 1e-4);
    EXPECT_NEAR(card->GetPos3D().y, 140, 1e-4);
    EXPECT_NEAR(Signed(card->GetTransform()->EulerAngles().z), 12, 1e-3);
    EXPECT_EQ(card->Root()->LocalPosition(), Vector3());
    EXPECT_NEAR(card->Root()->Position().x, 130, 1e-4);
}

TEST_F(CardLayoutTest, ACardWithoutItsRootIsLoggedAndItsTouchEffectsDoNothing) {
    eng::RectTransform* bare = Rect("Bare", canvas->GetTransform(), {}, {50, 50});
    auto* lone = bare->GetGameObject()->AddComponent<CardLayoutItem>();
    EXPECT_EQ(log.Count(base::LogLevel::Error, "has no child \"Root\""), 1);
    lone->ResetTouchprogress();
    lone->SetTouchprogress(1);
    lone->ResetTouchRecoverProgress();
    lone->SetTouchRecoverProgress(1);
    lone->RestCardRoot();
    // The progress is stored even though there is no root to turn.
    EXPECT_EQ(lone->GetTouchprogress(), 1);
}

TEST_F(CardLayoutTest, ThePoolMakesCopiesKeepsSparesAndDropsDestroyedOnes) {
    CardListPool pool(card, canvas->GetTransform());
    EXPECT_EQ(pool.Root->GetGameObject()->Name(), "ListPool");
    CardLayoutItem* made = pool.GetItem();  // empty: a new copy
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, card);
    EXPECT_TRUE(made->GetGameObject()->ActiveSelf());
    pool.RecycleItem(made);
    pool.RecycleItem(made);  // kept once
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_FALSE(made->GetGameObject()->ActiveSelf());
    EXPECT_EQ(made->GetTransform()->Parent(), pool.Root.Get());
    // A spare is handed out again before another copy is made.
    EXPECT_EQ(pool.GetItem(), made);

    // The only spare was just taken, so the pool is empty here and the three are all new.
    pool.Initialize(3);
    EXPECT_EQ(pool.Count(), 3);
    CardLayoutItem* first = pool.GetItem();
    eng::GameObject::Destroy(pool.GetItem()->GetGameObject());  // the second, destroyed from outside
    pool.RecycleItem(first);
    // Two of the three were taken out, one of them destroyed; the untouched spare and the returned
    // first card make two, with the untouched one ahead.
    EXPECT_EQ(pool.Count(), 2);
    CardLayoutItem* next = pool.GetItem();
    EXPECT_NE(next, first);  // oldest first
    EXPECT_TRUE(next->IsAlive());

    CardListPool empty(nullptr, canvas->GetTransform());
    EXPECT_EQ(empty.GetItem(), nullptr);
    // One error in all, for creating the pool and asking it for a card together.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "no card template"), 1);
}
