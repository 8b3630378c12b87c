/*
 * Drives an animation state in steps of fixed length and checks in which update its start and
 * complete events arrive. Play only queues an entry; the next Update starts it at time 0, later
 * ones advance it, and callbacks run once the tracks have moved. Because the first update uses up
 * no time, n updates leave a track at n - 1 steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "tests/platform/skeleton/SkeletonFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every start and completion of a state, as "start idle" / "complete idle", with the update
// (1-based) it came in.
class Recorder {
public:
    // The listeners hold this, so the recorder must stay at one address and outlive the updates of
    // the state.
    explicit Recorder(skel::AnimationState& state) {
        state.Start.Add([this](skel::TrackEntry& e) { events.push_back({update, "start " + e.Animation()}); });
        state.Complete.Add([this](skel::TrackEntry& e) { events.push_back({update, "complete " + e.Animation()}); });
    }
    struct Event {
        int update;
        std::string what;
        bool operator==(const Event&) const = default;
    };
    void Step(skel::AnimationState& state, int updates, float dt = kFrame) {
        for (int i = 0; i < updates; ++i) {
            // Counted before Update so that events fired inside it carry the right number.
            // Clearing events does not reset the count.
            ++update;
            state.Update(dt);
        }
    }
    std::vector<Event> events;
    int update = 0;
};

// GoogleTest finds this overload by argument lookup and uses it to print events when a comparison
// fails.
void PrintTo(const Recorder::Event& e, std::ostream* os) { *os << e.update << ": " << e.what; }

class AnimationStateTest : public ::testing::Test {
protected:
    // The order of these members matters: state is built from data that f loads, and rec attaches
    // itself to state.
    skeltest::SkeletonFixture f;
    skel::AnimationState state{f.Load()};
    Recorder rec{state};
};

TEST_F(AnimationStateTest, StartsOnTheNextUpdateAndCompletesAtItsDuration) {
    auto entry = state.Play(0, "attack", false);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(rec.events.empty());  // nothing inside Play
    rec.Step(state, 20);
    // Started in update 1 at time 0; 15 more frames reach 0.25 s.
    EXPECT_EQ(rec.events, (std::vector<Recorder::Event>{{1, "start attack"}, {16, "complete attack"}}));
    // Track time runs on past the 0.25 s duration of an entry that does not loop.
    EXPECT_NEAR(entry->TrackTime(), 19 * kFrame, 1e-5);
}

TEST_F(AnimationStateTest, ALoopCompletesEveryPassAndTimeScaleStretchesIt) {
    state.Play(0, "attack", true);
    rec.Step(state, 1);
    // Takes the time from 0 to 0.6 and past 0.25 and 0.5, so Complete fires twice; the next step
    // reaches 0.8 and passes 0.75.
    rec.Step(state, 1, 0.6f);  // two passes in one update
    rec.Step(state, 1, 0.2f);  // the third
    EXPECT_EQ(rec.events, (std::vector<Recorder::Event>{
                              {1, "start attack"}, {2, "complete attack"}, {2, "complete attack"}, {3, "complete attack"}}));
    rec.events.clear();
    state.SetTimeScale(0.5f);
    rec.Step(state, 1, 0.4f);  // 0.8 + 0.2 = 1.0: the fourth pass
    EXPECT_EQ(rec.events, (std::vector<Recorder::Event>{{4, "complete attack"}}));
    // A negative scale is clamped to 0, which freezes the track: ten more seconds add no event.
    state.SetTimeScale(-3);
    EXPECT_EQ(state.TimeScale(), 0);
    rec.Step(state, 10, 1.0f);
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(AnimationStateTest, UnknownNamesChangeNothingAndClearedEntriesFireNothing) {
    auto idle = state.Play(0, "idle", true);
    // An unknown name or a negative track gives a null pointer and leaves the playing entry alone.
    EXPECT_EQ(state.Play(0, "run", false), nullptr);
    EXPECT_EQ(state.Play(-1, "idle", false), nullptr);
    EXPECT_EQ(state.Current(0), idle.get());
    // Replaced before its first update: it never starts.
    state.Play(0, "attack", false);
    // The caller's pointer stays usable after the entry has been replaced, and it reports that.
    EXPECT_TRUE(idle->Cleared());
    state.Play(1, "idle", false);
    state.StopAll();
    rec.Step(state, 30);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(state.Current(0), nullptr);
    // The first "idle" of the data, 0.5 s.
    EXPECT_FLOAT_EQ(state.Play(0, "idle", false)->Duration(), 0.5f);
}

TEST_F(AnimationStateTest, AZeroLengthAnimationStartsAndCompletesOnItsFirstUpdate) {
    // Start comes before complete within the one update, and the two further updates do not repeat
    // either.
    state.Play(0, "pose", false);
    rec.Step(state, 3);
    EXPECT_EQ(rec.events, (std::vector<Recorder::Event>{{1, "start pose"}, {1, "complete pose"}}));
}

TEST_F(AnimationStateTest, CallbacksFireAfterEveryTrackMovedAndAThrowingOneDoesNotStopTheOthers) {
    auto attack = state.Play(0, "attack", false);
    auto idle = state.Play(1, "idle", false);
    std::vector<std::string> seen;
    // The 0.000000 expected below is the idle track's time after its first update.
    attack->Start.Add([&](skel::TrackEntry&) {
        // Both tracks have already started by the time any callback runs.
        seen.push_back("attack sees idle at " + std::to_string(idle->TrackTime()));
        throw std::runtime_error("boom");
    });
    attack->Start.Add([&](skel::TrackEntry&) { seen.push_back("second listener"); });
    // The exception is caught during Update and logged as an engine error, which the test
    // announces here. The second listener on the same event and the recorder still get their
    // calls.
    f.Engine().ExpectEngineErrors(1);
    rec.Step(state, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"attack sees idle at 0.000000", "second listener"}));
    EXPECT_EQ(rec.events, (std::vector<Recorder::Event>{{1, "start attack"}, {1, "start idle"}}));
    EXPECT_EQ(f.Engine().Logs().Count("boom"), 1);

    // A callback that replaces the other track's entry silences it in the same update.
    rec.events.clear();
    // The attack completes in update 16 and replaces idle on track 1. Idle lasts 0.5 s and would
    // complete around update 31, the last one stepped here, so its absence from the events comes
    // from the replacement.
    attack->Complete.Add([&](skel::TrackEntry&) { state.Play(1, "attack", false); });
    rec.Step(state, 30);
    EXPECT_EQ(rec.events.front(), (Recorder::Event{16, "complete attack"}));
    EXPECT_TRUE(std::none_of(rec.events.begin(), rec.events.end(),
                             [](const Recorder::Event& e) { return e.what == "complete idle"; }));
}

TEST_F(AnimationStateTest, ApplyPosesTheSkeletonOnTrackZero) {
    skel::Skeleton skeleton(f.Load());
    state.Play(0, "attack", true);
    // Three updates put the track at two frames, and Apply must pass on that time unchanged.
    rec.Step(state, 3);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.AppliedAnimation(), "attack");
    EXPECT_NEAR(skeleton.AppliedTime(), 2 * kFrame, 1e-6);
}

}  // namespace
