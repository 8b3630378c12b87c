// The hand controller on the demo's hand: drawing, opening and closing, touches (press,
// slide, drag, release), discarding and using, the reports to the game layer, and the cards
// the game or the scene takes away meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cards/CardAnimationCurve.h"
#include "tests/cards/HandFixture.h"

using namespace cardstest;
using Kind = CardListReport::Kind;
using Reason = CardListReport::Reason;

namespace {

// The hand is built in the constructor, so each test starts with manager, container and pool
// ready, the hand closed and no card drawn.
class CardListManagerTest : public HandFixture {
protected:
    CardListManagerTest() { Build(); }

    // Turns the CardLeft reports, in the order they came, into texts such as "B used from 1". The
    // names are read when this is called, not when the report came, so the reported cards must
    // still exist.
    std::vector<std::string> Left() const {
        std::vector<std::string> out;
        // Indexed by the number of the Reason, so the order here has to follow the enumerators.
        static const char* const kReasons[] = {"released", "discarded", "used"};
        for (const CardListReport& r : reports)
            if (r.kind == Kind::CardLeft)
                out.push_back(r.card->GetGameObject()->Name() + " " + kReasons[static_cast<int>(r.reason)] + " from " +
                              std::to_string(r.slot));
        return out;
    }
    // Five cards, named A to E, in the hand.
    void Five() {
        // The letters follow the slots at the start, so that a later text shows which card left
        // even after the slots have shifted.
        Draw(5);
        for (int i = 0; i < 5; ++i) Slot(i)->GetGameObject()->SetName(std::string(1, static_cast<char>('A' + i)));
    }
};

}  // namespace

TEST_F(CardListManagerTest, CreationFillsThePoolAndClosesTheHand) {
    EXPECT_EQ(manager->pool->Count(), 6);
    // The template itself stays hidden; the hand shows copies of it.
    EXPECT_FALSE(manager->prefabItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager->CurrentState, CardListState::CloseCardList);
    EXPECT_FALSE(container->IsOpen);
    EXPECT_FLOAT_EQ(root->AnchoredPosition().y, -90);
    EXPECT_EQ(container->Spacing, 50);
    EXPECT_EQ(manager->DrawCardPoints.size(), 3u);  // spawn, one guide point, entry
    EXPECT_EQ(log.Lines(base::LogLevel::Error).size(), 0u);
}

TEST_F(CardListManagerTest, DrawnCardsFlyAlongTheGuideAndArriveInTurn) {
    CardLayoutItem* card = manager->AddCardToList();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetState(), CardItemState::AnimationState);
    EXPECT_EQ(card->GetTransform()->Parent(), manager->DrawCardListRoot.Get());
    base::Vector3 spawn = manager->SpawnPoint->Position();
    // The card stands at the spawn point at once, before a frame has passed.
    EXPECT_EQ(card->GetPos3D(), spawn);
    // Speed 3 at a tenth of a second: there on the fourth frame.
    h.Step(3, 0.1);
    // After three frames of 0.3 the progress is 0.9, so the card must not have arrived yet.
    EXPECT_EQ(Reported(Kind::CardArrived), 0);
    // Between the spawn point and the entry, pulled towards the guide point above the line.
    EXPECT_GT(card->GetPos3D().y, entry->Position().y);
    h.Step(1, 0.1);
    ASSERT_EQ(Reported(Kind::CardArrived), 1);
    EXPECT_EQ(reports[0].card.Get(), card);
    EXPECT_EQ(reports[0].slot, 0);
    EXPECT_EQ(card->GetState(), CardItemState::IdleState);
    // Arrival moves the card from the draw root to the hand's root and leaves it at full scale.
    EXPECT_EQ(card->GetTransform()->Parent(), root);
    EXPECT_EQ(card->GetTransform()->LocalScale(), base::Vector3(1, 1, 1));
}

TEST_F(CardListManagerTest, ADrawPathOfAnyLengthIsFollowed) {
    // No guide point gives a straight line of two points, two give a cubic of four; the scene's
    // own path has three.
    for (int guides : {0, 2}) {
        // Cleared in each round, so that exactly one arrival is expected for each path.
        reports.clear();
        manager->DrawCardPoints = {manager->SpawnPoint->Position()};
        for (int i = 0; i < guides; ++i) manager->DrawCardPoints.push_back({1000.0f + 100 * i, 400, 0});
        manager->DrawCardPoints.push_back(entry->Position());
        CardLayoutItem* card = manager->AddCardToList();
        h.Step(1, 0.1);
        base::Vector3 at = card->GetPos3D();
        // The origin is what a curve without points evaluates to, so a path length that is not
        // handled would show here.
        EXPECT_NE(at, base::Vector3()) << guides << " guide points";
        // After one frame the card is still on its way, to the right of the entry.
        EXPECT_GT(at.x, entry->Position().x) << guides << " guide points";
        h.Step(3, 0.1);
        EXPECT_EQ(Reported(Kind::CardArrived), 1) << guides << " guide points";
    }
}

TEST_F(CardListManagerTest, ChangingToTheCurrentStateLogsOnceAndRestartsNothing) {
    Draw(3);
    manager->ChangeState(CardListState::OpenCardList);
    h.Step(5);
    // Taken while the hand is half open, so that a restart would show as progress set back.
    float progress = container->rootMoveprogress;
    EXPECT_GT(progress, 0);
    manager->ChangeState(CardListState::OpenCardList);
    // The logged text says that this is already the current state.
    EXPECT_EQ(log.Count(base::LogLevel::Debug, "已经是当前状态"), 1);
    EXPECT_EQ(container->rootMoveprogress, progress);
    // The repeated change is not reported, only the first.
    EXPECT_EQ(Reported(Kind::StateChanged), 1);
    EXPECT_EQ(reports.back().from, CardListState::CloseCardList);
    EXPECT_EQ(reports.back().to, CardListState::OpenCardList);
    // Opening widens the spacing from 50 to 100, and while the root moves the cards are laid out
    // at the root's speed.
    EXPECT_EQ(container->Spacing, 100);
    EXPECT_EQ(container->layOutspeed, container->rootMoveSpeed);
    // Only 0 to 3 are states; 0 and 3 are stored and change nothing else.
    manager->ChangeState(static_cast<CardListState>(7));
    // 7 is refused: the state stays as it was and no report goes out.
    EXPECT_EQ(manager->CurrentState, CardListState::OpenCardList);
    manager->ChangeState(CardListState::FinallyDisCard);
    EXPECT_EQ(manager->CurrentState, CardListState::FinallyDisCard);
    EXPECT_EQ(container->Spacing, 100);
    // The second report belongs to FinallyDisCard, which is stored and reported but leaves the
    // spacing alone.
    EXPECT_EQ(Reported(Kind::StateChanged), 2);
}

TEST_F(CardListManagerTest, AStartOnTheHandOpensItAndOneOutsideTheUiClosesIt) {
    Draw(3);
    h.Tap(Centre(Slot(1)));
    EXPECT_EQ(manager->CurrentState, CardListState::OpenCardList);
    ASSERT_TRUE(h.StepUntil([&] { return container->IsOpen; }));
    // The layout changes to its own speed once the root has arrived.
    EXPECT_EQ(container->layOutspeed, manager->OpenLayoutSpeed);
    h.Tap({640, 600});
    EXPECT_EQ(manager->CurrentState, CardListState::CloseCardList);
    // The root has to come to rest before its height can be compared.
    ASSERT_TRUE(h.StepUntil([&] { return !container->isRootMove; }));
    EXPECT_FALSE(container->IsOpen);
    EXPECT_FLOAT_EQ(root->AnchoredPosition().y, -90);
}

TEST_F(CardListManagerTest, NoDragUntilTheHandHasFinishedOpening) {
    Draw(3);
    // Taken while the hand is still closed; the moves below start from this point although the
    // hand rises meanwhile.
    base::Vector2 at = Centre(Slot(1));
    h.TouchDown(at);  // opens the hand; the root starts rising
    ASSERT_TRUE(container->isRootMove);
    h.TouchMove(at + base::Vector2(0, 20));
    EXPECT_FALSE(manager->IsDraged);
    ASSERT_TRUE(h.StepUntil([&] { return container->IsOpen; }));
    // The finger has been down all along; the first move after the opening is the one that starts
    // the drag.
    h.TouchMove(at + base::Vector2(0, 40));
    EXPECT_TRUE(manager->IsDraged);
    EXPECT_EQ(manager->currentTouchItem.Get(), Slot(1));
    // The pressed card is fully straightened by now.
    EXPECT_EQ(Slot(1)->GetTouchprogress(), 1);
}

TEST_F(CardListManagerTest, TouchSequences) {
    // Where a step goes: the centre of a slot's card (moved by offset), or empty screen.
    struct Where {
        int slot;  // -1 for empty screen
        base::Vector2 offset;
    };
    enum Act { Down, Move, Up };
    struct Step {
        Act act;
        Where where;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // the last is the Up
        int pressed;              // the slot pressed just before the Up, -1 for none
        bool dragged;
        std::vector<std::string> left;
        std::vector<int> recovering;  // the slots recovering after the Up
    };
    const Where off{-1, {}};
    const base::Vector2 up{0, 20};
    // The second and third cases differ only in a Move. Lifting the finger off the hand plays the
    // pressed card, but a Move off the hand before any drag lets go of it first, so the Up finds
    // nothing to play. Once a drag has begun the card stays pressed wherever the finger goes.
    const Case cases[] = {
        {"released on the same card it recovers", {{Down, {2, {}}}, {Up, {2, {}}}}, 2, false, {}, {2}},
        {"released off the hand it is played, without a drag", {{Down, {2, {}}}, {Up, off}}, 2, false,
         {"C released from 2"}, {}},
        {"sliding off the hand lets go of the card", {{Down, {2, {}}}, {Move, off}, {Up, off}}, -1, false, {}, {2}},
        {"sliding to another card before a drag presses that one", {{Down, {1, {}}}, {Move, {3, {}}}, {Up, {3, {}}}}, 3,
         false, {}, {1, 3}},
        {"once dragging, crossing another card changes nothing",
         {{Down, {2, {}}}, {Move, {2, up}}, {Move, {3, {}}}, {Up, {3, {}}}}, 2, true, {}, {2}},
        {"dragged off the hand it is played", {{Down, {2, {}}}, {Move, {2, up}}, {Move, {2, {0, 300}}}, {Up, {2, {0, 300}}}},
         2, true, {"C released from 2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh open hand of five.
        manager->RemoveAllCardToList();
        // Gives the discards of the previous case time to end before five new cards are drawn.
        h.StepSeconds(1);
        Five();
        Open();
        reports.clear();
        // Centres and cards are noted before the first touch, because both change place once a
        // card is pressed or leaves.
        std::vector<base::Vector2> centres;
        for (int i = 0; i < 5; ++i) centres.push_back(Centre(Slot(i)));
        std::vector<CardLayoutItem*> slots;
        for (int i = 0; i < 5; ++i) slots.push_back(Slot(i));
        auto point = [&](Where w) { return w.slot < 0 ? base::Vector2(640, 600) : centres[w.slot] + w.offset; };
        // Runs every step but the last; the Up comes separately, so that the state just before it
        // can be checked.
        for (size_t i = 0; i + 1 < c.steps.size(); ++i) {
            if (c.steps[i].act == Down) h.TouchDown(point(c.steps[i].where));
            else h.TouchMove(point(c.steps[i].where));
        }
        EXPECT_EQ(manager->currentTouchItem.Get(), c.pressed < 0 ? nullptr : slots[c.pressed]);
        EXPECT_EQ(manager->IsDraged, c.dragged);
        h.TouchUp(point(c.steps.back().where));
        EXPECT_EQ(Left(), c.left);
        EXPECT_EQ(manager->currentTouchItem.Get(), nullptr);
        EXPECT_FALSE(manager->IsDraged);
        // Goes by the cards noted earlier: a played card has left the hand, and those behind it
        // have moved down a slot.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Recovering(slots[i]), std::count(c.recovering.begin(), c.recovering.end(), i) == 1) << "slot " << i;
        // Every card still in the hand comes to rest in its place.
        h.StepSeconds(1);
        for (int i = 0; i < container->Totalcount; ++i) {
            EXPECT_EQ(Slot(i)->GetState(), CardItemState::IdleState);
            EXPECT_EQ(Slot(i)->Root()->LocalPosition(), base::Vector3());
        }
        EXPECT_EQ(container->Totalcount, 5 - static_cast<int>(c.left.size()));
    }
}

TEST_F(CardListManagerTest, ABatchUseTakesEachSlotInTheHandAtItsTurn) {
    Five();
    // Each number is looked up at its own turn. From A B C D E, 1 takes B and leaves A C D E, 2
    // takes D and leaves A C E, 1 takes C and leaves A E; the last 2 finds no card and is skipped.
    manager->UseCardToHandBatch({1, 2, 1, 2});
    h.StepSeconds(0.2);
    EXPECT_EQ(Left(), (std::vector<std::string>{"B used from 1", "D used from 2", "C used from 1"}));
    EXPECT_EQ(container->Totalcount, 2);
    EXPECT_EQ(Slot(0)->GetGameObject()->Name(), "A");
    EXPECT_EQ(Slot(1)->GetGameObject()->Name(), "E");
    // Centred on the use position: -200, -100 and 0 from it.
    float useX = manager->UseHandCardGuidePoints[2]->Position().x;
    // The last point of a card's path is where it comes to rest, so its x less that of the use
    // position is the card's offset.
    std::vector<float> offsets;
    for (const CardListReport& r : reports) {
        if (r.kind != Kind::CardLeft) continue;
        auto* a = static_cast<CardAnimationCurve*>(r.card->GetUseHandCardAniamation());
        offsets.push_back(a->pointLine.back().x - useX);
    }
    EXPECT_EQ(offsets, (std::vector<float>{-200, -100, 0}));
    ASSERT_TRUE(h.StepUntil([&] { return manager->beUseHandCardList.empty(); }));
    // Six at creation, five drawn, three back after their use: four spare cards.
    EXPECT_EQ(manager->pool->Count(), 6 - 5 + 3);
}

TEST_F(CardListManagerTest, TwoDiscardsEndingInOneFrameBothReturnToThePool) {
    Five();
    int spare = manager->pool->Count();
    // When A goes, B moves into slot 0, so the second call takes a different card.
    manager->RemoveCardToList(0);
    manager->RemoveCardToList(0);  // the same slot, so the same speed
    EXPECT_EQ(manager->BeDisCardList.size(), 2u);
    // The wait ends on the first frame in which a card is gone; the next check then demands that
    // the other went in that same frame, so removing one must not make the walk pass over its
    // neighbour.
    ASSERT_TRUE(h.StepUntil([&] { return manager->BeDisCardList.size() < 2; }));
    EXPECT_TRUE(manager->BeDisCardList.empty());
    EXPECT_EQ(manager->pool->Count(), spare + 2);
    EXPECT_EQ(Left(), (std::vector<std::string>{"A discarded from 0", "B discarded from 0"}));
}

TEST_F(CardListManagerTest, DiscardingLeavesAtAnAngleThatFollowsThePlace) {
    Five();
    Open();
    // Kept as a pointer, since slot 4 no longer exists after the removal.
    CardLayoutItem* right = Slot(4);
    float x = right->GetPos().x;  // 200 under the root, which sits at the discard root's place
    manager->RemoveCardToList(4);
    auto* a = static_cast<CardAnimationCurve*>(right->GetDisCardAniamation());
    // The angle runs evenly from -15 at x = -760 to 90 at x = 760. At x = 200 it is -15 + 105 *
    // 960 / 1520, about 51.3 degrees.
    EXPECT_FLOAT_EQ(a->originAngle, -15 + 105 * (x + 760) / 1520);
    // The card keeps this angle for the whole flight.
    EXPECT_EQ(a->originAngle, a->finalAngle);
    // The slot number adds a tenth each to a speed of 3, so slot 4 leaves at 3.4.
    EXPECT_FLOAT_EQ(a->GetSpeed(), 3 + 4 * 0.1f);
    EXPECT_EQ(a->pointLine.size(), 3u);
    EXPECT_EQ(a->pointLine[2], manager->DisCardGuidePoints[2]->Position());
}

TEST_F(CardListManagerTest, TheGameTakingThePressedCardLeavesNoneToReleaseOnTheUp) {
    Five();
    Open();
    h.TouchDown(Centre(Slot(2)));
    ASSERT_EQ(manager->currentTouchItem.Get(), Slot(2));
    manager->RemoveCardToList(2);  // C goes; D now holds slot 2
    EXPECT_EQ(manager->currentTouchItem.Get(), nullptr);
    // Had the manager remembered the slot and not the card, this Up off the hand would play D.
    h.TouchUp({640, 600});
    EXPECT_EQ(Left(), (std::vector<std::string>{"C discarded from 2"}));
    EXPECT_EQ(container->Totalcount, 4);

    // The same while dragging, through a use: the drag stops with it.
    h.TouchDown(Centre(Slot(1)));
    // On an open hand a move of 20 is enough to start a drag.
    h.TouchMove(Centre(Slot(1)) + base::Vector2(0, 20));
    ASSERT_TRUE(manager->IsDraged);
    // Kept because another card holds slot 1 after the use.
    CardLayoutItem* dragged = Slot(1);
    manager->UseCardToHand(1, 0);
    EXPECT_FALSE(manager->IsDraged);
    // The finger is still down after the card has gone; neither this move nor the Up may reach a
    // card.
    h.TouchMove({640, 600});
    h.TouchUp({640, 600});
    EXPECT_EQ(dragged->Root()->LocalPosition(), base::Vector3());  // nothing pulls its picture after the finger
    EXPECT_EQ(Left(), (std::vector<std::string>{"C discarded from 2", "B used from 1"}));
    EXPECT_EQ(container->Totalcount, 3);
}

TEST_F(CardListManagerTest, ARecoveringCardThatIsDiscardedNeverTurnsIdleOnItsWay) {
    Five();
    Open();
    CardLayoutItem* card = Slot(2);
    // Pressing and releasing on the same spot leaves the card recovering in the hand.
    h.TouchDown(Centre(card));
    h.TouchUp(Centre(card));
    ASSERT_TRUE(Recovering(card));
    manager->RemoveCardToList(2);
    // A recovery ends by making the card idle, so it has to stop here, or it would end in the
    // middle of the flight to the discard place.
    EXPECT_FALSE(Recovering(card));
    while (!manager->BeDisCardList.empty()) {
        EXPECT_EQ(card->GetState(), CardItemState::AnimationState);
        h.Step();
    }
    // Back in the pool, where spare cards are inactive.
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf());
}

TEST_F(CardListManagerTest, ListenersHearAfterTheHandIsUpToDateAndMayCallAnyOperation) {
    int throwing = 0;
    // Added ahead of the listener that acts, so the test also shows that an exception in one
    // listener does not keep the report from the next.
    manager->AddReportListener([&](const CardListReport&) {
        ++throwing;
        throw std::runtime_error("listener broke");
    });
    manager->AddReportListener([&](const CardListReport& r) {
        if (r.kind != Kind::CardArrived) return;
        EXPECT_EQ(container->IndexOf(r.card.Get()), r.slot);  // already in the hand
        // Calls back into the manager from within a report; the discard sends its own report
        // before the arrival has been dealt with by everyone.
        manager->RemoveCardToList(r.slot);
    });
    // Two reports go out, the arrival and the leaving, and the first listener throws on both.
    h.ExpectEngineErrors(2);
    manager->AddCardToList();
    // At speed 3 a flight takes a third of a second: after 0.4 the card has arrived, and the
    // discard that began on arrival is still under way.
    h.StepSeconds(0.4);
    EXPECT_EQ(throwing, 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].kind, Kind::CardArrived);
    EXPECT_EQ(Left(), (std::vector<std::string>{reports[0].card->GetGameObject()->Name() + " discarded from 0"}));
    EXPECT_EQ(container->Totalcount, 0);
    EXPECT_EQ(manager->BeDisCardList.size(), 1u);
    EXPECT_EQ(h.Logs().Count("listener broke"), 2);
}

TEST_F(CardListManagerTest, UseCardDiscardsTheCardItIsGivenWhereverItSits) {
    Five();
    CardLayoutItem* d = Slot(3);
    manager->RemoveCardToList(0);  // D moves to slot 2
    // The card is looked up by itself, so the report names slot 2, where it sits now, and not the
    // slot 3 it was drawn into.
    manager->UseCard(d);
    EXPECT_EQ(Left(), (std::vector<std::string>{"A discarded from 0", "D discarded from 2"}));
    // This call and the next two name no card in the hand: D has left, 9 is past the end and -1
    // before the start. All are ignored.
    manager->UseCard(d);  // no longer in the hand
    manager->RemoveCardToList(9);
    manager->UseCardToHand(-1, 0);
    EXPECT_EQ(Left().size(), 2u);
    manager->RemoveAllCardToList();
    // B, C and E were left. That B goes last, and from slot 0, shows that the hand is emptied from
    // its end.
    EXPECT_EQ(Left().back(), "B discarded from 0");
    EXPECT_EQ(container->Totalcount, 0);
    manager->RemoveAllCardToList();
    // Two from before and three from the clearing; clearing an empty hand adds none.
    EXPECT_EQ(Left().size(), 5u);
}

TEST_F(CardListManagerTest, CardsDestroyedFromOutsideAreDroppedEverywhere) {
    Five();
    Open();
    h.TouchDown(Centre(Slot(2)));
    h.TouchMove(Centre(Slot(2)) + base::Vector2(0, 20));
    ASSERT_TRUE(manager->IsDraged);
    CardLayoutItem* dragged = manager->currentTouchItem.Get();
    // With this the test has a card in each place: one dragged, one flying in, and with the next
    // line one being discarded.
    CardLayoutItem* flying = manager->AddCardToList();
    manager->RemoveCardToList(0);
    eng::GameObject::Destroy(dragged->GetGameObject());
    eng::GameObject::Destroy(flying->GetGameObject());
    // One frame is enough for the manager and the container to drop the destroyed cards.
    h.Step();
    EXPECT_EQ(manager->currentTouchItem.Get(), nullptr);
    EXPECT_FALSE(manager->IsDraged);
    EXPECT_TRUE(manager->BeDrawCardList.empty());
    // Five less the discarded one and the destroyed one that was being dragged.
    EXPECT_EQ(container->Totalcount, 3);
    h.TouchUp({640, 600});
    // Only the discard is reported; destroyed cards go without a CardLeft report.
    EXPECT_EQ(Left().size(), 1u);
    h.StepSeconds(1);
    // All six cards were out, five in the hand and one flying in. The two destroyed never return
    // and three are still held, so only the discarded one is back.
    EXPECT_EQ(manager->pool->Count(), 6 - 6 + 1);
}

TEST_F(CardListManagerTest, BecomingInactiveMidTouchLetsGoOfThePressedCard) {
    Five();
    Open();
    CardLayoutItem* card = Slot(2);
    h.TouchDown(Centre(card));
    h.TouchMove(Centre(card) + base::Vector2(0, 20));
    ASSERT_TRUE(manager->IsDraged);
    // Switching off in the middle of a touch has to end it at once: the pressed card starts to
    // recover and the drag stops.
    manager->SetEnabled(false);
    EXPECT_EQ(manager->currentTouchItem.Get(), nullptr);
    EXPECT_FALSE(manager->IsDraged);
    EXPECT_TRUE(Recovering(card));
    // The Up comes off the hand while the manager is disabled and must not play the card, then or
    // after it is enabled again.
    h.TouchUp({640, 600});
    manager->SetEnabled(true);
    h.StepSeconds(1);
    EXPECT_TRUE(Left().empty());
    EXPECT_EQ(card->GetState(), CardItemState::IdleState);
    EXPECT_EQ(card->Root()->LocalPosition(), base::Vector3());
}

TEST(CardListManagerSetup, MissingReferencesAreLoggedAtCreationAndOperationsLeaveTheHand) {
    // draws and discards tell which of the two operations still works once the reference is gone;
    // in each case it is exactly one.
    struct Case {
        const char* name;
        std::function<void(CardListManager&)> remove;
        const char* logged;
        bool draws;
        bool discards;
    };
    const Case cases[] = {
        {"template", [](CardListManager& m) { m.prefabItem = nullptr; }, "prefabItem", false, true},
        {"spawn point", [](CardListManager& m) { m.SpawnPoint = nullptr; }, "SpawnPoint", false, true},
        {"draw root", [](CardListManager& m) { m.DrawCardListRoot = nullptr; }, "DrawCardListRoot", false, true},
        {"a discard guide", [](CardListManager& m) { m.DisCardGuidePoints.pop_back(); }, "DisCardGuidePoints", true, false},
        {"discard root", [](CardListManager& m) { m.DisCardListRoot = nullptr; }, "DisCardListRoot", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is created by hand here, and testing::Test leaves TestBody pure virtual, so
        // an empty one is needed to make the type concrete.
        struct Fresh : HandFixture {
            void TestBody() override {}
        } f;  // a new engine for each case
        // The reference is taken away within Build, and the error about it is in the log by the
        // time Build returns.
        f.Build(c.remove);
        EXPECT_EQ(f.log.Count(base::LogLevel::Error, c.logged), 1);
        f.container->Add(MakeCard(f.root));  // a card in the hand, whatever the draw can do
        // Drops the creation error, so that the last check counts only those of the two
        // operations.
        f.log.Clear();
        EXPECT_EQ(f.manager->AddCardToList() != nullptr, c.draws);
        f.manager->RemoveCardToList(0);
        // A refused discard leaves the card in the hand.
        EXPECT_EQ(f.container->Totalcount, c.discards ? 0 : 1);
        // Each refused operation logs one error: the negated flags count as 0 or 1 and add up to
        // the number expected.
        EXPECT_EQ(f.log.Lines(base::LogLevel::Error).size(), static_cast<size_t>(!c.draws + !c.discards));
    }
}
