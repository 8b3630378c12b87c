/*
 * Lays out an endless horizontal list inside a scroll view and checks which items it shows, how it
 * snaps to the centre and what it logs when it has nothing to show. The tests move the content by
 * hand, by stepping frames or by injected touches, then read the result as a short text of item
 * indexes and distances from the viewport's centre. With places 100 apart, place p sits at 100 * p
 * plus the content's x, and the item it shows is p wrapped into the item count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/listview/LoopList.h"
#include "platform/listview/LoopListItem.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/UiLayout.h"

namespace {

using eng::GameObject;
using lv::LoopList;
using lv::LoopListItem;
using testsupport::UiLayout;

// A horizontal wheel: a 400 x 100 viewport at (100, 100), places 100 apart, items cloned
// from the content's child "Item".
class LoopListFixture : public ::testing::Test {
protected:
    // Declared first so that the engine exists before the initialisers below create objects in it,
    // and so that it goes last of these members.
    testsupport::EngineHarness h;
    GameObject* canvas = UiLayout::MakeCanvas("Canvas");
    GameObject* wheel = UiLayout::MakeBox("Wheel", canvas, {100, 100, 400, 100});
    GameObject* contentObject = GameObject::Create("Content", wheel->GetTransform());
    eng::ScrollView* view = wheel->AddComponent<eng::ScrollView>();
    LoopList* list = wheel->AddComponent<LoopList>();
    eng::RectTransform* content = contentObject->AddComponent<eng::RectTransform>();
    int made = 0;  // items the provider asked for

    LoopListFixture() {
        // The template is switched off so that only its clones show. It stays a child of the
        // content, and the child count checked later includes it.
        GameObject* item = UiLayout::MakeBox("Item", contentObject, {0, 0, 80, 80});
        item->SetActive(false);
        view->SetContent(content);
        view->SetVertical(false);
        list->itemSpacing = 100;
    }
    void Init(int count) {
        // NewItem gives null for an unknown template name, and that null is passed on to the list
        // as "no item".
        list->Init(count, [this](LoopList& l, int index) {
            ++made;
            LoopListItem* item = l.NewItem("Item");
            if (item) item->SetItemIndex(index);
            return item;
        });
    }
    // Refreshes first, because the distances come from the snap data. Each item is written as
    // index@distance, cut to a whole number, so item 7 lying 300 left of the centre reads
    // "7@-300".
    std::string Shown() {
        list->RefreshSnapData();
        std::string out;
        for (int i = 0; i < list->ShownItemCount(); ++i) {
            LoopListItem* item = list->ShownItem(i);
            out += (i ? " " : "") + std::to_string(item->ItemIndex()) + "@" +
                   std::to_string(static_cast<int>(item->DistanceWithViewPortSnapCenter()));
        }
        return out;
    }
    void MoveBy(float x) { content->SetAnchoredPosition(content->AnchoredPosition() + base::Vector2(x, 0)); }
};

TEST_F(LoopListFixture, ThePlacesRepeatTheItemsAndOnlyTheViewsPlacesHoldObjects) {
    Init(10);
    // With the content at 0, place 0 is in the centre. Places -3 to -1 wrap to items 7, 8 and 9 of
    // the ten.
    EXPECT_EQ(Shown(), "7@-300 8@-200 9@-100 0@0 1@100 2@200 3@300");
    MoveBy(-250);  // the content goes left: later places come in
    EXPECT_EQ(Shown(), "0@-250 1@-150 2@-50 3@50 4@150 5@250");
    // A whole round and more reuses the pooled clones.
    for (int i = 0; i < 12; ++i) MoveBy(-100);
    // Called for the refresh it does; the text is dropped.
    Shown();
    EXPECT_LE(contentObject->GetTransform()->ChildCount(), 1 + 8);
    // The content is now at -250 - 12 * 100 = -1450. The first place shown is 12, at 1200 - 1450 =
    // -250, and 12 wraps to item 2.
    EXPECT_EQ(list->ShownItem(0)->ItemIndex(), 2);
    MoveBy(3000);  // far back, past the start: the places before it wrap too (place -18 shows 2)
    // The content is at -1450 + 3000 = 1550, which puts place -18 at -1800 + 1550 = -250.
    EXPECT_EQ(Shown().substr(0, 9), "2@-250 3@");
}

TEST_F(LoopListFixture, ARestingListGlidesTheNearestItemToTheCentre) {
    Init(10);
    std::vector<std::string> notices;
    list->onSnapNearestChanged = [&](LoopList&, LoopListItem& item) { notices.push_back("nearest " + std::to_string(item.ItemIndex())); };
    list->onSnapItemFinished = [&](LoopList&, LoopListItem& item) { notices.push_back("settled " + std::to_string(item.ItemIndex())); };
    h.Step();
    // Item 0 already rests in the centre, so it is announced as nearest with no settled notice.
    EXPECT_EQ(notices, (std::vector<std::string>{"nearest 0"}));
    notices.clear();
    MoveBy(-140);  // item 1 is 40 from the centre
    h.Step(60);
    EXPECT_EQ(notices, (std::vector<std::string>{"nearest 1", "settled 1"}));
    // Item 1 lay at 100 - 140 = -40, so the glide moves the content from -140 to -100.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -100);
    // Held by a drag, it does not glide; let go, it does.
    base::Vector2 centre(300, 150);
    eng::InputInjector::TouchDown(0, centre);
    // The first 20 px only start the drag. The content then follows the remaining 170, from -100
    // to -270.
    eng::InputInjector::TouchMove(0, centre + base::Vector2(-20, 0));
    eng::InputInjector::TouchMove(0, centre + base::Vector2(-190, 0));
    h.Step(3);
    float dragged = content->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(dragged, -270);
    h.Step(10);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, dragged);
    eng::InputInjector::TouchUp(0, centre + base::Vector2(-190, 0));
    h.Step(60);
    // From -270, item 3 is 30 from the centre and item 2 is 70, so the glide ends at -300.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -300);
    EXPECT_EQ(notices.back(), "settled 3");
}

TEST_F(LoopListFixture, ResumingFarAwayTheContentGoesBackByWholeRounds) {
    Init(10);
    // A round is 10 items * 100 = 1000 px. Shifting the content by whole rounds leaves every
    // distance as it was: place 22 would stand at 2200 - 2500 = -300 and shows item 2.
    MoveBy(-2500);
    h.Step(60);
    EXPECT_EQ(Shown().substr(0, 13), "2@-300 3@-200");
    EXPECT_LE(std::abs(content->AnchoredPosition().x), 1000);
}

TEST_F(LoopListFixture, WhatCannotBeShownIsLogged) {
    Init(0);
    EXPECT_EQ(list->ShownItemCount(), 0);
    list->itemSpacing = 0;
    Init(10);
    EXPECT_EQ(list->ShownItemCount(), 0);
    list->itemSpacing = 100;
    list->Init(10, [](LoopList& l, int) { return l.NewItem("Missing"); });
    EXPECT_EQ(list->ShownItemCount(), 0);
    // One warning for the count of 0 and one for the spacing of 0.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "shows nothing"), 2);
    // The provider is asked once for each of the seven places the viewport takes, and each request
    // misses.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "no item template 'Missing'"), 7);
    // Frames must also pass without trouble while there is no item to snap to.
    h.Step(3);
}

}  // namespace
