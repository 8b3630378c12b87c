/*
 * Drives three list components, UIListContainer, UIListGroupClass and CustomScroll, against a real
 * scroll view and Lua modules that note the calls they receive. A test sets up the list's fields,
 * calls Init with Lua data, scrolls by moving the content, then compares the notes with the state
 * of the slots. The notes are shared state: Calls() returns what has gathered since it was last
 * called, so a bare Calls() discards the notes of an earlier phase. Slots are 0-based in C++ but
 * 1-based in the script notes, while the item ids in the data start at 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/ui/ScriptUiFixture.h"
#include "ui/CustomScroll.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIListContainer.h"
#include "ui/UIListGroupClass.h"

namespace uitest {
namespace {

using eng::GameObject;
using GameMain::Runtime::RecyclingList;
using Strings = std::vector<std::string>;

// A vertical list in a 300 x 500 viewport with cells of 100 x 120 over 20 items {id = 0..19}:
// 3 per line, 6 lines per window, 18 slots. The modules "Rec" note every call.
class ListFixture : public ScriptUiFixture {
protected:
    GameObject* viewObject = testsupport::UiLayout::MakeBox("List", canvas, {100, 100, 300, 500});
    // Members initialise in the order they are declared, so viewObject has to stay above this line
    // and above view, which both use it.
    GameObject* contentObject = GameObject::Create("Content", viewObject->GetTransform());
    GameObject* itemObject = testsupport::UiLayout::MakeBox("Item", canvas, {0, 0, 100, 120});
    eng::ScrollView* view = viewObject->AddComponent<eng::ScrollView>();
    eng::RectTransform* content = nullptr;

    ListFixture() {
        content = contentObject->AddComponent<eng::RectTransform>();
        // An item hangs from the top-left corner of the content, as list items do.
        eng::RectTransform* cell = Rect(itemObject);
        cell->SetAnchorMin({0, 1});
        cell->SetAnchorMax({0, 1});
        cell->SetPivot({0, 1});
        itemObject->AddComponent<eng::Button>();
        // The template itself stays hidden; what the tests count are the slots in list->items.
        itemObject->SetActive(false);
        view->SetContent(content);
        view->SetHorizontal(false);
        // The name "Rec" given to Init leads to the two tables RecCtrl and RecView. The Lua array
        // is 1-based, so data[1] holds id 0 and data[20] holds id 19.
        h.Run("RecCtrl = {} RecView = {} "
              "function RecCtrl.Awake(list) note('Awake') end "
              "function RecView.Init(i, obj) note('Init ' .. i) end "
              "function RecCtrl.Start(i, item) note('Start ' .. i .. ' ' .. item.id) end "
              "function RecCtrl.Refresh(slot, item) note('Refresh ' .. slot .. ' ' .. item.id) end "
              "data = {} for i = 0, 19 do data[#data + 1] = {id = i} end");
    }
    // Leaves Init to the test, because fields such as rowSpace, showScrollItemTime or a broken
    // itemSize have to be in place before the list builds.
    template <typename L>
    L* MakeList() {
        L* list = viewObject->AddComponent<L>();
        list->item = itemObject;
        list->itemSize = {100, 120};
        return list;
    }
    // Moves the content and lets the view tell the list (its value changes in LateUpdate).
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        h.Step();
    }
    // Names come in slot order, not in data order. A hidden slot keeps its last name, so a name
    // alone does not prove that the item is on screen; Active tells that.
    static Strings Names(const RecyclingList& list) {
        Strings names;
        for (const auto& slot : list.items) names.push_back(slot->GetGameObject()->Name());
        return names;
    }
    static std::vector<bool> Active(const RecyclingList& list) {
        std::vector<bool> active;
        for (const auto& slot : list.items) active.push_back(slot->GetGameObject()->ActiveSelf());
        return active;
    }
};

TEST_F(ListFixture, SlotsAreReassignedByLineAndNamedAfterTheirDataIndex) {
    auto* list = MakeList<GameMain::Runtime::UIListContainer>();
    list->Init("Rec", Value("data"));
    // 300 / 100 gives 3 cells per line, and 3 cells on 6 lines give the 18 slots.
    EXPECT_EQ(list->maxPerLine, 3);
    EXPECT_EQ(list->totalCount, 6);
    ASSERT_EQ(list->items.size(), 18u);
    Strings calls = Calls();
    ASSERT_EQ(calls.size(), 54u);  // each new slot: Awake, Init, Start; the first window needs no Refresh
    EXPECT_EQ((Strings{calls[0], calls[1], calls[2], calls[53]}), (Strings{"Awake", "Init 1", "Start 1 0", "Start 18 17"}));
    EXPECT_EQ(Names(*list)[17], "17");
    EXPECT_EQ(content->SizeDelta(), base::Vector2(300, 840));
    EXPECT_EQ(list->items[4]->LocalPosition(), base::Vector3(100, -120, 0));

    ScrollTo(120);  // one line down: items 3 .. 19
    // Items 0 to 2 leave the window, which frees slots 0 to 2. Only 18 and 19 come in and take the
    // first two; the slots that still show 3 to 17 are neither moved nor refreshed.
    EXPECT_EQ(Calls(), (Strings{"Refresh 1 18", "Refresh 2 19"}));
    Strings names = Names(*list);
    EXPECT_EQ((Strings{names[0], names[1], names[2]}), (Strings{"18", "19", "2"}));
    std::vector<bool> active = Active(*list);
    EXPECT_TRUE(active[0] && active[1] && active[3]);
    // The window has 17 items for 18 slots, so slot 2 is left over: hidden, but still named "2".
    EXPECT_FALSE(active[2]);
    EXPECT_EQ(list->items[0]->LocalPosition(), base::Vector3(0, -720, 0));
    EXPECT_EQ(list->startIndex, 3);
    EXPECT_EQ(list->endIndex, 20);

    ScrollTo(0);  // back at the top: slot numbers, not data indices
    // Item 2 returns without a Refresh: slot 2 still carries its name and content and only has to
    // be made active again.
    EXPECT_EQ(Calls(), (Strings{"Refresh 1 0", "Refresh 2 1"}));
    EXPECT_TRUE(Active(*list)[2]);
    EXPECT_EQ(Names(*list)[0], "0");

    // A slot whose name is no number counts as showing nothing and is taken again.
    list->items[5]->GetGameObject()->SetName("five");
    // Slots 0 to 2 are free as before and slot 5 now counts as free too, so items 5, 18 and 19 are
    // missing. They go to the first free slots in order, which leaves slot 5 unused and hidden.
    ScrollTo(120);
    EXPECT_EQ(Calls(), (Strings{"Refresh 1 5", "Refresh 2 18", "Refresh 3 19"}));
    EXPECT_FALSE(Active(*list)[5]);
    for (int i = 3; i < 20; ++i) EXPECT_GE(list->SlotShowing(i), 0) << i;
}

TEST_F(ListFixture, AClickPassesTheItemTheSlotShowsAtTheTimeOfTheClick) {
    auto* list = MakeList<GameMain::Runtime::UIListContainer>();
    list->Init("Rec", Value("data"));
    h.Run("clicked = function(go, slot, item) note(go.name .. ' ' .. slot .. ' ' .. tostring(item and item.id)) end");
    GameObject* first = list->items[0]->GetGameObject();
    // The number is the 1-based slot that is looked up when the click comes, not a data index.
    // After the scroll, slot 1 shows item 18, so the handler gets 18 and not the item 0 it showed
    // when the click was added.
    list->AddClick(first, luab::LuaFunction(Value("clicked")), 1);
    list->AddClick(first, luab::LuaFunction(Value("clicked")), 40);  // no such slot: nil
    Calls();
    ScrollTo(120);
    Calls();
    first->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(Calls(), (Strings{"18 1 18", "18 40 nil"}));
}

TEST_F(ListFixture, DataKeepsOnlyTablesAndSetUpKeepsTheScriptsOwnScrollBinding) {
    h.Run("moved = 0 GameMain.Runtime.EventTriggerListener.OnScrollRectValueChanged(view, function(p) moved = moved + 1 end)");
    auto* list = MakeList<GameMain::Runtime::UIListContainer>();
    SetGlobal("view", viewObject);
    h.Run("GameMain.Runtime.EventTriggerListener.OnScrollRectValueChanged(view, function(p) moved = moved + 1 end)");
    // The number and the string are dropped, so two of the four entries count.
    list->Init("Rec", Value("{{id = 'a'}, 5, {id = 'b'}, 'x'}"));
    EXPECT_EQ(list->ChildCount(), 2);
    list->Init("Rec", Value("data"));  // a second set-up replaces only the list's own listener
    ScrollTo(120);
    // One scroll raises the script's handler once, so its binding outlived both Init calls. The
    // last note shows that the list's own listener is bound as well.
    EXPECT_EQ(h.Eval<int>("return moved"), 1);
    EXPECT_EQ(Calls().back(), "Refresh 2 19");
    for (const char* data : {"nil", "5", "{}"}) {
        list->Init("Rec", Value(data));
        EXPECT_EQ(list->ChildCount(), 0) << data;
        EXPECT_EQ(content->SizeDelta().y, 0) << data;
    }
}

TEST_F(ListFixture, GotoTweensToTheLineButNotOnTheCurrentOneWhileGotoWithFuncAlwaysCalls) {
    auto* list = MakeList<GameMain::Runtime::UIListGroupClass>();
    list->tweenSpeed = 0.1f;
    // The slot objects have no methods, so the notes of this test can come only from the done
    // callback.
    h.Run("Group = {Creat = function() return {} end}");
    list->Init("Group", Value("data"));
    list->Goto(1);  // on the first line already
    h.Step(30);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    h.Run("done = function(i) note('done ' .. i) end");
    list->GotoWithFunc(1, luab::LuaFunction(Value("done")));
    h.Step(2);
    EXPECT_EQ(Calls(), (Strings{"done 1"}));
    // Item 19 is on line 6, beyond the last line a window can start at (2 = 7 lines - 6 + 1).
    list->Goto(19);
    h.Step(30);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 240);
    EXPECT_EQ(list->scrollLineIndex, 2);
    // With false the callback runs inside the call, before any frame step, and the content stays
    // at 240.
    list->GotoWithFunc(0, luab::LuaFunction(Value("done")), false);
    EXPECT_EQ(Calls(), (Strings{"done 0"}));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 240);
}

TEST_F(ListFixture, ListsThatCannotBeLaidOutBuildNothing) {
    struct Case {
        const char* what;
        base::Vector2 itemSize;
        base::Vector2 viewport;
        bool withTemplate;
    };
    // The sizes that give no usable number of cells or lines, and a missing template, must all
    // stop the build before a slot is cloned or a script is called.
    for (const Case& c : {Case{"no item height", {100, 0}, {300, 500}, true},
                          Case{"a negative item width", {-100, 120}, {300, 500}, true},
                          Case{"a viewport not laid out yet", {100, 120}, {0, 0}, true},
                          Case{"no template", {100, 120}, {300, 500}, false}}) {
        SCOPED_TRACE(c.what);
        Rect(viewObject)->SetSizeDelta(c.viewport);
        auto* list = MakeList<GameMain::Runtime::UIListContainer>();
        list->itemSize = c.itemSize;
        if (!c.withTemplate) list->item = nullptr;
        list->Init("Rec", Value("data"));
        EXPECT_FALSE(list->IsBuilt());
        EXPECT_TRUE(list->items.empty());
        EXPECT_EQ(list->ChildCount(), 20);  // the data is kept
        EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Warning, "builds nothing"), 1);
        // These calls have no slots to work on and must return without raising a script call, as
        // must the scroll that follows.
        list->Goto(10);
        list->BackBottom();
        list->RefreshAll();
        ScrollTo(300);
        EXPECT_TRUE(Calls().empty());
        // The cases share one view object: the old list, its log lines and the scroll position
        // must go, or the next case would count two warnings or start scrolled.
        eng::GameObject::Destroy(list);
        h.EngineLogs().Clear();
        content->SetAnchoredPosition({0, 0});
    }
}

TEST_F(ListFixture, StagedRevealShowsTheWindowRowByRowAndStops) {
    auto* list = MakeList<GameMain::Runtime::UIListContainer>();
    list->showScrollItemTime = 0.1f;
    list->Init("Rec", Value("data"));
    auto shown = [&] {
        int n = 0;
        for (bool a : Active(*list)) n += a;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    h.Step(8);  // 0.133 s: the first row
    EXPECT_EQ(shown(), 3);
    // 48 steps in total are 0.8 s, enough for 6 rows at 0.1 s each.
    h.Step(40);
    EXPECT_EQ(shown(), 18);
    // A scroll while nothing is staged: states are right at once, the new rows are staged.
    ScrollTo(120);
    Calls();
    // The slot is assigned to item 18 at once; only its activation waits for the reveal. Lookups
    // by item therefore work while the slot is still hidden.
    EXPECT_EQ(list->SlotShowing(18), 0);
    EXPECT_FALSE(Active(*list)[0]);
    h.Step(40);
    EXPECT_TRUE(Active(*list)[0] && Active(*list)[1]);
    EXPECT_FALSE(Active(*list)[2]);
    // Stopping leaves the rest hidden.
    ScrollTo(0);
    list->StopShowCoroutine();
    h.Step(40);
    EXPECT_FALSE(Active(*list)[0]);
}

TEST_F(ListFixture, AFailingRefreshIsLoggedAndTheOtherSlotsAreStillFilled) {
    // The error comes before the note, so the failing call leaves no entry in Calls().
    h.Run("function RecCtrl.Refresh(slot, item) if item.id == 18 then error('no picture for 18') end "
          "note('Refresh ' .. slot .. ' ' .. item.id) end");
    auto* list = MakeList<GameMain::Runtime::UIListContainer>();
    list->Init("Rec", Value("data"));
    Calls();
    ScrollTo(120);
    EXPECT_EQ(Calls(), (Strings{"Refresh 2 19"}));
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Error, "RecCtrl.Refresh failed"), 1);
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Error, "no picture for 18"), 1);
    // The failure does not undo the assignment: slot 0 still counts as showing item 18.
    EXPECT_EQ(list->SlotShowing(18), 0);
}

TEST_F(ListFixture, RemoveAllDestroysTheItemsSoTheNextBuildClonesFreshOnes) {
    auto* list = MakeList<GameMain::Runtime::UIListContainer>();
    list->Init("Rec", Value("data"));
    list->RemoveAll();
    EXPECT_EQ(content->ChildCount(), 0);
    Calls();
    list->Init("Rec", Value("data"));
    // 18 slots with Awake, Init and Start give 54 notes again; reused objects would give fewer.
    EXPECT_EQ(Calls().size(), 54u);
    EXPECT_EQ(content->ChildCount(), 18);
}

TEST_F(ListFixture, AGroupListGivesEachSlotItsOwnScriptObject) {
    h.Run("Group = {} function Group.Creat() "
          "  local o = {} function o:InitObj(go) note('InitObj ' .. go.name) end "
          "  function o:Start(item, i) note('Start ' .. item.id .. ' ' .. i) end "
          "  function o:Refresh(item, slot, i) note('Refresh ' .. item.id .. ' ' .. slot .. ' ' .. i) end "
          "  function o:Destroy(go) note('Destroy ' .. go.name) end return o end");
    auto* list = MakeList<GameMain::Runtime::UIListGroupClass>();
    list->Init("Group", Value("data"));
    Strings calls = Calls();
    // 18 slots with InitObj and Start give 36 notes. In Refresh the last argument is the 1-based
    // data index, so item 18 arrives as 19 in slot 1.
    ASSERT_EQ(calls.size(), 36u);
    EXPECT_EQ((Strings{calls[0], calls[1]}), (Strings{"InitObj 0", "Start 0 1"}));
    ScrollTo(120);
    EXPECT_EQ(Calls(), (Strings{"Refresh 18 1 19", "Refresh 19 2 20"}));
    list->UpdateAllList(Value("{{id = 'x'}}"));
    calls = Calls();
    // The update first destroys the 18 old script objects, while slot 0 is still named 18, then
    // makes one new slot with InitObj, Start and Refresh: 18 + 3.
    ASSERT_EQ(calls.size(), 18u + 3);
    EXPECT_EQ(calls.front(), "Destroy 18");
    // A child taken again as a slot gets a new object too; then everything shown is refreshed.
    EXPECT_EQ((Strings{calls[18], calls[19], calls[20]}), (Strings{"InitObj 0", "Start x 1", "Refresh x 1 1"}));

    // A Creat that gives no table leaves the slots without objects: each refresh says so.
    h.Run("function Group.Creat() return 5 end");
    list->UpdateAllList(Value("data"));
    h.Step();
    // Cleared after the rebuild, so that the count covers only the two slots the scroll refills.
    h.EngineLogs().Clear();
    ScrollTo(120);
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Error, "ItemClass为空"), 2);
}

TEST_F(ListFixture, ACustomScrollSetsUpOnceAndKeepsItsItemsAcrossRemoveAll) {
    auto* list = MakeList<GameMain::Runtime::CustomScroll>();
    list->rowSpace = 10;
    list->Init("Rec", Value("data"));
    Strings calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Awake"), 1);
    // Awake runs once for the whole list here, not per slot: 1 + 18 * (Init + Start) = 37. Item 4
    // lies one line down, at -(120 + 10) = -130.
    EXPECT_EQ(calls.size(), 1u + 2 * 18);
    EXPECT_EQ(list->items[4]->LocalPosition(), base::Vector3(100, -130, 0));  // the gaps count here
    list->RemoveAll();
    EXPECT_EQ(content->ChildCount(), 18);
    list->Init("Rec", Value("data"));
    EXPECT_EQ(Calls(), (Strings{"Awake"}));  // the kept objects are taken, not cloned
    EXPECT_EQ(list->items.size(), 18u);
}

}  // namespace
}  // namespace uitest
