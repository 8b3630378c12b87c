#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::AnimationCurve;
using Key = AnimationCurve::Key;

TEST(AnimationCurveTest, HermiteBetweenKeysAndTheEndValuesOutside) {
    // Given out of order; the middle key has different in and out tangents.
    AnimationCurve curve({{3, 1, 0, 0}, {0, 0, 0, 2}, {2, 4, 1, -2}});
    struct Point {
        float time, value;
    };
    // By hand: h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1, with m0 the left key's out tangent.
    for (Point p : {Point{-1, 0}, Point{0, 0}, Point{0.5f, 1.09375f}, Point{1, 2.25f}, Point{2, 4}, Point{2.5f, 2.25f},
                    Point{3, 1}, Point{10, 1}}) {
        SCOPED_TRACE(p.time);
        EXPECT_FLOAT_EQ(curve.Evaluate(p.time), p.value);
    }
    EXPECT_EQ(curve.Keys().front().time, 0);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);

    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_EQ(AnimationCurve({{1, 7}}).Evaluate(-5), 7);
    EXPECT_EQ(AnimationCurve({{1, 7}}).Evaluate(5), 7);
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped({{0, 1, 0, inf}, {1, 3, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.9f), 1);

    AnimationCurve growing;
    EXPECT_EQ(growing.AddKey({1, 1}), 0);
    EXPECT_EQ(growing.AddKey({0, 5}), 0);
    EXPECT_EQ(growing.AddKey({1, 9}), -1);
    EXPECT_EQ(growing.Evaluate(1), 1);
}

class LegacyAnimationTest : public ::testing::Test {
protected:
    testsupport::EngineHarness h;
    eng::GameObject* go = eng::GameObject::Create("Window");
    eng::LegacyAnimation* anim = go->AddComponent<eng::LegacyAnimation>();

    static std::shared_ptr<eng::AnimationClip> Clip(const char* name, float length) {
        return std::make_shared<eng::AnimationClip>(eng::AnimationClip{name, length});
    }
};

TEST_F(LegacyAnimationTest, AClipPlaysForItsLengthOfGameTimeFromTheNextFrame) {
    anim->SetClip(Clip("Open", 0.5f));
    ASSERT_TRUE(anim->Play());
    std::vector<double> times;
    std::vector<bool> playing;
    for (int frame = 1; frame <= 6; ++frame) {
        h.Step(1, 0.1);
        times.push_back(anim->State("Open")->Time());
        playing.push_back(anim->IsPlaying());
    }
    // Ends in the frame that reaches 0.5 s, and is rewound then.
    EXPECT_EQ(playing, (std::vector<bool>{true, true, true, true, false, false}));
    std::vector<double> expected{0.1, 0.2, 0.3, 0.4, 0, 0};
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-9) << i;

    // Played inside a frame, before the component's Update: the time first moves a frame later.
    int hook = h.Engine().AddStageHook(eng::Stage::Queue, 0, [this] {
        if (eng::Time::Frame() == 8) anim->Play("Open");
    });
    h.Step(2, 0.1);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_EQ(anim->State("Open")->Time(), 0);
    h.Step(1, 0.1);
    EXPECT_NEAR(anim->State("Open")->Time(), 0.1, 1e-9);
    h.Engine().RemoveStageHook(hook);

    // Game time drives it: at scale 0 it stands; disabled, it stands too.
    eng::Time::SetScale(0);
    h.Step(3, 0.1);
    EXPECT_NEAR(anim->State("Open")->Time(), 0.1, 1e-9);
    eng::Time::SetScale(1);
    anim->SetEnabled(false);
    h.Step(3, 0.1);
    EXPECT_NEAR(anim->State("Open")->Time(), 0.1, 1e-9);
}

TEST_F(LegacyAnimationTest, PlayRewindAndStopByName) {
    anim->SetClips({Clip("Idle", 2), Clip("Hit", 1)});
    EXPECT_EQ(anim->ClipCount(), 2);
    EXPECT_FALSE(anim->Play());  // no default clip
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "LegacyAnimation on 'Window': no clip to play"), 1);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "no clip named 'Missing'"), 1);

    anim->Play("Idle");
    h.Step(3, 0.25);
    // Playing a clip that plays goes on from where it is; another one stops and rewinds it.
    anim->Play("Idle");
    h.Step(1, 0.25);
    EXPECT_NEAR(anim->State("Idle")->Time(), 1.0, 1e-9);
    EXPECT_NEAR(anim->State("Idle")->NormalizedTime(), 0.5, 1e-9);
    anim->Play("Hit");
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    EXPECT_EQ(anim->State("Idle")->Time(), 0);
    h.Step(2, 0.25);
    anim->Rewind("Hit");
    EXPECT_TRUE(anim->IsPlaying("Hit"));
    EXPECT_EQ(anim->State("Hit")->Time(), 0);
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());

    // The default clip gets a state of its own unless one has its name.
    anim->SetClip(Clip("Hit", 3));
    EXPECT_EQ(anim->ClipCount(), 2);
    EXPECT_EQ(anim->State("Hit")->Length(), 1);
    anim->RemoveClip("Hit");
    EXPECT_EQ(anim->State("Hit"), nullptr);
    EXPECT_FALSE(anim->Play());  // the default clip's state is gone
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "no clip named 'Hit'"), 1);
}

}  // namespace
}  // namespace enginetest
