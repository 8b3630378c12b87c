/*
 * Builds tab groups from JSON templates and checks which page is active, how often its animations
 * play, when the callback runs and which Lua page functions are called. The fixture instantiates a
 * group, gives pages A and B a Lua table and empties the Lua log before handing control to the
 * test. A test then switches tabs, steps frames and reads the probes, the log and the group's own
 * state. Animations are attached to a page at its first show, so probe counts must allow for a
 * null probe before that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/lua/LuaTable.h"
#include "tests/support/AnimationProbe.h"
#include "tests/support/ScriptHarness.h"
#include "ui/AnimationType.h"
#include "ui/TabViewGroup.h"
#include "ui/TabViewItem.h"

namespace {

using GameMain::Runtime::AnimationType;
using GameMain::Runtime::TabViewGroup;
using GameMain::Runtime::TabViewItem;
using testsupport::AnimationProbe;
using Json = nlohmann::ordered_json;

// The two lengths differ so that a frame count tells which animation ended the switch: 2 means the
// open one, 3 the close one.
constexpr int kOpenFrames = 2;
constexpr int kCloseFrames = 3;

// Page tables that write every call into Log as "<page> <function>".
const char* kPages = R"(
Log = {}
function MakePage(name)
    local t = {}
    for _, f in ipairs({ 'OnInit', 'OnAddListener', 'OnRemoveListener', 'OnShow', 'OnHide' }) do
        t[f] = function(self) Log[#Log + 1] = name .. ' ' .. f end
    end
    return t
end
)";

Json Probe(AnimationType type, int frames) {
    return {{"type", "AnimationProbe"}, {"fields", {{"animationType", static_cast<int>(type)}, {"frames", frames}}}};
}

// The probes sit in two children, Open and Close, so the page has to find its animations below
// itself, not on its own object.
Json Page(const std::string& name, std::string key, int openFrames = kOpenFrames, int closeFrames = kCloseFrames,
          bool active = true) {
    return {{"name", name},
            {"active", active},
            {"components", {{{"type", "TabViewItem"}, {"fields", {{"KeyName", std::move(key)}}}}}},
            {"children",
             {{{"name", "Open"}, {"components", {Probe(AnimationType::OpenAnimation, openFrames)}}},
              {{"name", "Close"}, {"components", {Probe(AnimationType::CloseAnimation, closeFrames)}}}}}};
}

class TabViewGroupTest : public ::testing::Test {
protected:
    // The probe type must be registered before a template names it, and MakePage must be defined
    // before Table calls it.
    TabViewGroupTest() {
        AnimationProbe::RegisterType();
        h.Run(kPages);
    }
    // The pages hold their tables until they go.
    ~TabViewGroupTest() override {
        // A test may already have destroyed its root, in which case the Ref tests false and is
        // skipped.
        for (const eng::Ref<eng::GameObject>& root : roots)
            if (root) eng::GameObject::Destroy(root.Get());
        // This step comes while h, and with it the Lua state the tables belong to, is still alive.
        h.Step();
    }
    // Instantiates the group, steps one frame before looking up the component, then binds tables
    // to whichever of A and B exist. Clearing Log last keeps whatever the setup wrote out of a
    // test's expectations.
    TabViewGroup* Make(Json pages) {
        eng::GameObject* root =
            eng::Templates::Instantiate({{"name", "Group"}, {"components", {{{"type", "TabViewGroup"}}}}, {"children", pages}},
                                        nullptr);
        roots.emplace_back(root);
        h.Step();
        group = root->GetComponent<TabViewGroup>();
        for (const std::string key : {"A", "B"})
            if (group->Page(key)) group->InitKeyTable(key, Table(key));
        h.Run("Log = {}");
        return group;
    }
    TabViewGroup* MakeAB(int openFrames = kOpenFrames, int closeFrames = kCloseFrames) {
        return Make(Json::array({Page("PageA", "A", openFrames, closeFrames), Page("PageB", "B", openFrames, closeFrames)}));
    }
    // The name is pasted between single quotes in the script, so it must not contain one. A new
    // table is made on every call.
    luab::LuaTable Table(const std::string& name) {
        return h.State().DoString("return MakePage('" + name + "')").at(0).As<luab::LuaTable>().value();
    }
    // Returns the entries since the last clear and starts a new list. The local keeps the old
    // table alive while Log is replaced, so two calls in a row give the entries and then an empty
    // list.
    std::vector<std::string> Log() { return h.Eval<std::vector<std::string>>("local l = Log Log = {} return l"); }
    // The cast is unchecked and holds because Page puts an AnimationProbe on the Open child. The
    // page itself must exist, while the result may be null until the page was shown.
    AnimationProbe* Open(const char* key) { return static_cast<AnimationProbe*>(group->Page(key)->OpenAnimation()); }
    AnimationProbe* Close(const char* key) { return static_cast<AnimationProbe*>(group->Page(key)->CloseAnimation()); }
    // Null counts as zero plays, so a page that was never shown can be compared like the others.
    int Plays(AnimationProbe* p) { return p ? p->plays : 0; }
    bool Active(const char* key) { return group->Page(key)->GetGameObject()->ActiveSelf(); }
    // Frames stepped until the callback ran: 0 when it ran inside the call, -1 never (10 frames).
    template <typename Call>
    int FramesUntilCallBack(Call call) {
        bool done = false;
        call([&] { done = true; });
        // The check comes before the step: a callback run inside the call returns 0, and one run
        // during the second step returns 2.
        for (int frame = 0; frame <= 10; ++frame) {
            if (done) return frame;
            h.Step();
        }
        return -1;
    }

    // Declared first so that it is destroyed last, after the references in roots.
    testsupport::ScriptHarness h;
    // The group of the latest Make call; it is stale once a test destroys that group, until Make
    // runs again.
    TabViewGroup* group = nullptr;
    std::vector<eng::Ref<eng::GameObject>> roots;
};

TEST_F(TabViewGroupTest, SwitchTablesShowHideAndFinishAsEachSituationSays) {
    struct Case {
        const char* name;
        bool immediate;
        bool oldPageA;   // A is shown first (at once), so it is the old page
        const char* key;
        bool firstOpen;
        int frames;      // until CallBack
        int openPlays;   // of the new page
        int closePlays;  // of A
        bool aActive;    // at the end
    };
    // With an old page and firstOpen false the callback waits for the longer close animation, 3
    // frames. With firstOpen true it comes after the 2 open frames, while A's close still needs a
    // third. In an immediate switch with an old page the flag decides which animation plays: A's
    // close when true, the new page's open when false.
    const Case cases[] = {
        {"switch to the shown page", false, true, "A", false, 0, 0, 0, true},
        {"switch, first open, no old page", false, false, "A", true, 0, 0, 0, true},
        {"switch, first open, old page", false, true, "B", true, kOpenFrames, 1, 1, false},
        {"switch, old page", false, true, "B", false, kCloseFrames, 1, 1, false},
        {"switch, no old page", false, false, "A", false, kOpenFrames, 1, 0, true},
        {"immediate, first open, no old page", true, false, "A", true, 0, 0, 0, true},
        {"immediate, first open, old page", true, true, "B", true, 0, 0, 1, false},
        {"immediate, old page", true, true, "B", false, 0, 1, 0, false},
        {"immediate, no old page", true, false, "A", false, 0, 0, 0, true},
    };
    // A new group per row makes the play counts start from zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeAB();
        if (c.oldPageA) group->ImmediateSwitchTab("A", true, luab::LuaRef(), {});
        // Taken after the preparation, so that plays caused by showing A first are subtracted
        // below.
        int closeBefore = Plays(Close("A"));
        int frames = FramesUntilCallBack([&](GameMain::Runtime::Action done) {
            if (c.immediate)
                group->ImmediateSwitchTab(c.key, c.firstOpen, luab::LuaRef(), done);
            else
                group->SwitchTab(c.key, c.firstOpen, luab::LuaRef(), done);
        });
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(group->IsPlayed());
        EXPECT_EQ(group->ChooseNameKey, c.key);
        // Six frames (2 + 3 + 1) outlast both animations even back to back, so the active flags
        // below are final, also where the callback came before A had closed.
        h.Step(kOpenFrames + kCloseFrames + 1);
        EXPECT_EQ(Plays(Open(c.key)), c.openPlays);
        EXPECT_EQ(Plays(Close("A")) - closeBefore, c.closePlays);
        EXPECT_EQ(Active("A"), c.aActive);
        EXPECT_TRUE(Active(c.key));
        eng::GameObject::Destroy(group->GetGameObject());
        h.Step();
    }
}

TEST_F(TabViewGroupTest, ImmediateSwitchToTheShownPageOnlyRunsTheCallBack) {
    MakeAB();
    group->ImmediateSwitchTab("A", true, luab::LuaRef(), {});
    // Throws away the entries of the first show, so the next read covers the repeated switch
    // alone.
    Log();
    int ran = 0;
    group->ImmediateSwitchTab("A", false, luab::LuaRef(), [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Log().empty());
    // SwitchTab shows it again, and the page's bindings stay paired.
    group->SwitchTab("A", false, luab::LuaRef(), [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // The listener is removed before it is added again, so the page never holds two. OnInit and
    // OnHide are absent because the page stays initialised and is not hidden.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A OnRemoveListener", "A OnAddListener", "A OnShow"}));
}

TEST_F(TabViewGroupTest, ASecondSwitchWhileSwitchingOnlyRunsItsCallBack) {
    MakeAB();
    int first = 0;
    int second = 0;
    group->SwitchTab("A", false, luab::LuaRef(), [&] { ++first; });
    group->SwitchTab("B", false, luab::LuaRef(), [&] { ++second; });
    // The refused switch reports back inside the call, and it is not queued: B stays hidden and A
    // stays the chosen key.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(Active("B"));
    EXPECT_EQ(group->ChooseNameKey, "A");
    // There is no old page to close, so the 2 open frames are all that A needs.
    h.Step(kOpenFrames);
    EXPECT_EQ(first, 1);
    // Unknown and empty keys run only the callback too.
    group->SwitchTab("nope", false, luab::LuaRef(), [&] { ++second; });
    group->ImmediateSwitchTab("", false, luab::LuaRef(), [&] { ++second; });
    EXPECT_EQ(second, 3);
    EXPECT_FALSE(group->IsPlayed());
}

TEST_F(TabViewGroupTest, CloseMidSwitchStopsItAndRunsItsCallBackOnce) {
    MakeAB();
    group->ImmediateSwitchTab("A", true, luab::LuaRef(), {});
    int ran = 0;
    group->SwitchTab("B", false, luab::LuaRef(), [&] { ++ran; });
    // One frame is less than either animation, so the close below lands in the middle of the
    // switch.
    h.Step();
    ASSERT_TRUE(group->IsPlayed());
    group->OnClose();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(group->IsPlayed());
    EXPECT_TRUE(group->ChooseNameKey.empty());
    EXPECT_FALSE(Active("A"));
    EXPECT_FALSE(Active("B"));
    // Five frames are more than the stopped animations had left, so a late second callback would
    // show up here.
    h.Step(kOpenFrames + kCloseFrames);
    EXPECT_EQ(ran, 1) << "a stopped run ends nothing later";

    // No old page after the close: only the new page's open animation plays.
    int closes = Plays(Close("A")) + Plays(Close("B"));
    // The probes live on through the close and keep their counts, so the checks below compare
    // against these starting values.
    int opens = Plays(Open("A"));
    EXPECT_EQ(FramesUntilCallBack([&](GameMain::Runtime::Action done) { group->SwitchTab("A", false, luab::LuaRef(), done); }),
              kOpenFrames);
    EXPECT_EQ(Plays(Open("A")), opens + 1);
    EXPECT_EQ(Plays(Close("A")) + Plays(Close("B")), closes);
}

// With probes of zero frames the switch ends on the next step, not inside the call, whether
// firstOpen is false or true.
TEST_F(TabViewGroupTest, AnAnimationThatCannotRunStillFinishesTheSwitch) {
    MakeAB(0, 0);
    group->ImmediateSwitchTab("A", true, luab::LuaRef(), {});
    EXPECT_EQ(FramesUntilCallBack([&](GameMain::Runtime::Action done) { group->SwitchTab("B", false, luab::LuaRef(), done); }),
              1);
    EXPECT_FALSE(Active("A"));
    EXPECT_EQ(FramesUntilCallBack([&](GameMain::Runtime::Action done) { group->SwitchTab("A", true, luab::LuaRef(), done); }),
              1);
}

TEST_F(TabViewGroupTest, AScriptErrorInOnShowIsLoggedAndTheSwitchGoesOn) {
    MakeAB();
    h.Run("function Broken() error('page went wrong') end");
    // An ordinary page table with OnShow replaced, so the error comes from a nested Lua call and
    // the other functions still work.
    luab::LuaTable broken = h.State().DoString("local t = MakePage('B') t.OnShow = function() Broken() end return t")
                                .at(0)
                                .As<luab::LuaTable>()
                                .value();
    // Built without Make, which would bind the ordinary table to B instead of the broken one.
    eng::GameObject* other = eng::Templates::Instantiate(
        {{"name", "Group2"}, {"components", {{{"type", "TabViewGroup"}}}}, {"children", Json::array({Page("PageB", "B")})}},
        nullptr);
    roots.emplace_back(other);
    h.Step();
    auto* second = other->GetComponent<TabViewGroup>();
    second->InitKeyTable("B", broken);
    bool done = false;
    second->SwitchTab("B", false, luab::LuaRef(), [&] { done = true; });
    // The usual 2 open frames suffice: the error neither delays nor stops the switch.
    h.Step(kOpenFrames);
    EXPECT_TRUE(done);
    EXPECT_EQ(h.Logs().Count("Lua exception : "), 1);
    EXPECT_EQ(h.Logs().Count("page went wrong"), 1);
}

TEST_F(TabViewGroupTest, PagesByPositionActiveOnlyAndTheFirstOfAKey) {
    Make(Json::array({Page("PageA", "A"), Page("Second", ""), Page("Hidden", "H", 1, 1, false), Page("Again", "A")}));
    // Of the four children two count: Hidden is inactive and Again repeats a key already taken.
    EXPECT_EQ(group->PageCount(), 2);
    // Second is reached through its position, counted from one.
    ASSERT_NE(group->Page("2"), nullptr);
    EXPECT_EQ(group->Page("2")->GetGameObject()->Name(), "Second");
    EXPECT_EQ(group->Page("H"), nullptr);
    EXPECT_EQ(group->Page("A")->GetGameObject()->Name(), "PageA");
    EXPECT_EQ(h.Logs().Count("a second page with the key 'A'"), 1);
    // Every page starts hidden; the animations meet the page when it is first shown.
    EXPECT_FALSE(Active("A"));
    group->SwitchTab("A", false, luab::LuaRef(), {});
    ASSERT_NE(Open("A"), nullptr);
    // The probe was set up once, and its owner is the page component, not the group.
    EXPECT_EQ(Open("A")->inits, 1);
    EXPECT_EQ(Open("A")->owner, group->Page("A"));
}

}  // namespace
