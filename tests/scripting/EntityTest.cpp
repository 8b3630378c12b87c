/*
 * Shows, hides, attaches and destroys entities and compares the script calls this causes, in
 * order, with expected lists. Two paths are covered: tokens, whose calls go to functions of a
 * script table named after the group, and figures, each of which drives its own Lua table made
 * from a module. Both append to the global Calls, which the fixture reads and empties, so an
 * expectation covers just what happened since the last read. A show completes when a frame is
 * stepped, while a hide makes its calls at once. Instances are pooled and reused, so many
 * expectations depend on the shows and hides before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/events/ControlEvent.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/Modules.h"
#include "scripting/LuaEntity.h"
#include "scripting/LuaEntityData.h"
#include "scripting/LuaEntityLogic.h"
#include "scripting/UnityEventExtentions.h"
#include "tests/support/ScriptHarness.h"

namespace {

using GameMain::Runtime::LuaEntity;
using GameMain::Runtime::LuaEntityData;
using GameMain::Runtime::LuaEntityLogic;
using testsupport::FrameworkSetup;
using testsupport::ScriptHarness;
using Steps = std::vector<std::string>;

// An entity class whose every step appends "<name>.<Step>" (with its argument) to Calls.
std::string RecordingEntity(const std::string& name) {
    // New gives each entity its own table, while Calls is global and so records the order across
    // entities. OnInit must store the logic, because the attach and detach notes read the other
    // side's Id through it. A partner without a table arrives as nil, which "child and" lets
    // through to be noted as nil.
    return "local C = {} C.__index = C function C.New() return setmetatable({}, C) end "
           "local function note(s) Calls = Calls or {} Calls[#Calls + 1] = '" + name + ".' .. s end "
           "function C:OnInit(logic, ud) self.logic = logic note('OnInit ' .. tostring(ud)) end "
           "function C:OnAddListener() note('OnAddListener') end "
           "function C:OnShow(ud) note('OnShow ' .. tostring(ud)) end "
           "function C:OnRemoveListener() note('OnRemoveListener') end "
           "function C:OnHide(ud) note('OnHide ' .. tostring(ud)) end "
           "function C:OnAttached(child, t, ud) note('OnAttached ' .. tostring(child and child.logic.Id)) end "
           "function C:OnDetached(child, ud) note('OnDetached ' .. tostring(child and child.logic.Id)) end "
           "function C:OnAttachTo(parent, t, ud) note('OnAttachTo ' .. tostring(parent and parent.logic.Id)) end "
           "function C:OnDetachFrom(parent, ud) note('OnDetachFrom ' .. tostring(parent and parent.logic.Id)) end "
           "function C:OnUpdate(e, r) note('OnUpdate') end "
           "function C:OnDestroy() note('OnDestroy') end "
           "return C";
}

// Defines the two groups and prefabs the tests use. Figure has a Mount child to attach to, plus a
// button and a toggle for the listener test; Token is a bare object.
FrameworkSetup EntitySetup() {
    FrameworkSetup setup;
    setup.Fields("EntityModule", {{"m_EntityGroups", {{{"name", "Token"}}, {{"name", "Figure"}}}}});
    setup.File("Assets/GameMain/Entities/Token.prefab", R"({"name":"Token"})");
    setup.File("Assets/GameMain/Entities/Figure.prefab",
               R"({"name":"Figure","children":[{"name":"Mount"},
                   {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
                   {"name":"Flag","components":[{"type":"RectTransform"},{"type":"Toggle"}]}]})");
    return setup;
}

// Sets up the script modules, short aliases and the recording TokenGroup before each test, and
// clears out all entities after it. A test can make the group's OnShow raise by setting the global
// Fail; the call is recorded before the error.
class EntityTest : public ::testing::Test {
protected:
    EntityTest() {
        h.AddScript("Entity/KnightEntity.lua", RecordingEntity("Knight"));
        h.AddScript("Entity/MageEntity.lua", RecordingEntity("Mage"));
        h.Run("E = GameMain.Runtime.EntityExtension GE = GameMain.Runtime.GameEntry "
              "UD = GameMain.Runtime.LuaEntityUserData Logic = GameMain.Runtime.LuaEntityLogic "
              "TokenGroup = {} "
              "function TokenGroup.OnShow(data, go, e) Calls = Calls or {} "
              "  Calls[#Calls + 1] = 'Group.OnShow ' .. data.Id .. ' ' .. data.GroupName .. ' ' .. tostring(data.UserData.tag) "
              "  if Fail then error('group show failed') end end "
              "function TokenGroup.OnHide(data, go, e) Calls = Calls or {} "
              "  Calls[#Calls + 1] = 'Group.OnHide ' .. data.Id .. ' ' .. tostring(data.UserData.tag) end");
        // Taken last, so the references that the setup itself holds are part of the count later
        // checks compare with.
        baseline = LiveRefs();
    }
    // Every instance goes, shown or pooled, before the harness counts the references left;
    // the references the last hides dropped are freed first, as the next frame would.
    ~EntityTest() override {
        // Members are destroyed after this body, so the harness and its Lua state are still alive
        // for the steps below.
        eng::GameObject::Destroy(entities->GetGameObject());
        h.Step();
        h.State().ProcessReleaseQueue();
        h.State().FullGc();
    }
    // The collection comes first, so references it puts on the release queue are freed before the
    // count is read.
    int LiveRefs() {
        h.State().FullGc();
        h.State().ProcessReleaseQueue();
        return h.State().LiveRefCount();
    }
    // Reading also empties the list. A bare call is used in the tests to discard what the setup
    // steps recorded.
    Steps Calls() { return h.Eval<Steps>("local c = Calls or {} Calls = {} return c"); }
    // A LuaEntityLogic figure through the entity component, as scripts show one.
    void ShowFigure(int id, const std::string& name, const std::string& extra = "") {
        // extra is Lua source placed between the creation of u and the show, so it can set fields
        // on u. The name picks the module: "Knight" leads to Entity/KnightEntity.lua. The entity's
        // user data is the text "ud" plus the id, for example ud1.
        h.Run("local u = UD.New('" + name + "', 'ud" + std::to_string(id) + "') " + extra +
              " GE.Entity:ShowEntity(" + std::to_string(id) +
              ", Logic, 'Assets/GameMain/Entities/Figure.prefab', 'Figure', 0, u)");
    }
    LuaEntityLogic* FigureLogic(int id) {
        // Null has two causes: there is no entity with this id, or its logic is of another class.
        fw::EntityInstance* e = entities->GetEntity(id);
        return e ? dynamic_cast<LuaEntityLogic*>(e->Logic()) : nullptr;
    }

    // Declared before the module pointer because members are initialized in this order, and the
    // module can be looked up only once the harness has set up the framework.
    ScriptHarness h{EntitySetup()};
    fw::EntityModule* entities = fw::Modules::Get<fw::EntityModule>();
    int baseline = 0;
};

TEST_F(EntityTest, GroupShowsAndCallbackShowsFollowTheFlagRuleOverOnePooledInstance) {
    // The show's data is one userdata from "OnShow" to "OnHide", and nothing keeps it after.
    h.Run("local show, hide = TokenGroup.OnShow, TokenGroup.OnHide "
          "function TokenGroup.OnShow(data, ...) Shown = setmetatable({data}, {__mode = 'v'}) show(data, ...) end "
          "function TokenGroup.OnHide(data, ...) SameData = rawequal(data, Shown[1]) hide(data, ...) end");
    // The facade picks the id itself, counting down from -1; the 3 is a type id and does not
    // become the entity's id.
    h.Run("E.ShowEntity('Token', 3, 'Token', {tag = 'a'})");
    h.Step();
    EXPECT_EQ(Calls(), (Steps{"Group.OnShow -1 Token a"}));
    fw::EntityInstance* token = entities->GetEntity(-1);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->AssetName(), "Assets/GameMain/Entities/Token.prefab");
    EXPECT_EQ(token->Handle()->Name(), "[Entity -1]");
    // Kept to prove later that the next show reuses this very object from the pool.
    eng::GameObject* object = token->Handle();
    h.Run("E.HideEntity(-1)");
    EXPECT_EQ(Calls(), (Steps{"Group.OnHide -1 a"}));
    EXPECT_TRUE(h.Eval<bool>("return SameData"));
    // The queue is processed before the collection: a reference still waiting there would keep the
    // data alive, and the weak table would not lose its entry.
    h.State().ProcessReleaseQueue();
    h.State().FullGc();
    EXPECT_TRUE(h.Eval<bool>("return Shown[1] == nil"));

    // The same instance, shown with a callback: called once, released, no group call either way.
    h.Run("E.ShowEntity('Token', 3, 'Token', function(go, e) Calls = {'callback ' .. go.name .. ' ' .. e.Id} end)");
    h.Step();
    // The id is new but the object is the old one, renamed for this show.
    EXPECT_EQ(entities->GetEntity(-2)->Handle(), object);
    EXPECT_EQ(Calls(), (Steps{"callback [Entity -2] -2"}));
    h.Run("E.HideEntity(-2)");
    EXPECT_TRUE(Calls().empty());
    h.Step();
    // Back at the baseline, so neither the callback nor the earlier show's data is still
    // referenced.
    EXPECT_EQ(LiveRefs(), baseline);

    // No user data: an empty table reaches the group, never a callback.
    h.Run("E.ShowEntity('Token', 3, 'Token', nil)");
    h.Step();
    // The trailing nil is the missing tag. Had UserData itself been nil, indexing it would have
    // raised instead.
    EXPECT_EQ(Calls(), (Steps{"Group.OnShow -3 Token nil"}));

    // A failing group OnShow is logged, and that show's hide makes no call.
    h.Run("E.HideEntity(-3) Calls = {} Fail = true E.ShowEntity('Token', 3, 'Token', {tag = 'b'})");
    // Announced before the step in which the show completes and the group function raises.
    h.Framework().Engine().ExpectEngineErrors(1);
    h.Step();
    EXPECT_EQ(h.EngineLogs().Count("group show failed"), 1);
    // The error does not undo the show: the entity exists until it is hidden below.
    EXPECT_TRUE(entities->HasEntity(-4));
    // Calls is emptied because the failing OnShow had already noted itself before it raised.
    h.Run("Fail = false Calls = {} E.HideEntity(-4)");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EntityTest, EntityShowPlacesFromItsDataAndRefusesOtherData) {
    h.Run("Shown = LuaEntityDataMade");
    // The empty reference means there is no script user data, which is why the recorded tag reads
    // nil.
    auto data = std::make_shared<LuaEntityData>(5, 0, "Token", luab::LuaRef());
    data->SetPosition({1, 2, 3});
    data->SetRotation(base::Quaternion::Euler({0, 90, 0}));
    entities->ShowEntity<LuaEntity>(5, "Assets/GameMain/Entities/Token.prefab", "Token", 0,
                                    std::shared_ptr<GameMain::Runtime::EntityData>(data));
    h.Step();
    eng::Transform* t = entities->GetEntity(5)->Handle()->GetTransform();
    EXPECT_EQ(t->LocalPosition(), (base::Vector3{1, 2, 3}));
    EXPECT_NEAR(t->LocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(Calls(), (Steps{"Group.OnShow 5 Token nil"}));
    // Changes the object that goes to the pool. Entity 6 gets it back, so t stays valid and must
    // read scale one again.
    t->SetLocalScale({2, 2, 2});
    entities->HideEntity(5);
    Calls();
    // The data made for entity 5 is used a second time; only the scale is checked after this show.
    entities->ShowEntity<LuaEntity>(6, "Assets/GameMain/Entities/Token.prefab", "Token", 0,
                                    std::shared_ptr<GameMain::Runtime::EntityData>(data));
    h.Step();
    EXPECT_EQ(t->LocalScale(), base::Vector3::One());
    entities->HideEntity(6);
    Calls();
    // Not an EntityData: logged, no script call at show or hide.
    entities->ShowEntity<LuaEntity>(7, "Assets/GameMain/Entities/Token.prefab", "Token", 0, 42);
    h.Step();
    entities->HideEntity(7);
    EXPECT_EQ(h.Logs().Count("Entity data is invalid."), 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EntityTest, ScriptTableLogicLifeCycle) {
    // One row: an action, and the exact calls expected from it and the frame that follows.
    struct Step {
        std::function<void()> act;
        Steps calls;
    };
    // The rows build on each other. Entities 1, 2 and 3 take turns on one pooled object; 4 needs a
    // second object because 3 is still shown, so Knight.OnInit appears again. In the last row the
    // token goes before entity 4: 4 was detached and attached anew after the token, so it is the
    // later child.
    std::vector<Step> steps = {
        {[&] { ShowFigure(1, "Knight"); }, {"Knight.OnInit ud1", "Knight.OnAddListener", "Knight.OnShow ud1"}},
        {[&] { h.Run("GE.Entity:HideEntity(1, 'bye')"); }, {"Knight.OnRemoveListener", "Knight.OnHide bye"}},
        // From the pool, the same name: the same table.
        {[&] { ShowFigure(2, "Knight"); }, {"Knight.OnAddListener", "Knight.OnShow ud2"}},
        {[&] { h.Run("GE.Entity:HideEntity(2)"); }, {"Knight.OnRemoveListener", "Knight.OnHide nil"}},
        // Another name: the old table goes first.
        {[&] { ShowFigure(3, "Mage"); }, {"Knight.OnDestroy", "Mage.OnInit ud3", "Mage.OnAddListener", "Mage.OnShow ud3"}},
        {[&] { FigureLogic(3)->EnableUpdate = true; }, {"Mage.OnUpdate"}},
        {[&] { FigureLogic(3)->EnableUpdate = false; }, {}},
        {[&] { ShowFigure(4, "Knight"); }, {"Knight.OnInit ud4", "Knight.OnAddListener", "Knight.OnShow ud4"}},
        {[&] { h.Run("GE.Entity:AttachEntity(4, 3, 'Mount')"); }, {"Knight.OnAttachTo 3", "Mage.OnAttached 4"}},
        {[&] { h.Run("E.ShowEntity('Token', 0, 'Token', {})"); }, {"Group.OnShow -1 Token nil"}},
        // A LuaEntity child: no table call.
        {[&] { h.Run("E.AttachEntity(-1, 3, nil, nil)"); }, {}},
        {[&] { h.Run("GE.Entity:DetachEntity(4)"); }, {"Knight.OnDetachFrom 3", "Mage.OnDetached 4"}},
        {[&] { h.Run("GE.Entity:AttachEntity(4, 3, 'Mount')"); }, {"Knight.OnAttachTo 3", "Mage.OnAttached 4"}},
        // Hiding the parent hides its children first.
        {[&] { h.Run("GE.Entity:HideEntity(3)"); },
         {"Group.OnHide -1 nil", "Knight.OnDetachFrom 3", "Mage.OnDetached 4", "Knight.OnRemoveListener",
          "Knight.OnHide nil", "Mage.OnRemoveListener", "Mage.OnHide nil"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        // Shows finish in this frame, and a logic with EnableUpdate set gets one OnUpdate from it.
        h.Step();
        EXPECT_EQ(Calls(), steps[i].calls) << "step " << i;
    }
    // Script errors are logged and do not stop the test, so a count of zero is what shows that the
    // whole cycle ran without one.
    EXPECT_EQ(h.Logs().Count("Lua exception"), 0);
}

TEST_F(EntityTest, PreloadRunsOnlyTheCallbackAndPlacementIsUndoneAtHide) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    h.Run("Holder = Engine.GameObject.Find('Holder').transform");
    // A preload creates and initializes the table, runs the callback and hides the entity again,
    // without OnAddListener or OnShow. The pool is then left with an object that has its Knight
    // table.
    ShowFigure(1, "Knight", "u.IsPreLoad = true u.Parent = Holder u.OnInitCallBack = function(l) Calls[#Calls + 1] = 'cb ' .. l.Id end");
    h.Step();
    EXPECT_EQ(Calls(), (Steps{"Knight.OnInit ud1", "cb 1"}));
    EXPECT_FALSE(entities->HasEntity(1));
    fw::EntityGroup* figures = entities->GetEntityGroup("Figure");
    // The parent given to the preload must not keep the pooled object.
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 0);
    // A normal show of the same instance with a parent and a position; the hide puts it back.
    ShowFigure(2, "Knight", "u.Parent = Holder u.Position = Vector3.New(4, 5, 6)");
    h.Step();
    eng::Transform* t = entities->GetEntity(2)->Handle()->GetTransform();
    EXPECT_EQ(t->Parent(), holder->GetTransform());
    EXPECT_EQ(t->LocalPosition(), (base::Vector3{4, 5, 6}));
    // OnInit is absent because the preload already made the Knight table on this object.
    EXPECT_EQ(Calls(), (Steps{"Knight.OnAddListener", "Knight.OnShow ud2"}));
    h.Run("GE.Entity:HideEntity(2)");
    // The hide moves the object back under the group's root at once, with no frame stepped.
    EXPECT_EQ(t->Parent(), figures->Root()->GetTransform());
    EXPECT_EQ(Calls(), (Steps{"Knight.OnRemoveListener", "Knight.OnHide nil"}));
    // Absent optionals clear through nil and leave the local values.
    ShowFigure(3, "Knight", "u.Position = Vector3.New(1, 1, 1) u.Position = nil");
    h.Step();
    // Still the position of entity 2: hiding restores the parent but not the position, and a show
    // without one leaves it untouched.
    EXPECT_EQ(t->LocalPosition(), (base::Vector3{4, 5, 6}));
    EXPECT_TRUE(h.Eval<bool>("local u = UD.New('x') return u.Position == nil and u.OnInitCallBack == nil and u.Parent == nil"));
}

// One frame's updates run one after another: what a script changes reaches the next call
// at once, and a failing update is logged and stops no other.
TEST_F(EntityTest, AFramesUpdatesSeeEachOthersChangesAndOutliveAFailure) {
    // The first update rewrites the class method and gives entity 3 a method of its own. Entity 2
    // then finds the new class method, notes "2 second" and raises; entity 3 finds its own field
    // before the class. The outcome depends on OnUpdate being looked up anew for each call.
    h.AddScript("Entity/RunnerEntity.lua",
                "local C = {} C.__index = C function C.New() return setmetatable({}, C) end "
                "local function note(s) Calls = Calls or {} Calls[#Calls + 1] = s end "
                "function C:OnInit(logic) self.logic = logic end "
                "function C:OnShow() Runners = Runners or {} Runners[self.logic.Id] = self end "
                "function C:OnUpdate(e, r) note(self.logic.Id .. ' first ' .. e) "
                "  function C:OnUpdate() note(self.logic.Id .. ' second') "
                "    if self.logic.Id == 2 then error('update 2 failed') end end "
                "  Runners[3].OnUpdate = function() note('3 own') end end "
                "return C");
    // Updates are switched on from the init callback, so all three entities already take part in
    // the frame that shows them.
    for (int id = 1; id <= 3; ++id) ShowFigure(id, "Runner", "u.OnInitCallBack = function(l) l.EnableUpdate = true end");
    // One frame of 0.25 seconds; that time is what the first update receives and notes.
    h.Framework().Step(1, 0.25);
    EXPECT_EQ(Calls(), (Steps{"1 first 0.25", "2 second", "3 own"}));
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Lua exception : "), 1);
    EXPECT_EQ(h.Logs().Count("update 2 failed"), 1);
    // The caught error must leave nothing behind on the Lua stack.
    EXPECT_EQ(lua_gettop(h.State().L()), 0);
}

TEST_F(EntityTest, ListenersAreTheEntitysOwnAndGoWithIt) {
    ShowFigure(1, "Knight");
    h.Step();
    Calls();
    eng::GameObject* figure = entities->GetEntity(1)->Handle();
    eng::Button* ok = figure->GetTransform()->Find("Ok")->GetGameObject()->GetComponent<eng::Button>();
    eng::Toggle* flag = figure->GetTransform()->Find("Flag")->GetGameObject()->GetComponent<eng::Toggle>();
    // F is added to both events and then removed from the button, so one binding remains. It notes
    // how many arguments it got and the first of them.
    h.Run("local l = GE.Entity:GetEntity(1).Logic local go = GE.Entity:GetEntity(1).Handle "
          "Ok = go.transform:Find('Ok').gameObject:GetComponent('Button') "
          "Flag = go.transform:Find('Flag').gameObject:GetComponent('Toggle') "
          "F = function(...) Calls = Calls or {} Calls[#Calls + 1] = 'f ' .. select('#', ...) .. ' ' .. tostring((...)) end "
          "l:AddEventListener(Ok.onClick, F) l:AddEventListener(Flag.onValueChanged, F) "
          "l:RemoveEventListener(Ok.onClick, F)");
    // Another owner's listener on the same control.
    GameMain::Runtime::UnityEventExtentions::AddListener(
        &ok->onClick, [this](std::span<const eng::EventArg>) { h.Run("Calls[#Calls + 1] = 'other'"); });
    ok->onClick.Invoke();
    // Derived from the present state so that SetIsOn is a real change and raises the event
    // whatever the prefab's default is.
    bool on = !flag->IsOn();
    flag->SetIsOn(on);
    // The click yields just the other owner's note, since F was removed there; the toggle passes
    // its new state as a single argument.
    EXPECT_EQ(Calls(), (Steps{"other", on ? "f 1 true" : "f 1 false"}));
    EXPECT_EQ(FigureLogic(1)->Listeners().Count(), 1);
    // A new function object matches no binding, even on an event the entity has listened to. The
    // miss is logged and the count stays at one.
    h.Run("GE.Entity:GetEntity(1).Logic:RemoveEventListener(Ok.onClick, function() end)");
    EXPECT_EQ(h.Logs().Count("无此luafunction事件绑定"), 1);
    // An event of more arguments than a listener passes on binds nothing; the count is logged.
    eng::ControlEvent<int, int, int, int, int, int, int, int, int, int> wide{nullptr};
    luab::LuaFunction fn(h.State().DoString("return function() end").at(0));
    FigureLogic(1)->AddEventListener(&wide, fn);
    EXPECT_EQ(h.EngineLogs().Count(base::LogLevel::Info, "LuaFunction 不存在 call 参数个数为:10"), 1);
    EXPECT_EQ(FigureLogic(1)->Listeners().Count(), 1);
    // The entity goes: its own listener with it, the other owner's stays.
    eng::GameObject::Destroy(FigureLogic(1));
    h.Step();
    Calls();
    ok->onClick.Invoke();
    // Flips the toggle back, a change F would have noted if its binding had outlived the logic.
    flag->SetIsOn(!on);
    EXPECT_EQ(Calls(), (Steps{"other"}));
    // Releases the function and both controls, which these globals would keep reachable from Lua.
    h.Run("F = nil Ok = nil Flag = nil");
}

TEST_F(EntityTest, FacadeIdsFormsAndGroupQueries) {
    // Ten shows in a row take the ids -1 to -10.
    h.Run("for i = 1, 10 do E.ShowEntity('Token', 0, 'Token', {}) end");
    h.Step();
    EXPECT_TRUE(entities->HasEntity(-1) && entities->HasEntity(-10));
    EXPECT_EQ(h.Eval<int>("return #E.GetGroupAllEntity('Token')"), 10);
    EXPECT_EQ(h.Eval<int>("return #E.GetGroupAllEntity('Figure')"), 0);
    // An unknown group gives nil, while a known group without entities gives an empty table.
    EXPECT_TRUE(h.Eval<bool>("return E.GetGroupAllEntity('None') == nil"));
    EXPECT_EQ(h.Eval<std::string>("local e = E.GetEntityLogic(-3) return tostring(e.Id) .. tostring(E.GetEntityLogic(99))"),
              "-3nil");
    // The HideEntity forms; nil reads as the Entity form.
    h.Run("E.HideEntity(-1) E.HideEntity(99) E.HideEntity(E.GetEntityLogic(-2)) "
          "E.HideEntity(E.GetEntity(-3).Handle) E.HideEntity(GE.Entity, E.GetEntityLogic(-4)) E.HideEntity(nil)");
    // Four of the six calls hide something: by id, by logic, by game object, and with the
    // component as first argument. Id 99 has no entity and passes silently; nil is the call that
    // logs this line.
    EXPECT_EQ(h.Logs().Count("Hide entity,但是对应的entity是null"), 1);
    // 10 shown less the 4 hidden leaves 6.
    EXPECT_EQ(h.Eval<int>("return #E.GetGroupAllEntity('Token')"), 6);
    h.Run("E.HideGroupAllEntity('Token')");
    EXPECT_EQ(h.Eval<int>("return #E.GetGroupAllEntity('Token')"), 0);
    // Hiding an unknown group raises, where the query for one returned nil.
    EXPECT_NE(h.ErrorOf("E.HideGroupAllEntity('None')").find("没有找到实体组None"), std::string::npos);
    // Ids are never reused; the forms without effect say so.
    h.Run("E.ShowEntity('Token', 0, 'Token', {}) E.ShowEntity('Token', 0, {})");
    h.Step();
    // The ids go on from -10 although all those entities are hidden. The second call uses the
    // three-argument form, which only logs the warning.
    EXPECT_TRUE(entities->HasEntity(-11));
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "EntityExtension.ShowEntity(group, typeId, userData) shows nothing"), 1);
    // A figure's logic is not an Entity.
    ShowFigure(1, "Knight");
    h.Step();
    EXPECT_NE(h.ErrorOf("E.GetEntityLogic(1)").find("is not an Entity"), std::string::npos);
    h.Run("E.HideEntity(GE.Entity:GetEntity(1).Handle)");
    // Given a figure's game object, the facade's HideEntity has no effect: its forms work on
    // Entity logics.
    EXPECT_TRUE(entities->HasEntity(1));
}

TEST_F(EntityTest, GroupsHiddenDuringAGroupHideAreHiddenWhole) {
    h.Run("for i = 1, 3 do E.ShowEntity('Token', 0, 'Token', {tag = i}) end");
    ShowFigure(1, "Knight");
    ShowFigure(2, "Mage");
    h.Step();
    Calls();
    // The first token's hide hides the figures, then its own group again.
    h.Run("local hide = TokenGroup.OnHide "
          "function TokenGroup.OnHide(data, go, e) hide(data, go, e) "
          "  if data.Id == -1 then E.HideGroupAllEntity('Figure') E.HideGroupAllEntity('Token') end end "
          "E.HideGroupAllEntity('Token')");
    // Token -1 is noted first, then its hook hides both figures completely before the outer loop
    // goes on. The nested request for the Token group must neither repeat -1 nor make the outer
    // loop skip or repeat -2 and -3.
    EXPECT_EQ(Calls(), (Steps{"Group.OnHide -1 1", "Knight.OnRemoveListener", "Knight.OnHide nil",
                              "Mage.OnRemoveListener", "Mage.OnHide nil", "Group.OnHide -2 2", "Group.OnHide -3 3"}));
    EXPECT_EQ(entities->GetEntityGroup("Token")->EntityCount(), 0);
    EXPECT_EQ(entities->GetEntityGroup("Figure")->EntityCount(), 0);
    // The groups show and hide again as before.
    h.Run("E.ShowEntity('Token', 0, 'Token', {tag = 4})");
    h.Step();
    h.Run("E.HideGroupAllEntity('Token')");
    // The hook is still installed but acts on id -1 alone, so one show and one hide are all that
    // is recorded.
    EXPECT_EQ(Calls(), (Steps{"Group.OnShow -4 Token 4", "Group.OnHide -4 4"}));
}

TEST_F(EntityTest, ScriptErrorsAndBadDataAreLoggedAndTheLifeCycleGoesOn) {
    // A raising callback is logged by the dispatcher and still released.
    h.Framework().Engine().ExpectEngineErrors(2);
    h.Run("E.ShowEntity('Token', 0, 'Token', function() error('callback failed') end)");
    h.Step();
    EXPECT_EQ(h.EngineLogs().Count("callback failed"), 1);
    // A failing callback leaves the entity shown; it has to be hidden like any other.
    EXPECT_TRUE(entities->HasEntity(-1));
    h.Run("E.HideEntity(-1)");
    h.Step();
    EXPECT_EQ(LiveRefs(), baseline);
    // A failing OnInitCallBack of a preload: logged, the entity is still hidden and named.
    ShowFigure(1, "Knight", "u.IsPreLoad = true u.OnInitCallBack = function() error('init callback failed') end");
    h.Step();
    EXPECT_EQ(h.EngineLogs().Count("init callback failed"), 1);
    // The preload hides its entity even though the callback raised, and its OnInit call stands.
    EXPECT_FALSE(entities->HasEntity(1));
    EXPECT_EQ(Calls(), (Steps{"Knight.OnInit ud1"}));
    // A module that does not exist (on the same pooled instance: the old table goes): one "Lua
    // exception" line, no table, no calls.
    int before = h.Logs().Count("Lua exception");
    ShowFigure(2, "Nobody");
    h.Step();
    EXPECT_EQ(h.Logs().Count("Lua exception") - before, 1);
    EXPECT_FALSE(FigureLogic(2)->EntityTable().IsValid());
    h.Run("GE.Entity:HideEntity(2)");
    // OnDestroy comes from the show, which dropped the old Knight table. Calls was not read in
    // between, so the list also proves that the hide added nothing.
    EXPECT_EQ(Calls(), (Steps{"Knight.OnDestroy"}));
    // User data that is no LuaEntityUserData: logged with the id, shown and named, no script work.
    h.Run("GE.Entity:ShowEntity(3, Logic, 'Assets/GameMain/Entities/Figure.prefab', 'Figure', 0, {})");
    h.Step();
    EXPECT_EQ(h.Logs().Count("Entity 3: the show's user data is not a LuaEntityUserData"), 1);
    ASSERT_TRUE(entities->HasEntity(3));
    EXPECT_EQ(entities->GetEntity(3)->Handle()->Name(), "[Entity 3]");
    // The logic takes its id even though the user data was refused.
    EXPECT_EQ(FigureLogic(3)->Id(), 3);
    // No OnDestroy either: the show of "Nobody" left this pooled object without a table.
    EXPECT_TRUE(Calls().empty());
}

TEST(EntityFacade, WithoutAnEntityComponentEveryOperationRaises) {
    // Uses its own harness instead of the fixture, whose setup and teardown need the entity
    // module.
    ScriptHarness h{FrameworkSetup().Without("EntityModule")};
    for (const char* chunk : {"GameMain.Runtime.EntityExtension.ShowEntity('Token', 0, 'Token', {})",
                              "GameMain.Runtime.EntityExtension.HideEntity(1)",
                              "GameMain.Runtime.EntityExtension.HideGroupAllEntity('Token')"})
        EXPECT_NE(h.ErrorOf(chunk).find("There is no entity component."), std::string::npos) << chunk;
}

}  // namespace
