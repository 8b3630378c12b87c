/*
 * Checks the life of entities: showing, pooling, attaching, updating, hiding and the end of the
 * module. Test logics write each callback into one global list as "<id>.<step>", and the tests
 * compare that list, so the order of calls is checked as strictly as the calls themselves.
 * Requests to show an entity complete in a later frame, while hiding and attaching act within the
 * call. Global switches let a test run code inside a show or make a callback throw. The fixture
 * resets this shared state before each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using testsupport::FrameworkHarness;
using testsupport::FrameworkSetup;

// Every step any entity logic is told, as "<id>.<step>".
std::vector<std::string> g_Steps;
// Run inside the next OnShow, then forgotten.
std::function<void(fw::EntityLogic&)> g_DuringShow;
// Stays on for all shows until a test turns it off, unlike the hook above, which is used up by one
// show.
bool g_ThrowOnShow = false;

// Most overrides call the base class first and then note the step. A note therefore means that the
// base part has already run.
class RecordingEntity final : public fw::EntityLogic {
public:
    void OnInit(const std::any& ud) override {
        EntityLogic::OnInit(ud);
        Note("Init");
    }
    void OnRecycle() override { Note("Recycle"); }
    void OnShow(const std::any& ud) override {
        EntityLogic::OnShow(ud);
        // Missing user data is noted as 0. Other data must be an int, or the cast throws.
        Note("Show " + std::to_string(ud.has_value() ? std::any_cast<int>(ud) : 0));
        // The hook is emptied before it is called, so an entity shown from inside it would not run
        // it again.
        if (auto during = std::exchange(g_DuringShow, nullptr)) during(*this);
        // Comes after the note, so a failing show still leaves its "Show" step in the list.
        if (g_ThrowOnShow) throw std::runtime_error("show failed");
    }
    void OnHide(bool shutdown, const std::any& ud) override {
        EntityLogic::OnHide(shutdown, ud);
        Note(shutdown ? "Hide shutdown" : "Hide");
    }
    void OnAttached(fw::EntityLogic* child, eng::Transform* t, const std::any& ud) override {
        EntityLogic::OnAttached(child, t, ud);
        Note("Attached " + std::to_string(child->Entity()->Id()) + " " + t->GetGameObject()->Name());
    }
    void OnDetached(fw::EntityLogic* child, const std::any& ud) override {
        EntityLogic::OnDetached(child, ud);
        Note("Detached " + std::to_string(child->Entity()->Id()));
    }
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform* t, const std::any& ud) override {
        EntityLogic::OnAttachTo(parent, t, ud);
        Note("AttachTo " + std::to_string(parent->Entity()->Id()));
    }
    void OnDetachFrom(fw::EntityLogic* parent, const std::any& ud) override {
        EntityLogic::OnDetachFrom(parent, ud);
        Note("DetachFrom " + std::to_string(parent->Entity()->Id()));
    }
    void OnUpdate(float, float) override { Note("Update"); }

private:
    // Reads the id at the moment of the call. A pooled object thus reports the id it is shown
    // under now: the same object notes "2.Recycle" and later "7.Show 70".
    void Note(const std::string& step) { g_Steps.push_back(std::to_string(Entity()->Id()) + "." + step); }
};

// Notes the bounds of the updates it is begun for.
class RecordingPass final : public fw::UpdatePass {
public:
    void Begin() override { g_Steps.push_back("Begin"); }
    void End() override { g_Steps.push_back("End"); }
};
// One pass object for all PassedEntity logics: sharing the same address is what lets neighbouring
// updates be grouped.
RecordingPass g_Pass;
int g_FailingUpdate = 0;  // the id whose update throws

// Joins the shared pass in its constructor, so the pass is set before the first update. The update
// is noted before it may throw, so a failing one still appears in the list.
class PassedEntity final : public fw::EntityLogic {
public:
    PassedEntity() { m_UpdatePass = &g_Pass; }
    void OnUpdate(float, float) override {
        g_Steps.push_back(std::to_string(Entity()->Id()) + ".Passed");
        if (Entity()->Id() == g_FailingUpdate) throw std::runtime_error("update failed");
    }
};

// A registered component that is no entity logic, for the request that must be refused for that
// reason.
class NotALogic final : public eng::ScriptComponent {};

// Registers the component types and describes the module's groups and prefabs. "Props" leaves out
// capacity and expiry so that the defaults can be checked. Box has the nested children Mount and
// Tip, which serve as places to attach to.
FrameworkSetup EntitySetup() {
    eng::ComponentTypes::Register<RecordingEntity>("RecordingEntity");
    eng::ComponentTypes::Register<NotALogic>("NotALogic");
    eng::ComponentTypes::Register<PassedEntity>("PassedEntity");
    FrameworkSetup setup;
    setup.Fields("EntityModule", {{"m_EntityGroups",
                                   {{{"name", "Units"}, {"instanceCapacity", 2}, {"instanceExpireTime", 5}},
                                    {{"name", "Props"}}}}});
    setup.File("Assets/E/Box.prefab",
               R"({"name":"Box","children":[{"name":"Mount","children":[{"name":"Tip"}]}]})");
    setup.File("Assets/E/Ball.prefab", R"({"name":"Ball"})");
    return setup;
}

class EntityModuleTest : public ::testing::Test {
protected:
    // The harness already exists when this body runs, so the lists and switches are reset
    // afterwards and then one frame is stepped before the test begins.
    EntityModuleTest() {
        g_Steps.clear();
        g_DuringShow = nullptr;
        g_ThrowOnShow = false;
        g_FailingUpdate = 0;
        h.Step();
    }
    // The hook may hold a lambda that captured this fixture, and the global would outlive it.
    ~EntityModuleTest() override { g_DuringShow = nullptr; }
    void Show(int id, const char* asset = "Box", const char* group = "Units", int ud = 0) {
        // A user data value of 0 is sent as no data at all, which the logic notes as "Show 0".
        entities->ShowEntity<RecordingEntity>(id, std::string("Assets/E/") + asset + ".prefab", group, 0,
                                              ud ? std::any(ud) : std::any());
    }
    // Hands over the list and leaves it empty, so each comparison covers what happened since the
    // last call. Called alone, it throws away the steps of the setup.
    std::vector<std::string> Steps() { return std::exchange(g_Steps, {}); }
    using Steps_t = std::vector<std::string>;

    FrameworkHarness h{EntitySetup()};
    // Depends on the harness declared above it, which has to be running before the module can be
    // looked up.
    fw::EntityModule* entities = fw::Modules::Get<fw::EntityModule>();
};

// Units carries the values from the setup and Props the defaults, 16 instances and 60 seconds.
// Adding a group under a name already in use is refused.
TEST_F(EntityModuleTest, GroupsComeFromTheSceneUnderTheModule) {
    ASSERT_EQ(entities->GetAllEntityGroups().size(), 2u);
    fw::EntityGroup* units = entities->GetEntityGroup("Units");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->InstanceCapacity(), 2);
    EXPECT_DOUBLE_EQ(units->InstanceExpireTime(), 5);
    EXPECT_EQ(units->Root()->GetTransform()->Parent(), entities->GetTransform());
    fw::EntityGroup* props = entities->GetEntityGroup("Props");
    EXPECT_EQ(props->InstanceCapacity(), 16);
    EXPECT_DOUBLE_EQ(props->InstanceExpireTime(), 60);
    EXPECT_FALSE(entities->HasEntityGroup("nope"));
    EXPECT_FALSE(entities->AddEntityGroup("Units"));
}

TEST_F(EntityModuleTest, ShowsCompleteLaterInRequestOrderAndPooledInstancesInitOnce) {
    // Entity 2 is asked for before entity 1, so that request order and id order give different
    // results.
    Show(2, "Box", "Units", 20);
    Show(1, "Ball", "Units", 10);
    EXPECT_TRUE(entities->IsLoadingEntity(2));
    EXPECT_FALSE(entities->HasEntity(2));
    EXPECT_TRUE(Steps().empty());
    h.Step();
    // Both shows finish before the first update of that frame, and the updates follow the order of
    // showing.
    EXPECT_EQ(Steps(), (Steps_t{"2.Init", "2.Show 20", "1.Init", "1.Show 10", "2.Update", "1.Update"}));
    fw::EntityInstance* box = entities->GetEntity(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AssetName(), "Assets/E/Box.prefab");
    EXPECT_TRUE(box->Handle()->ActiveSelf());
    EXPECT_EQ(entities->GetEntityGroup("Units")->GetAllEntities(), (std::vector<fw::EntityInstance*>{box, entities->GetEntity(1)}));
    eng::GameObject* object = box->Handle();

    entities->HideEntity(2, 5);
    // No frame was stepped after the hide, so both callbacks ran inside the call.
    EXPECT_EQ(Steps(), (Steps_t{"2.Hide", "2.Recycle"}));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(entities->HasEntity(2));
    // Shown again under another id: the same object, no second init.
    Show(7, "Box", "Units", 70);
    h.Step();
    // There is no "7.Init", as the object was initialised as entity 2. Its update now comes after
    // that of entity 1, because it was shown later.
    EXPECT_EQ(Steps(), (Steps_t{"7.Show 70", "1.Update", "7.Update"}));
    EXPECT_EQ(entities->GetEntity(7)->Handle(), object);
    EXPECT_TRUE(object->ActiveSelf());
}

// Covers hiding at two awkward moments: from inside the entity's own show callback, and while the
// entity is still loading.
TEST_F(EntityModuleTest, HidesDuringShowWaitAndHidingALoadingIdCancelsIt) {
    g_DuringShow = [this](fw::EntityLogic& l) {
        entities->HideEntity(l.Entity()->Id());
        g_Steps.push_back("asked");
    };
    Show(1);
    h.Step();
    // "asked" stands before "1.Hide": the hide request returned first and was carried out once the
    // show callback was over. The entity was gone before the frame's updates, so it has none.
    EXPECT_EQ(Steps(), (Steps_t{"1.Init", "1.Show 0", "asked", "1.Hide", "1.Recycle"}));
    // Loading from the pool and from the template: cancelled without any logic call.
    Show(2);
    Show(3, "Ball");
    entities->HideEntity(2);
    entities->HideEntity(3);
    EXPECT_FALSE(entities->IsLoadingEntity(2));
    h.Step(3);
    EXPECT_TRUE(Steps().empty());
    // Pooled instances are found by asset name together with logic type. The one that the
    // cancelled show of entity 2 would have used is still there, and the next show uses it without
    // an init.
    EXPECT_EQ(entities->GetEntityGroup("Units")->Pool().Count("Assets/E/Box.prefab (RecordingEntity)"), 1);
    Show(2);
    h.Step();
    EXPECT_EQ(Steps(), (Steps_t{"2.Show 0", "2.Update"}));
}

// Each bad request must log exactly one error with the expected text and leave entity 1 running
// undisturbed.
TEST_F(EntityModuleTest, BadRequestsAreLoggedAndChangeNothing) {
    Show(1);
    h.Step();
    Steps();
    struct Case {
        std::function<void()> request;
        const char* logged;
    };
    for (const Case& c : std::vector<Case>{
             {[&] { Show(5, "Box", "Nope"); }, "there is no entity group 'Nope'"},
             {[&] { Show(1); }, "that id is shown already"},
             {[&] { entities->ShowEntity(6, typeid(int), "Assets/E/Box.prefab", "Units"); }, "not a registered"},
             {[&] { entities->ShowEntity(6, typeid(NotALogic), "Assets/E/Box.prefab", "Units"); }, "not an entity logic"},
             {[&] { Show(6, "Missing"); }, "Entity 6 ('Assets/E/Missing.prefab') is not shown"},
             {[&] { entities->HideEntity(9); }, "Entity 9 can not be hidden: there is no such entity"},
             {[&] { entities->AttachEntity(1, 1); }, "that is itself"},
             {[&] { entities->AttachEntity(1, 9); }, "Entity 9 can not be attached to: there is no such entity"},
             {[&] { entities->DetachEntity(1); }, "it is not attached"},
         }) {
        // The total is taken before the request, so that a second, unexpected error with another
        // text would be noticed as well.
        int before = h.Logs().Count(base::LogLevel::Error, "");
        c.request();
        // Refusals for a missing file appear when the load completes and not within the call, so
        // frames must pass before the log is read.
        h.Step(2);
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, c.logged), 1) << c.logged;
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, ""), before + 1) << c.logged;
    }
    // Entity 1 only went on updating, two frames per case.
    EXPECT_EQ(Steps(), Steps_t(18, "1.Update"));
    // A failed load leaves the id free, and a loading id can not be shown twice.
    EXPECT_FALSE(entities->IsLoadingEntity(6));
    Show(6, "Ball");
    // No frame has passed since the first request, so the id is still loading and this repeat is
    // refused at once.
    Show(6, "Ball");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "that id is loading already"), 1);
    entities->AttachEntity(6, 1);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "it is still loading"), 1);
}

// Builds the chain 1, 2, 3 with entity 2 under Mount of entity 1 and entity 3 under Tip of entity
// 2. It then tries refused attachments, moves entity 3 and hides the top.
TEST_F(EntityModuleTest, AttachKeepsLocalValuesAndHidingAParentHidesItsChildrenFirst) {
    Show(1);
    Show(2);
    Show(3, "Ball");
    h.Step();
    Steps();
    fw::EntityInstance* two = entities->GetEntity(2);
    two->GetTransform()->SetLocalPosition({1, 2, 3});
    entities->AttachEntity(2, 1, "Mount");
    entities->AttachEntity(3, 2, "Mount/Tip");
    // The child is told before its parent, and the parent is given the transform that the path led
    // to: "Mount/Tip" ends at Tip.
    EXPECT_EQ(Steps(), (Steps_t{"2.AttachTo 1", "1.Attached 2 Mount", "3.AttachTo 2", "2.Attached 3 Tip"}));
    EXPECT_EQ(two->GetTransform()->Parent()->GetGameObject()->Name(), "Mount");
    // The local position set before attaching is unchanged, so the place in the world follows the
    // new parent.
    EXPECT_EQ(two->GetTransform()->LocalPosition(), (base::Vector3{1, 2, 3}));
    EXPECT_EQ(entities->GetParentEntity(3), two);
    // A loop and a missing child path are refused.
    entities->AttachEntity(1, 3);
    entities->AttachEntity(3, 1, "Nowhere");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "one of its own attached entities"), 1);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "has no child 'Nowhere'"), 1);
    // A re-attach detaches first.
    entities->AttachEntity(3, 1);
    // The first step names 2 as the old parent, so the refused attachment to "Nowhere" had left
    // entity 3 where it was. Without a path, the child goes on the parent's own object, here Box.
    EXPECT_EQ(Steps(), (Steps_t{"3.DetachFrom 2", "2.Detached 3", "3.AttachTo 1", "1.Attached 3 Box"}));
    entities->HideEntity(1);
    // Each child is detached, hidden and recycled completely before the next one, in the order
    // they were attached, and the parent comes last.
    EXPECT_EQ(Steps(), (Steps_t{"2.DetachFrom 1", "1.Detached 2", "2.Hide", "2.Recycle", "3.DetachFrom 1",
                                "1.Detached 3", "3.Hide", "3.Recycle", "1.Hide", "1.Recycle"}));
    // On hiding, the object moves back under its group's root, so a pooled instance does not stay
    // inside its former parent.
    EXPECT_EQ(two->GetTransform()->Parent(), entities->GetEntityGroup("Units")->Root()->GetTransform());
    EXPECT_TRUE(entities->GetAllLoadedEntities().empty());
}

TEST_F(EntityModuleTest, AFailingLogicIsLoggedAndItsShowCompletes) {
    g_ThrowOnShow = true;
    // Announces the one engine error that this test causes on purpose.
    h.Engine().ExpectEngineErrors(1);
    Show(1);
    h.Step();
    g_ThrowOnShow = false;
    EXPECT_TRUE(entities->HasEntity(1));
    EXPECT_EQ(h.Engine().Logs().Count("show failed"), 1);
    entities->HideEntity(1);
    // The exception does not undo the show: the entity is updated in the same frame and can be
    // hidden normally.
    EXPECT_EQ(Steps(), (Steps_t{"1.Init", "1.Show 0", "1.Update", "1.Hide", "1.Recycle"}));
}

// Entities 1, 2, 4 and 5 share a pass and entity 3 has none. It splits the others into two rows,
// each with its own begin and end. Entity 3 is also in another group, so the updates follow the
// order of showing and not the groups.
TEST_F(EntityModuleTest, APassIsBegunAndEndedAroundEachRowOfTheLogicsThatShareIt) {
    auto showPassed = [&](int id) { entities->ShowEntity<PassedEntity>(id, "Assets/E/Ball.prefab", "Props"); };
    showPassed(1);
    showPassed(2);
    Show(3);
    showPassed(4);
    showPassed(5);
    h.Step();
    Steps();
    // Set after the first frame, so that a single update of entity 4 fails.
    g_FailingUpdate = 4;
    h.Engine().ExpectEngineErrors(1);
    h.Step();
    // After entity 4 throws, entity 5 is still updated and the pass is still ended.
    EXPECT_EQ(Steps(), (Steps_t{"Begin", "1.Passed", "2.Passed", "End", "3.Update", "Begin", "4.Passed", "5.Passed",
                                "End"}));
    EXPECT_EQ(h.Engine().Logs().Count("update failed"), 1);
}

TEST_F(EntityModuleTest, TheModuleGoingHidesShownEntitiesAsShutdownAndDestroysAll) {
    Show(1);
    Show(2, "Ball");
    h.Step();
    // The reference shows later whether the object was really destroyed: it reads as null once
    // that has happened.
    eng::Ref<eng::GameObject> one(entities->GetEntity(1)->Handle());
    entities->HideEntity(2);
    // Drops the steps from hiding entity 2. It is now pooled, and its logic must hear nothing more
    // when the module goes.
    Steps();
    eng::GameObject::Destroy(entities->GetGameObject());
    h.Step();
    // A shutdown hide is not followed by a recycle, since the object is destroyed and not returned
    // to the pool.
    EXPECT_EQ(Steps(), (Steps_t{"1.Hide shutdown"}));
    EXPECT_TRUE(one.IsNull());
}

// Destroys the object of an attached entity directly, without asking the module to hide it. The
// module must notice this and drop both the entity and its place among the parent's children.
TEST_F(EntityModuleTest, AnInstanceDestroyedWhileShownIsForgotten) {
    Show(1);
    Show(2);
    h.Step();
    entities->AttachEntity(2, 1);
    Steps();
    eng::GameObject::Destroy(entities->GetEntity(2)->Handle());
    h.Step();
    // The destroyed entity gets a shutdown hide, with no detach steps for it or for its parent,
    // and entity 1 goes on updating.
    EXPECT_EQ(Steps(), (Steps_t{"1.Update", "2.Hide shutdown"}));
    EXPECT_FALSE(entities->HasEntity(2));
    EXPECT_TRUE(entities->GetChildEntities(1).empty());
}

}  // namespace
