// The fan over frames: slots as cards come and go, the layout and root moves, their events.
#include <gtest/gtest.h>

#include "tests/cards/HandFixture.h"

using namespace cardstest;

namespace {

// Drives the card container directly, without going through the manager's own draw flow. The
// fixture builds the hand, then makes three cards under the root that are not yet in the
// container, so each test decides when they join. Adding, removing and moving only start a move;
// the positions and the completion events come from later steps, either of the whole harness or of
// one Advance call with a chosen time.
class ContainerTest : public HandFixture {
protected:
    ContainerTest() {
        Build();
        container->Spacing = 100;
        for (int i = 0; i < 3; ++i) cards.push_back(MakeCard(root, "C" + std::to_string(i)));
    }
    std::vector<CardLayoutItem*> cards;
};

}  // namespace

TEST_F(ContainerTest, RemovingRenumbersAndLaysOutAgainAndAnIndexOutsideChangesNothing) {
    for (CardLayoutItem* c : cards) ASSERT_TRUE(container->Add(c));
    EXPECT_FALSE(container->Add(cards[0]));  // already in the hand
    h.Step(60);
    EXPECT_FALSE(container->IsLayOutMove);
    // Three cards at spacing 100 are centred on the root: -100, 0 and 100.
    EXPECT_FLOAT_EQ(cards[2]->GetPos().x, 100);

    EXPECT_EQ(container->Remove(5), nullptr);
    EXPECT_EQ(container->Remove(-1), nullptr);
    EXPECT_EQ(container->Totalcount, 3);
    // The layout had already ended above, so a refused index that started a new one would show
    // here.
    EXPECT_FALSE(container->IsLayOutMove);

    EXPECT_EQ(container->Remove(0), cards[0]);
    EXPECT_EQ(cards[0]->index, 0);  // its own slot is kept
    EXPECT_EQ(cards[1]->index, 0);
    EXPECT_EQ(cards[2]->index, 1);
    EXPECT_EQ(container->Totalcount, 2);
    EXPECT_TRUE(container->IsLayOutMove);
    // With two cards left the fan closes to -50 and 50. This is the target, set at once; the card
    // itself has not moved yet.
    EXPECT_FLOAT_EQ(cards[2]->targetX, 50);
    EXPECT_EQ(container->IndexOf(cards[2]), 1);
    // The removed card still carries index 0, the same as cards[1], so the lookup cannot go by the
    // stored index alone.
    EXPECT_EQ(container->IndexOf(cards[0]), -1);
}

TEST_F(ContainerTest, MovesEndAtOneRaiseTheirEventOnceAndStop) {
    int laidOut = 0, rootMoved = 0;
    container->LayOutComplete.Add([&] { ++laidOut; });
    eng::Listeners<>::Id id = container->MoveRootComplete.Add([&] { ++rootMoved; });
    // Starts the root away from 0, so that RootMove(0) has a distance to cover.
    container->root->SetAnchoredPosition({0, -90});
    for (CardLayoutItem* c : cards) container->Add(c);
    container->RootMove(0);
    // Speed 3 at a tenth: 0.3, 0.6, 0.9, then held at 1.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    // The fifth step runs after both moves have ended and would catch an event raised a second
    // time.
    for (float p : expected) {
        container->Advance(0.1f);
        EXPECT_NEAR(container->layOutprogress, p, 1e-5);
        EXPECT_NEAR(container->rootMoveprogress, p, 1e-5);
    }
    EXPECT_EQ(laidOut, 1);
    EXPECT_EQ(rootMoved, 1);
    EXPECT_FALSE(container->IsLayOutMove);
    EXPECT_FALSE(container->isRootMove);
    EXPECT_FLOAT_EQ(container->root->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(cards[0]->GetPos().x, -100);
    EXPECT_NEAR(cards[0]->GetPos().y, -10.102f, 1e-3);
    EXPECT_TRUE(container->MoveRootComplete.Remove(id));
    container->RootMove(10);
    // One second at speed 3 finishes the move in a single step, so the count stays at 1 because
    // the listener was taken off, not because the move is still running.
    container->Advance(1);
    EXPECT_EQ(rootMoved, 1);
}

TEST_F(ContainerTest, ABadSpeedEndsTheMoveOnItsNextStep) {
    container->layOutspeed = 0;
    container->rootMoveSpeed = -1;
    log.Clear();
    container->Add(cards[0]);
    container->RootMove(40);
    // Both warnings come when the moves start, before the container has been advanced.
    EXPECT_EQ(log.Count(base::LogLevel::Warning, "is not above 0"), 2);
    container->Advance(1.0f / 60);
    EXPECT_FALSE(container->IsLayOutMove);
    EXPECT_FALSE(container->isRootMove);
    // A single frame puts the root on its target: a speed that is not above 0 gives a jump, not a
    // move that never ends.
    EXPECT_FLOAT_EQ(container->root->AnchoredPosition().y, 40);
}

TEST_F(ContainerTest, CardsDestroyedFromOutsideLeaveTheHand) {
    for (CardLayoutItem* c : cards) container->Add(c);
    eng::GameObject::Destroy(cards[1]->GetGameObject());
    // The hand drops the card during this step. cards[1] still holds the old pointer and must not
    // be read from here on.
    h.Step();
    EXPECT_EQ(container->Totalcount, 2);
    EXPECT_EQ(cards[2]->index, 1);
    EXPECT_EQ(container->IndexOf(cards[2]), 1);
}

TEST_F(ContainerTest, WithoutItsRootTheHandTakesNoCardAndSaysSo) {
    container->root = nullptr;
    log.Clear();
    EXPECT_FALSE(container->Add(cards[0]));
    container->RootMove(10);
    container->Init(0);
    // One error for each of the three calls: Add, RootMove and Init.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "CardListContainer"), 3);
    EXPECT_EQ(container->Totalcount, 0);
    EXPECT_FALSE(container->isRootMove);
}
