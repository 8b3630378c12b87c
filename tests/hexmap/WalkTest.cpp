// Tap-to-move on a drawn map: taps through the engine's touches and ray casts, the walk on
// tweens and delayed calls, the camera, and the callbacks a recording script table hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/engine/world/BoxCollider.h"
#include "tests/hexmap/MapFixtures.h"
#include "tests/hexmap/MapSceneFixture.h"
#include "tests/support/ScriptHarness.h"

using namespace GameMain::Runtime;
using base::Vector2;
using base::Vector3;
using hexmap_test::VectorDrawList;
using Cell = RandomMapDrawList::Cell;

namespace {

// Cells store their type as a plain integer, so the enum value is converted once here.
constexpr int32_t kBan = ToInt(RandomMapDrawType::BAN);

// Notes each callback as one line; `answer` (when set) answers "TryMove".
const char* const kRecorder = R"lua(
    local function key(v) return string.format("(%d, %d)", v.x, v.y) end
    function Recorder(name)
        local r = {name = name, log = {}}
        function r:TryMove(g) self.log[#self.log + 1] = "TryMove " .. key(g.index) if self.answer then self.answer(g) end end
        function r:SendMoveReq(pos, fog)
            local n = 0 for k, v in fog:Pairs() do if k == v then n = n + 1 end end
            self.log[#self.log + 1] = "SendMoveReq " .. key(pos) .. " fog " .. n
        end
        function r:DoAction(g) self.log[#self.log + 1] = "DoAction " .. key(g.index) end
        function r:RefreshIsInCameraRange(v) self.log[#self.log + 1] = "InRange " .. tostring(v) end
        function r:Take() local s = table.concat(self.log, "; ") self.log = {} return s end
        return r
    end
    rec = Recorder("rec")
    GameMain.Runtime.RandomMapExtension.Subscribe(rec)
)lua";

// An all-PASS map with the token on (5, 5); around it: a fogged cell (7, 7), a blocked one
// (3, 7), a boss two steps away (7, 5) and an event cell next to it (5, 4). Fog on the row
// below, so that walks have fog to clear.
VectorDrawList Layout() {
    VectorDrawList list = VectorDrawList::All(RandomMapDrawType::PASS);
    list.At(7, 7).showFog = 1;
    list.At(3, 7).gridType = kBan;
    list.At(7, 5).gridType = ToInt(RandomMapDrawType::BOSS);
    list.At(5, 4).gridType = ToInt(RandomMapDrawType::EVENT);
    // The map is 11 cells wide, x from 0 to 10, so this fogs a whole row. A walk to (4, 4) ends
    // right beside it, which is where its fog count of 2 comes from.
    for (int x = 0; x < 11; ++x) list.At(x, 3).showFog = 1;
    return list;
}

// Public: the case tables act through a reference to it.
class WalkTest : public ::testing::Test {
public:
    // The order matters: the scripts answer through the global `M`, the recorder has to be
    // subscribed before the map reports anything, and the drawing comes last so that its callbacks
    // land in a log which `Draw` then empties.
    WalkTest() {
        luab::Push(h.L(), scene.map);
        lua_setglobal(h.L(), "M");
        h.Run(kRecorder);
        Draw();
    }
    // The subscription is held statically and would outlast the fixture. This body runs before the
    // members are destroyed, so the Lua state owning the table is still open.
    ~WalkTest() override { RandomMapExtension::Unsubscribe(); }

    // Draws the layout and lets the token be seen; the log starts empty.
    void Draw() {
        map.DrawMap({5, 5}, Layout());
        h.Step(2);
        Take();
    }
    // Taking also empties the log, so a result holds just the lines since the previous call.
    // `table` is the name of a Lua global.
    std::string Take(const char* table = "rec") { return h.Eval<std::string>(std::string("return ") + table + ":Take()"); }
    // Projected through the camera as it stands now, so a cell is still hit after the camera has
    // followed the token elsewhere.
    Vector2 ScreenOf(Vector2 cell) const {
        return scene.camera->WorldToScreenPoint(map.GetGridByIndex(cell)->pos).XY();
    }
    // Down and up fall into separate frames at the same point. The call therefore uses two frames,
    // and frame counts in the tests start after the one that saw the finger lift.
    void Tap(Vector2 cell) {
        Vector2 at = ScreenOf(cell);
        eng::InputInjector::TouchDown(0, at);
        h.Step();
        eng::InputInjector::TouchUp(0, at);
        h.Step();
    }
    void StepSeconds(double seconds) { h.Framework().Engine().StepSeconds(seconds); }
    // Frames until the condition holds (checked after each), at most `max`; -1 if it never does.
    int FramesUntil(const std::function<bool()>& condition, int max = 300) {
        for (int frame = 1; frame <= max; ++frame) {
            h.Step();
            if (condition()) return frame;
        }
        return -1;
    }
    Vector2 TokenCell() const { return map.GetPlayerCurPos(); }
    // Compares world positions, while `TokenCell` asks the map for its own record of the cell.
    // Tests check both, since a walk has to bring the two together.
    bool TokenOn(Vector2 cell) const {
        return (map.playerPrefab->GetTransform()->Position() - map.GetGridByIndex(cell)->pos).Magnitude() < 1e-4f;
    }

    // Members are built in this order and destroyed in reverse: the Lua state outlives the scene,
    // and `map` can bind only once `scene` exists.
    testsupport::ScriptHarness h;
    hexmap_test::MapScene scene;
    RandomMap& map = *scene.map;
};

}  // namespace

TEST_F(WalkTest, TapsThatWalkAndTapsThatDoNot) {
    struct Case {
        // `what` labels a failure, `heard` is the complete log after the walk with its lines
        // joined by "; ", and an empty `heard` means the scripts were told nothing.
        const char* what;
        std::function<void(WalkTest&)> act;
        const char* heard;
        Vector2 endsOn;
    };
    // The inner lambda copies the cell, because the parameter is gone by the time the case runs.
    auto tap = [](Vector2 cell) { return [cell](WalkTest& t) { t.Tap(cell); }; };
    for (const Case& c : std::vector<Case>{
             {"the token's own cell", tap({5, 5}), "", {5, 5}},
             {"an adjacent clear cell", tap({6, 5}), "SendMoveReq (6, 5) fog 0", {6, 5}},
             {"a fogged cell", tap({7, 7}), "", {5, 5}},
             {"a blocked cell", tap({3, 7}), "", {5, 5}},
             {"down next to the fog, which lifts around it", tap({4, 4}), "SendMoveReq (4, 4) fog 2", {4, 4}},
             {"two fingers",
              [](WalkTest& t) {
                  // Both fingers go down within one frame and lift within one frame, each on a
                  // cell that a single tap would walk to.
                  eng::InputInjector::TouchDown(0, t.ScreenOf({6, 5}));
                  eng::InputInjector::TouchDown(1, t.ScreenOf({4, 5}));
                  t.h.Step();
                  eng::InputInjector::TouchUp(0, t.ScreenOf({6, 5}));
                  eng::InputInjector::TouchUp(1, t.ScreenOf({4, 5}));
                  t.h.Step();
              },
              "", {5, 5}},
             {"a touch that has not ended",
              [](WalkTest& t) {
                  eng::InputInjector::TouchDown(0, t.ScreenOf({6, 5}));
                  t.StepSeconds(1.5);
                  // The finger is taken away without an end, so it neither counts as a tap nor
                  // stays down for the next case.
                  eng::InputInjector::TouchCancel(0);
              },
              "", {5, 5}},
             {"a touch over the UI",
              [](WalkTest& t) {
                  eng::GameObject* canvas = eng::GameObject::Create("Overlay");
                  canvas->AddComponent<eng::RectTransform>();
                  canvas->AddComponent<eng::Canvas>();
                  canvas->AddComponent<eng::UiRaycaster>();
                  eng::GameObject* cover = eng::GameObject::Create("Cover", canvas->GetTransform());
                  cover->AddComponent<eng::Image>();
                  auto* rect = dynamic_cast<eng::RectTransform*>(cover->GetTransform());
                  // Anchors from corner to corner stretch the image over the whole canvas, so it
                  // covers the tapped point wherever the camera has put it.
                  rect->SetAnchorMin({0, 0});
                  rect->SetAnchorMax({1, 1});
                  t.Tap({6, 5});
                  // The cover must go, or it would swallow the taps of the cases that follow.
                  eng::GameObject::Destroy(canvas);
              },
              "", {5, 5}},
             {"a second tap while the walk's end is awaited",
              [](WalkTest& t) {
                  t.Tap({6, 5});
                  // Waits for the moment when the token has arrived but the end has not been
                  // reported. ASSERT leaves just this lambda on failure; the checks after it still
                  // run.
                  ASSERT_GT(t.FramesUntil([&] { return t.TokenOn({6, 5}) && !t.map.isMove; }), 0);
                  t.Tap({7, 6});
              },
              "SendMoveReq (6, 5) fog 0", {6, 5}},
         }) {
        // Puts the token back on (5, 5), restores the fog that the previous case lifted and
        // empties the log, so the cases don't depend on each other.
        Draw();
        c.act(*this);
        // A walk of one step takes 0.2 + 0.25 + 0.25 = 0.7 s, so two seconds cover it and also
        // leave time for a report that should not come.
        StepSeconds(2);
        EXPECT_EQ(Take(), c.heard) << c.what;
        EXPECT_EQ(TokenCell(), c.endsOn) << c.what;
        EXPECT_TRUE(TokenOn(c.endsOn)) << c.what;
        // Control must be back after refused taps as well as after walks, or the map would ignore
        // the next tap.
        EXPECT_FALSE(map.loseControl) << c.what;
    }
}

TEST_F(WalkTest, AStepTakesItsTimeAfterTheGlideAndTheEndComesOneStepLater) {
    Tap({6, 5});
    // Glide 0.2 s (12 frames), then one step of 0.5 / 2 s (15 frames), then 0.25 s more.
    int arrived = FramesUntil([&] { return TokenOn({6, 5}); });
    // 12 + 15 = 27 frames, give or take one for where the glide's end and the step's start fall.
    EXPECT_GE(arrived, 26);
    EXPECT_LE(arrived, 28);
    // Polls the length of the script's log, because the end of the walk shows there first and
    // reading it this way does not empty it.
    int reported = FramesUntil([&] { return !h.Eval<bool>("return #rec.log == 0"); });
    // 0.25 s is 15 frames, again with some room for frame boundaries.
    EXPECT_GE(reported, 14);
    EXPECT_LE(reported, 17);
    EXPECT_EQ(Take(), "SendMoveReq (6, 5) fog 0");
    // Three cells: 1.0 / 3 s a step.
    EXPECT_FLOAT_EQ(map.StepTime(3), 1.0f / 3);
    // The walk's total is divided by the number of cells and grows more slowly than that number:
    // 0.5 s for two cells, 1.0 s for three, 1.5 s for five. A step thus gets shorter on this
    // longer path, 0.3 s against 0.33 s.
    EXPECT_FLOAT_EQ(map.StepTime(5), 1.5f / 5);
}

TEST_F(WalkTest, TheCameraGlidesThenFollowsTheTokenUntilTheWalkEnds) {
    Tap({4, 4});
    // During the glide the user has lost the camera, but it does not follow the token yet:
    // `giveUpControl` is set and `locked` is not.
    EXPECT_TRUE(map.loseControl);
    EXPECT_TRUE(scene.ctrl->giveUpControl);
    EXPECT_FALSE(scene.ctrl->locked);
    // The 0.2 s of the glide. At its end the two flags change places and the token becomes the
    // lock target.
    h.Step(12);
    EXPECT_FALSE(scene.ctrl->giveUpControl);
    EXPECT_TRUE(scene.ctrl->locked);
    EXPECT_EQ(scene.ctrl->lockTarget, map.playerPrefab);
    h.Step(8);  // mid-step: the camera is over the moving token
    Vector3 token = map.playerPrefab->GetTransform()->Position();
    Vector3 eye = scene.ctrl->GetTransform()->Position();
    EXPECT_NEAR(eye.x, token.x, 1e-4f);
    EXPECT_NEAR(eye.z, token.z, 1e-4f);
    // The camera follows in x and z and keeps its own height.
    EXPECT_EQ(eye.y, 10);
    ASSERT_GT(FramesUntil([&] { return !scene.ctrl->locked; }), 0);
    // The lock is released no earlier than the report, so the log is already complete on the frame
    // that shows the camera free.
    EXPECT_EQ(Take(), "SendMoveReq (4, 4) fog 2");
}

// A boss or event cell is not walked to directly. The tap becomes a "TryMove", and the scripts
// decide by calling `DoMove` on the map, here from inside that very callback.
TEST_F(WalkTest, KeyCellsAskTheScriptsFirst) {
    struct Case {
        const char* what;
        const char* answer;  // rec.answer, a script
        Vector2 tapped;
        // The walk ends on the cell before the tapped one: for (7, 5) the request names (6, 5),
        // while "DoAction" names (7, 5). An event cell already next to the token needs no walk, so
        // no request is sent.
        const char* heard;
        Vector2 endsOn;
    };
    for (const Case& c : {
             Case{"two away, confirmed: walk next to it, then act", "function(g) M:DoMove(true, g) end", {7, 5},
                  "TryMove (7, 5); SendMoveReq (6, 5) fog 0; DoAction (7, 5)", {6, 5}},
             Case{"adjacent, confirmed: act at once", "function(g) M:DoMove(true, g) end", {5, 4},
                  "TryMove (5, 4); DoAction (5, 4)", {5, 5}},
             Case{"refused: taps are taken again", "function(g) M:DoMove(false) end", {7, 5}, "TryMove (7, 5)", {5, 5}},
             Case{"confirmed without a cell: a refusal", "function(g) M:DoMove(true, nil) end", {7, 5}, "TryMove (7, 5)",
                  {5, 5}},
             Case{"a script error: taps are taken again", "function(g) error('no answer') end", {7, 5}, "TryMove (7, 5)",
                  {5, 5}},
         }) {
        Draw();
        // The script is assigned after the drawing and replaces the previous case's answer.
        h.Run(std::string("rec.answer = ") + c.answer);
        Tap(c.tapped);
        StepSeconds(2);
        EXPECT_EQ(Take(), c.heard) << c.what;
        EXPECT_EQ(TokenCell(), c.endsOn) << c.what;
        EXPECT_FALSE(map.loseControl) << c.what;
        // (5, 6) is a clear cell that neither (5, 5) nor (6, 5) coincides with, so this tap must
        // lead to a walk after each of the cases. Being clear, it does not go through
        // `rec.answer`.
        Tap({5, 6});
        StepSeconds(2);
        EXPECT_NE(Take().find("SendMoveReq (5, 6)"), std::string::npos) << c.what << ": taps work again";
    }
    // Counted over the whole table: just the case that confirms with nil logs this, and just the
    // script error logs "no answer". The error ends in the log and does not escape from the tap.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "[DoMove] >> no cell to move to"), 1);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "no answer"), 1);
    // The boss cell's hint went when the scripts acted on it.
    Draw();
    h.Run("rec.answer = function(g) M:DoMove(true, g) end");
    // Checked before the tap as well, so that the hint is known to have been there before it
    // disappears.
    EXPECT_TRUE(map.GetGridByIndex({7, 5})->layerObj4->ActiveSelf());
    Tap({7, 5});
    StepSeconds(2);
    EXPECT_FALSE(map.GetGridByIndex({7, 5})->layerObj4->ActiveSelf());
    EXPECT_EQ(h.Eval<std::string>("rec.answer = nil return rec:Take()"), "TryMove (7, 5); SendMoveReq (6, 5) fog 0; DoAction (7, 5)");
}

// With nobody to answer, "TryMove" must count as a refusal; otherwise the map would wait for a
// `DoMove` that never comes.
TEST_F(WalkTest, WithoutAReceiverTheMapStaysResponsive) {
    RandomMapExtension::Unsubscribe();
    Tap({7, 5});
    // Read straight after the tap without further steps: control is handed back at once, not after
    // a timeout.
    EXPECT_FALSE(map.loseControl);
    EXPECT_FALSE(scene.ctrl->giveUpControl);
    // A clear cell needs no answer, so the walk goes through even though nobody hears its report.
    Tap({6, 5});
    StepSeconds(2);
    EXPECT_EQ(TokenCell(), Vector2(6, 5));
    // A table without the function is no answer either.
    h.Run("GameMain.Runtime.RandomMapExtension.Subscribe({})");
    Tap({7, 5});
    EXPECT_FALSE(map.loseControl);
}

TEST_F(WalkTest, DoMoveRefusesCellsOfAnotherMap) {
    // Kept across `CreateMap`, which builds a new set of cells. The new map has a (5, 4) too, so
    // the refusal must go by the cell itself and not by its index.
    auto old = map.GetGridByIndex({5, 4});
    RandomMapConfig config = hexmap_test::StandardConfig();
    ASSERT_NE(map.CreateMap(&config, 3), nullptr);
    map.DrawMap({5, 5}, Layout());
    map.DoMove(true, old);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "[DoMove] >> the cell is not one of this map"), 1);
    EXPECT_FALSE(map.loseControl);
    EXPECT_TRUE(map.movePath.empty());
    StepSeconds(1);
    // (5, 4) lies next to the token, so accepting the cell would have brought a "DoAction" without
    // any walk.
    EXPECT_EQ(Take().find("DoAction"), std::string::npos);
}

TEST_F(WalkTest, ARedrawDuringAWalkCancelsWhatWasPending) {
    // The glide ends at frame 12, the step at about 27 and the report comes at about 42, so the
    // three counts fall inside the three phases.
    for (int frames : {6, 20, 34}) {  // gliding, stepping, awaiting the end
        Draw();
        Tap({4, 4});
        h.Step(frames);
        map.DrawMap({5, 5}, Layout());
        Vector3 at = map.playerPrefab->GetTransform()->Position();
        StepSeconds(2);
        // Compared exactly: a leftover tween would move the token at least a little.
        EXPECT_EQ(map.playerPrefab->GetTransform()->Position(), at) << frames;
        EXPECT_TRUE(TokenOn({5, 5})) << frames;
        // Searches for the request instead of expecting an empty log, since a redraw may bring
        // other lines such as "InRange".
        EXPECT_EQ(Take().find("SendMoveReq"), std::string::npos) << frames;
        EXPECT_FALSE(map.loseControl) << frames;
    }
}

TEST_F(WalkTest, AMapDestroyedDuringTheGlideLeavesNothingPending) {
    Tap({4, 4});
    // Half of the 12 frames of the glide, so its end and the step after it are both still to come.
    h.Step(6);
    ASSERT_TRUE(scene.ctrl->giveUpControl);
    eng::GameObject::Destroy(scene.mapObject);
    // Longer than the rest of the walk, so a delayed call that survived the map would have run by
    // now.
    StepSeconds(2);
    EXPECT_EQ(Take(), "");
    EXPECT_FALSE(scene.ctrl->locked);
    EXPECT_FALSE(scene.ctrl->giveUpControl);  // the camera is the user's again
}

TEST_F(WalkTest, TheTokenLeavingAndEnteringTheViewIsToldOnce) {
    // Far enough to the side for the token to be out of view. Three frames pass but one line is
    // expected, so the change is reported and not the state in each frame.
    scene.ctrl->GetTransform()->SetPosition({60, 10, 0});
    h.Step(3);
    EXPECT_EQ(Take(), "InRange false");
    // Straight above the token's cell at the camera's usual height of 10.
    scene.ctrl->GetTransform()->SetPosition(map.GetGridByIndex({5, 5})->pos + Vector3(0, 10, 0));
    h.Step(3);
    EXPECT_EQ(Take(), "InRange true");
}

TEST_F(WalkTest, ASecondSubscriberReplacesTheFirst) {
    // Released references wait in a queue, so it is emptied before both counts; otherwise
    // leftovers would blur the comparison.
    h.State().ProcessReleaseQueue();
    int held = h.State().LiveRefCount();
    h.Run("other = Recorder('other') GameMain.Runtime.RandomMapExtension.Subscribe(other)");
    h.State().ProcessReleaseQueue();
    // One reference came for the new table and one went for the old, so the number stays the same.
    EXPECT_EQ(h.State().LiveRefCount(), held);  // the first table was let go
    Tap({6, 5});
    StepSeconds(2);
    EXPECT_EQ(Take("rec"), "");
    EXPECT_EQ(Take("other"), "SendMoveReq (6, 5) fog 0");
}

TEST_F(WalkTest, BadTapsAndAMissingCameraDoNothing) {
    // A collider on the tap layer without a path node, above the cell.
    eng::GameObject* stray = eng::GameObject::Create("Stray");
    stray->SetLayer(4);
    // One unit above the cell and thus nearer to the camera, so the ray meets this collider before
    // the cell's own.
    stray->GetTransform()->SetPosition(map.GetGridByIndex({6, 5})->pos + Vector3(0, 1, 0));
    stray->AddComponent<eng::BoxCollider>();
    Tap({6, 5});
    StepSeconds(1);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "'Stray' was tapped, but it carries no path node"), 1);
    EXPECT_EQ(TokenCell(), Vector2(5, 5));
    eng::GameObject::Destroy(stray);

    // A drawing with a bad token cell: the map waits for a good one.
    map.DrawMap({20, 20}, Layout());
    // (20, 20) lies outside the grid. The cells are drawn all the same and `ScreenOf` can aim at
    // one, but with no token placed the tap leads to nothing.
    Tap({6, 5});
    StepSeconds(1);
    EXPECT_EQ(Take(), "");

    // Without the camera object the map reads no taps.
    eng::GameObject::Destroy(scene.camera->GetGameObject());
    // Lets the destruction take effect before the next drawing looks for the camera.
    h.Step();
    map.DrawMap({5, 5}, Layout());
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "[InitCamera] >> no \"RandomMapCamera\" object"), 1);
    // A plain step stands in for a tap here, because `ScreenOf` would need the camera that has
    // just gone. The frame must pass without one.
    h.Step();
    EXPECT_EQ(TokenCell(), Vector2(5, 5));
}

TEST(RandomMapExtensionTest, TheTableIsLetGoWhenItsStateCloses) {
    luab::LuaState state;
    state.OpenLibs();
    state.DoString("t = {}");
    // The temporary table handle gives up its reference after the call, so the single one counted
    // below is the subscription's own.
    RandomMapExtension::Subscribe(luab::LuaTable(state.DoString("return t").at(0)));
    state.ProcessReleaseQueue();
    EXPECT_EQ(state.LiveRefCount(), 1);
    // Closing the state must drop the static subscription as well; a reference kept past this
    // point would lead into a closed state.
    state.Close();
    EXPECT_EQ(state.LiveRefCount(), 0);
    // With no table subscribed the answer is false, and the null cell is not a problem.
    EXPECT_FALSE(RandomMapExtension::TryMove(nullptr));
}

// The angle in degrees at `cen` between the directions to `first` and `second`. In the second case
// the arms are (1, 0, 0) and (0, 0, 2), so the lengths differ and the angle is still 90.
TEST(RandomMapExtensionTest, GetAngle) {
    struct Case {
        Vector3 cen, first, second;
        float degrees;
    };
    // An arc cosine of a value above 1 is NaN, so the cosine has to be limited first. With the
    // same vector on both sides the expected angle is 0.
    const Vector3 skew{5 * 0.37f, 5 * 0.11f + 1, 0.3f * 5};  // its cosine with itself rounds past 1
    // The last two cases have an arm of no length, where dividing by the length would fail; the
    // angle is taken as 0.
    for (const Case& c : {Case{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90}, Case{{1, 0, 1}, {2, 0, 1}, {1, 0, 3}, 90},
                          Case{{0, 0, 0}, {1, 0, 0}, {-3, 0, 0}, 180}, Case{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, 45},
                          Case{{0, 0, 0}, skew, skew, 0}, Case{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0},
                          Case{{2, 0, 2}, {5, 0, 2}, {2, 0, 2}, 0}}) {
        float got = RandomMapExtension::GetAngle(c.cen, c.first, c.second);
        // A NaN fails this comparison too, so neither the rounding case nor the empty arms can
        // slip through.
        EXPECT_NEAR(got, c.degrees, 1e-4f) << c.first.x << "," << c.first.z << " / " << c.second.x << "," << c.second.z;
    }
}
