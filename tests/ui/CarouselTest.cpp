/*
 * Checks a ring of five objects that scrolls through a list of data: a drag slides the objects,
 * and the one that leaves at one end comes back at the other with a new item. The fixture defines
 * Lua tables whose functions note each call; a test then makes the objects, calls Init and drags
 * with hand-made pointer events. Results are read from three sides: the noted calls, the item at
 * each place and the objects' positions. Reading the notes also empties them, so several tests
 * read once after Init to drop the set-up notes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "tests/ui/ScriptUiFixture.h"
#include "ui/LoopScroll.h"

namespace uitest {
namespace {

using eng::GameObject;
using GameMain::Runtime::LoopScroll;
using Strings = std::vector<std::string>;

// Five objects 100 units apart, made out of order, over items {id = 0..9}; "Car" notes the calls.
class CarouselFixture : public ScriptUiFixture {
protected:
    // Needs the canvas of the base class, which is ready because base classes are constructed
    // before these initialisers run.
    GameObject* holder = GameObject::Create("Carousel", canvas->GetTransform());
    LoopScroll* loop = holder->AddComponent<LoopScroll>();
    std::vector<GameObject*> objects;

    CarouselFixture() {
        // Init is later given the name Car, and its calls land in CarCtrl and CarView. items(n)
        // numbers its ids from 0 although Lua puts the first one at t[1]. The literals are joined
        // as they stand, so the space at the end of a line keeps the words apart.
        h.Run("CarCtrl = {} CarView = {} "
              "function CarCtrl.Awake(c) note('Awake') end "
              "function CarView.Init(i, obj) note('Init ' .. i .. ' ' .. obj.name) end "
              "function CarCtrl.Start(slot, item) note('Start ' .. slot .. ' ' .. item.id) end "
              "function CarCtrl.Refresh(slot, item) note('Refresh ' .. slot .. ' ' .. item.id) end "
              "function items(n) local t = {} for i = 0, n - 1 do t[#t + 1] = {id = i} end return t end");
    }
    // Places 0..4 along x (or down along y), made in the order 2, 0, 4, 1, 3.
    void MakeObjects(bool vertical) {
        for (int place : {2, 0, 4, 1, 3}) {
            GameObject* o = GameObject::Create("P" + std::to_string(place), holder->GetTransform());
            float at = 100.0f * place;
            o->GetTransform()->SetLocalPosition(vertical ? base::Vector3(0, -at, 0) : base::Vector3(at, 0, 0));
            loop->objList.emplace_back(o);
            objects.push_back(o);
        }
    }
    // Each move is an offset from the press at (500, 500), not from the move before. Without
    // release the drag stays open, so a test can see the objects part of the way through a step.
    void Drag(std::vector<base::Vector2> moves, bool release) {
        eng::PointerEventData data;
        data.position = {500, 500};
        loop->OnBeginDrag(data);
        for (base::Vector2 m : moves) {
            data.position = base::Vector2(500, 500) + m;
            loop->OnDrag(data);
        }
        if (release) loop->OnEndDrag(data);
    }
    // The data item ids the places show, from the first place on.
    std::string Order() const {
        std::string out;
        // Looks records up by objCurSeqIndex and does not rely on the list's own order. A place
        // without a record adds nothing, so the text comes out shorter than expected.
        for (size_t place = 0; place < loop->loopItemList.size(); ++place)
            for (const auto& r : loop->loopItemList)
                if (r.objCurSeqIndex == static_cast<int>(place)) out += (out.empty() ? "" : " ") + std::to_string(r.dataIndex);
        return out;
    }
    float X(const std::string& name) const {
        for (GameObject* o : objects)
            if (o->Name() == name) return o->GetTransform()->LocalPosition().x;
        // NaN equals nothing, itself included, so a missing object makes the comparison of
        // positions fail.
        return NAN;
    }
};

TEST_F(CarouselFixture, InitSortsThePlacesAndPutsItemZeroInTheMiddle) {
    MakeObjects(false);
    loop->Init("Car", Value("items(10)"));
    // Slots count from 1, and the middle one of five, slot 3, gets item 0. The two before it wrap
    // round the ten items: slot 1 shows 0 - 2 + 10 = 8. The Init notes are complete before the
    // first Start.
    EXPECT_EQ(Calls(), (Strings{"Awake", "Init 1 P0", "Init 2 P1", "Init 3 P2", "Init 4 P3", "Init 5 P4", "Start 1 8",
                                "Start 2 9", "Start 3 0", "Start 4 1", "Start 5 2"}));
    EXPECT_EQ(Order(), "8 9 0 1 2");
    // A second Init starts over instead of adding records.
    loop->Init("Car", Value("items(10)"));
    EXPECT_EQ(loop->loopItemList.size(), 5u);
    // Awake, five Init and five Start once more: 1 + 5 + 5 = 11.
    EXPECT_EQ(Calls().size(), 11u);
    // Data indices run from 0 to 9. An index on either side gives an invalid value and does not
    // wrap as the places do.
    EXPECT_TRUE(loop->GetData(10).IsValid() == false && loop->GetData(-1).IsValid() == false);
    EXPECT_EQ(luab::LuaTable(loop->GetData(9)).Get<int>("id"), 9);
}

TEST_F(CarouselFixture, DragsMoveTheObjectsAndStepTheRing) {
    struct Case {
        const char* what;
        std::vector<base::Vector2> moves;
        bool release;
        std::string order;
        Strings calls;
        std::vector<float> x;  // of P0 .. P4 afterwards
    };
    // A full step is 90 px of drag for 100 units of movement, so 45 px move the objects by 50. On
    // a step to the right P4 jumps from 400 to 0 and takes the item before P0's, 8 - 1 = 7. In the
    // two-stage case the first step is complete at 90, so 180 is another 90 further on and
    // completes the second.
    const std::vector<Case> cases = {
        {"45 px right: half-way, the last object stays", {{45, 0}}, false, "8 9 0 1 2", {}, {50, 150, 250, 350, 400}},
        {"90 px right: one step, the last wraps and shows the item before its neighbour's",
         {{90, 0}}, false, "7 8 9 0 1", {"Refresh 5 7"}, {100, 200, 300, 400, 0}},
        {"released after 3 px: still one step, the drag's way", {{3, 0}}, true, "7 8 9 0 1", {"Refresh 5 7"},
         {100, 200, 300, 400, 0}},
        {"90 px left: one step back", {{-90, 0}}, false, "9 0 1 2 3", {"Refresh 1 3"}, {400, 0, 100, 200, 300}},
        {"two stages: the second measures from the first step", {{90, 0}, {120, 0}, {180, 0}}, false, "6 7 8 9 0",
         {"Refresh 5 7", "Refresh 4 6"}, {200, 300, 400, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (GameObject* o : objects) GameObject::Destroy(o);
        objects.clear();
        // The component is shared by the cases, so its list has to be emptied along with the
        // objects; otherwise it would still hold the destroyed ones.
        loop->objList.clear();
        MakeObjects(false);
        loop->Init("Car", Value("items(10)"));
        Calls();
        Drag(c.moves, c.release);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(Calls(), c.calls);
        std::vector<float> x;
        for (int p = 0; p < 5; ++p) x.push_back(X("P" + std::to_string(p)));
        EXPECT_EQ(x, c.x);
    }
}

TEST_F(CarouselFixture, AColumnSortsTopFirstAndSmallRingsWrapOntoThemselves) {
    loop->dir = 1;
    loop->threshold = 0;  // counts as 90
    MakeObjects(true);
    loop->Init("Car", Value("items(10)"));
    Calls();
    Drag({{0, -90}}, false);  // down: the places grow downwards
    EXPECT_EQ(Order(), "7 8 9 0 1");
    EXPECT_EQ(Calls(), (Strings{"Refresh 5 7"}));
    // One item: every place shows it, also after a wrap.
    loop->Init("Car", Value("items(1)"));
    Calls();
    Drag({{0, 90}}, false);
    EXPECT_EQ(Order(), "0 0 0 0 0");
    // The upward drag sends the top object to the bottom. With one item the next index is (0 + 1)
    // mod 1 = 0, so the slot is refreshed with the item it already had.
    EXPECT_EQ(Calls(), (Strings{"Refresh 1 0"}));
    // No data: nothing to show and nothing is called, also when a record wraps.
    loop->Init("Car", Value("{}"));
    Drag({{0, 90}}, true);
    // The notes were not emptied after this Init, so they cover the drag as well: the objects are
    // still set up, but neither Start nor Refresh follows.
    EXPECT_EQ(Calls(), (Strings{"Awake", "Init 1 P0", "Init 2 P1", "Init 3 P2", "Init 4 P3", "Init 5 P4"}));
    EXPECT_EQ(Order(), "0 0 0 0 0");
}

TEST_F(CarouselFixture, AClickPassesTheItemItsSlotShowsNow) {
    MakeObjects(false);
    objects[1]->AddComponent<eng::Button>();  // P0, slot 1
    loop->Init("Car", Value("items(10)"));
    h.Run("clicked = function(go, slot, item) note(go.name .. ' ' .. slot .. ' ' .. tostring(item and item.id)) end");
    loop->AddClick(objects[1], luab::LuaFunction(Value("clicked")), 1);
    // There are five slots, so 9 shows what a handler gets for a slot that does not exist.
    loop->AddClick(objects[1], luab::LuaFunction(Value("clicked")), 9);
    Drag({{-90, 0}}, false);  // slot 1 wraps to the last place and shows 3
    Calls();
    objects[1]->GetComponent<eng::Button>()->onClick.Invoke();
    // The item is looked up at the time of the click: slot 1 showed 8 when the handler was added
    // and passes 3 after the wrap. The handler for slot 9 is still called, with nil as its item.
    EXPECT_EQ(Calls(), (Strings{"P0 1 3", "P0 9 nil"}));
}

}  // namespace
}  // namespace uitest
