/*
 * Tests TabContainer together with its tabs, its pages and a Lua controller. Helper functions
 * build a form as JSON with one or two bars, and the fixture instantiates it after defining a
 * controller that logs its calls. A switch is asynchronous: InitTabState comes first, ShowTab
 * queues events, and the next step delivers them to the controller and the pages. The tests
 * therefore step before reading the log, and several also check that no pooled event record is
 * still in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/framework/RecordPool.h"
#include "tests/support/ScriptHarness.h"
#include "ui/LayerToggle.h"
#include "ui/TabContainer.h"
#include "ui/ToggleGroupEventArgs.h"

namespace {

using GameMain::Runtime::LayerToggle;
using GameMain::Runtime::TabContainer;
using GameMain::Runtime::ToggleGroupEventArgs;
using Json = nlohmann::ordered_json;

// The form's controller, a global table named after the form: it writes each call to Log.
const char* kCtrl = R"(
Log = {}
ShopCtrl = {}
function ShopCtrl.OnShowTab(name) Log[#Log + 1] = 'show ' .. name end
function ShopCtrl.OnHideTab(name)
    if name == FailOn then error('controller went wrong') end
    Log[#Log + 1] = 'hide ' .. name
end
)";

// An empty named object, enough to serve as the "on" or "off" layer of a tab.
Json Layer(const char* name) { return {{"name", name}, {"components", Json::array()}}; }

// With layers false the tab gets its toggle but no "on" and "off" children, a set-up the last test
// needs.
Json Tab(const std::string& name, bool on, bool layers = true) {
    Json children = layers ? Json::array({Layer("on"), Layer("off")}) : Json::array();
    return {{"name", name}, {"components", {{{"type", "LayerToggle"}, {"fields", {{"isOn", on}}}}}}, {"children", children}};
}

// A tab page, shown by the tab of its name.
Json PageOf(const std::string& tab, int id) {
    return {{"name", "Page" + tab}, {"id", id}, {"components", {{{"type", "TabItem"}, {"fields", {{"MyTabName", tab}}}}}}};
}

// Form "Shop(Clone)" with one bar per id; bar i holds tabs "<prefix>1".."<prefix>3" (the
// first on) and their pages.
Json Form(std::vector<int> ids) {
    Json bars = Json::array();
    // Page ids start at 10 to stay clear of the form's own id 1. With bars 1 and 2 the pages get
    // 10 to 12 and 13 to 15.
    int next = 10;
    for (int uiId : ids) {
        // Bar 1 gets T names and any other id gets U names, so a form with two bars other than 1
        // would have pages of the same name.
        std::string prefix = uiId == 1 ? "T" : "U";
        Json tabs = Json::array();
        Json pages = Json::array();
        Json refs = Json::array();
        for (int i = 1; i <= 3; ++i) {
            std::string name = prefix + std::to_string(i);
            tabs.push_back(Tab(name, i == 1));
            pages.push_back(PageOf(name, next));
            // The page above was given the same number; the counter may move on only here, or the
            // reference would miss its page.
            refs.push_back({{"ref", next++}, {"component", "TabItem"}});
        }
        Json bar = {{"name", "Bar" + std::to_string(uiId)},
                    {"components",
                     {{{"type", "TabContainer"},
                       {"fields", {{"UIId", uiId}, {"UIObj", {{"ref", 1}, {"component", "Transform"}}}, {"TabItems", refs}}}}}},
                    {"children", tabs}};
        bars.push_back(bar);
        // Pages are placed beside their bar, directly under the form, which is where PageShown()
        // looks for them.
        for (Json& page : pages) bars.push_back(page);
    }
    // The controller is found through this name without its "(Clone)" ending: "Shop(Clone)" leads
    // to ShopCtrl.
    return {{"name", "Shop(Clone)"}, {"id", 1}, {"components", Json::array()}, {"children", bars}};
}

class TabContainerTest : public ::testing::Test {
protected:
    // Runs before a test can create a form, because the tabs report to the controller as soon as
    // they are created.
    TabContainerTest() { h.Run(kCtrl); }
    eng::GameObject* Make(std::vector<int> ids) {
        root = eng::Templates::Instantiate(Form(std::move(ids)), nullptr);
        // Delivers the first state reports, so a test that is interested in a later switch calls
        // Log() once to discard them.
        h.Step();
        return root;
    }
    // Swaps in a new table while reading, so a call returns just the lines added since the last
    // one.
    std::vector<std::string> Log() { return h.Eval<std::vector<std::string>>("local l = Log Log = {} return l"); }
    // Needs Make() to have run with this id, since the result of the search is used without a
    // check.
    TabContainer* Bar(int id) const {
        return root->GetTransform()->Find("Bar" + std::to_string(id))->GetGameObject()->GetComponent<TabContainer>();
    }
    bool PageShown(const std::string& tab) const {
        // Reads the page's own active flag, whatever its ancestors are set to.
        return root->GetTransform()->Find("Page" + tab)->GetGameObject()->ActiveSelf();
    }
    // Event records taken from the pool and not yet returned. After a dispatch this should be 0,
    // even when a handler failed.
    static int PooledInUse() { return fw::RecordPool::GetInfo<ToggleGroupEventArgs>().inUse; }

    testsupport::ScriptHarness h;
    eng::GameObject* root = nullptr;
};

TEST_F(TabContainerTest, EachTabReportsItsStateWhenCreatedAndShowTabSwitchesOnTheNextDispatch) {
    Make({1});
    TabContainer* bar = Bar(1);
    EXPECT_EQ(bar->CtrlName(), "ShopCtrl");
    EXPECT_EQ(Log(), (std::vector<std::string>{"show T1", "hide T2", "hide T3"}));
    EXPECT_EQ(bar->TabName(), "T1");
    EXPECT_TRUE(PageShown("T1"));
    EXPECT_FALSE(PageShown("T2"));

    // Before InitTabState a tab is only recorded.
    EXPECT_TRUE(bar->ShowTab("T3"));
    EXPECT_EQ(bar->FirstTab(), "T3");
    h.Step();
    // The recorded tab raises no events, although ShowTab returned true.
    EXPECT_TRUE(Log().empty());

    bar->InitTabState();
    EXPECT_TRUE(bar->ShowTab("T3"));
    EXPECT_TRUE(Log().empty()) << "the bus delivers on its next dispatch";
    h.Step();
    // The old tab is hidden before the new one is shown.
    EXPECT_EQ(Log(), (std::vector<std::string>{"hide T1", "show T3"}));
    EXPECT_EQ(bar->TabName(), "T3");
    EXPECT_FALSE(PageShown("T1"));
    EXPECT_TRUE(PageShown("T3"));

    // The shown tab again: nothing.
    EXPECT_TRUE(bar->ShowTab("T3"));
    h.Step();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(PooledInUse(), 0);
}

TEST_F(TabContainerTest, BarsKeepTheirOwnEventsAndADisabledBarForgetsItsTab) {
    Make({1, 2});
    Log();
    Bar(2)->InitTabState();
    Bar(2)->ShowTab("U2");
    h.Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"hide U1", "show U2"}));
    EXPECT_TRUE(PageShown("T1")) << "bar 2's events never reach bar 1's pages";
    EXPECT_EQ(Bar(1)->TabName(), "T1");

    Bar(1)->SetEnabled(false);
    // With its tab forgotten, the bar treats T1 as new afterwards: ShowTab("T1") reports "show T1"
    // instead of being skipped as already shown, and there is no tab to hide first.
    EXPECT_TRUE(Bar(1)->TabName().empty());
    Bar(1)->SetEnabled(true);
    Bar(1)->InitTabState();
    Bar(1)->ShowTab("T1");
    h.Step();
    EXPECT_EQ(Log(), (std::vector<std::string>{"show T1"}));
}

TEST_F(TabContainerTest, AControllerErrorIsLoggedAndTheOtherEventsGetThrough) {
    // Set before the form exists, but it does no harm at creation: T1 starts as the shown tab, so
    // its hide call comes only with the switch to T2.
    h.Run("FailOn = 'T1'");
    Make({1});
    Log();
    Bar(1)->InitTabState();
    Bar(1)->ShowTab("T2");
    h.Step();
    // The controller raises its error before it writes the line, so "hide T1" is missing while the
    // show event that follows still arrives.
    EXPECT_EQ(Log(), (std::vector<std::string>{"show T2"}));
    EXPECT_EQ(h.Logs().Count("controller went wrong"), 1);
    EXPECT_TRUE(PageShown("T2"));
    EXPECT_FALSE(PageShown("T1")) << "the page follows even when the controller fails";
    EXPECT_EQ(PooledInUse(), 0);
}

TEST_F(TabContainerTest, BadSetUpsAreLoggedOrLeftOut) {
    // No UIObj: logged, and the controller is the designer's name (none here) and "Ctrl".
    Json noForm = {{"name", "Lone"},
                   {"components", {{{"type", "TabContainer"}, {"fields", {{"UIId", 5}}}}}},
                   {"children", {Tab("A", true), Tab("A", false), Tab("Bare", false, false)}}};
    eng::GameObject* lone = eng::Templates::Instantiate(noForm, nullptr);
    h.Step();
    auto* bar = lone->GetComponent<TabContainer>();
    EXPECT_EQ(bar->CtrlName(), "Ctrl");
    EXPECT_EQ(h.Logs().Count("no UIObj is set"), 1);
    EXPECT_EQ(h.Logs().Count("a second tab named 'A'"), 1);
    // Three tabs were given but two share the name 'A', which leaves the keys "A" and "Bare".
    EXPECT_EQ(bar->BtnDic->size(), 2u);
    // "Bare" has no layers: it never raises events. The missing controller is only a warning.
    bar->InitTabState();
    EXPECT_EQ(bar->GetBtnKeys(), (std::vector<std::string>{"A", "Bare"}));
    bar->ShowTab("Bare");
    h.Step();
    // The tab name follows the events, not the request: "Bare" raises none, so "A" remains the
    // current tab.
    EXPECT_EQ(bar->TabName(), "A");
    EXPECT_EQ(PooledInUse(), 0);
}

}  // namespace
