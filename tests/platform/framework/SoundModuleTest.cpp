/*
 * Plays short fake clips through the sound module and follows them from request to release.
 * PlaySound hands out a serial id at once, the clip loads during the next frame, and then an agent
 * of the group plays it or the sound is dropped. AgentOf turns the id into that agent, and the
 * resource module's reference counts show whether the clip was let go. Time moves in fixed frames
 * of an eighth of a second, so positions and fades can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Time.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SoundModule.h"
#include "tests/support/FrameworkHarness.h"

namespace {

// A binary fraction, so that sums of frames are exact.
constexpr double kDt = 0.125;

class SoundModuleTest : public ::testing::Test {
protected:
    // Must be declared before sound and res: members are initialised in order, and those two are
    // looked up among the modules that the harness sets up. Music has one agent at half volume;
    // Sound has two agents and does not give one up to an equal priority.
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().NoGameEntry().Fields(
        "SoundModule", {{"m_SoundGroups",
                         {{{"name", "Music"}, {"agentCount", 1}, {"volume", 0.5}},
                          {{"name", "Sound"}, {"agentCount", 2}, {"keepOnEqualPriority", true}}}}})};
    fw::SoundModule* sound = fw::Modules::Get<fw::SoundModule>();
    fw::ResourceModule* res = fw::Modules::Get<fw::ResourceModule>();

    void SetUp() override {
        Clip("a", 1.0);
        Clip("b", 1.0);
        Clip("c", 1.0);
        h.Step();
    }
    void Clip(const std::string& name, double length) {
        // The clip has no audio bytes; its length comes from the meta file written beside it.
        h.Content().AddText("Assets/" + name + ".ogg", "");
        h.Content().AddText("Assets/" + name + ".ogg.meta.json", "{\"length\": " + std::to_string(length) + "}");
    }
    int Play(const char* name, const char* group, fw::PlaySoundParams params = {}) {
        return sound->PlaySound(std::string("Assets/") + name + ".ogg", group, 0, params);
    }
    // Null means that no agent plays the id: it is still loading, was refused, was replaced or has
    // ended. Fetch the agent again after a step that may free it.
    const fw::SoundAgent* AgentOf(int serialId) const {
        for (const fw::SoundAgent* a : sound->Agents())
            if (a->SerialId() == serialId) return a;
        return nullptr;
    }
    void Step(int frames = 1) { h.Step(frames, kDt); }
};

TEST_F(SoundModuleTest, GroupsComeFromTheSceneAndAgentsFollowTheirMuteAndVolume) {
    ASSERT_EQ(sound->SoundGroupCount(), 2);
    // One agent for Music and two for Sound.
    EXPECT_EQ(sound->Agents().size(), 3u);
    fw::SoundGroup* music = sound->GetSoundGroup("Music");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    EXPECT_EQ(sound->GetSoundGroup("Nope"), nullptr);

    fw::PlaySoundParams params;
    params.volumeInGroup = 0.5f;
    params.loop = true;
    params.spatialBlend = 0.25f;
    params.priority = 3;
    int id = Play("a", "Music", params);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(sound->IsLoadingSound(id));
    EXPECT_EQ(AgentOf(id), nullptr);
    Step();
    const fw::SoundAgent* agent = AgentOf(id);
    ASSERT_TRUE(agent);
    EXPECT_FALSE(sound->IsLoadingSound(id));
    EXPECT_EQ(agent->AssetName(), "Assets/a.ogg");
    EXPECT_TRUE(agent->Loop());
    EXPECT_FLOAT_EQ(agent->SpatialBlend(), 0.25f);
    EXPECT_EQ(agent->Priority(), 3);
    // The group's 0.5 times the sound's own 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(agent->Volume(), 0.25f);
    EXPECT_EQ(res->RefCount("Assets/a.ogg"), 1);

    music->SetMute(true);
    EXPECT_TRUE(agent->Mute());
    EXPECT_FLOAT_EQ(agent->Volume(), 0.0f);
    music->SetMute(false);
    music->SetVolume(2.0f);
    // The group volume is capped at 1, so 2.0 gives 1.0 * 0.5 = 0.5 here.
    EXPECT_FLOAT_EQ(agent->Volume(), 0.5f);
    // NaN leaves the group at the 1.0 it had after the cap.
    music->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(SoundModuleTest, PlayingTimeAndFadesRunInRealTime) {
    fw::PlaySoundParams params;
    params.fadeInSeconds = 0.5f;
    int once = Play("a", "Sound", params);
    // Play takes the parameters by value, so changing them here does not touch the first sound.
    params.loop = true;
    params.fadeInSeconds = 0;
    int looped = Play("b", "Sound", params);
    Step();  // loaded and started: no time passes in the starting frame
    EXPECT_DOUBLE_EQ(AgentOf(once)->Time(), 0.0);
    EXPECT_FLOAT_EQ(AgentOf(once)->FadeFactor(), 0.0f);
    Step(2);
    EXPECT_DOUBLE_EQ(AgentOf(once)->Time(), 0.25);
    // Two frames are 0.25 s, half of the 0.5 s fade.
    EXPECT_NEAR(AgentOf(once)->FadeFactor(), 0.5f, 1e-6);
    // Game time does not matter.
    eng::Time::SetScale(0);
    Step(2);
    EXPECT_NEAR(AgentOf(once)->FadeFactor(), 1.0f, 1e-6);
    Step(4);  // 1.0 s played: a clip that does not loop ends and its agent is free
    EXPECT_EQ(AgentOf(once), nullptr);
    EXPECT_EQ(res->RefCount("Assets/a.ogg"), 0);
    Step(3);
    ASSERT_TRUE(AgentOf(looped));
    // Eleven frames since the start, 2 + 2 + 4 + 3, make 1.375 s; the 1 s clip has wrapped once,
    // which leaves 0.375.
    EXPECT_DOUBLE_EQ(AgentOf(looped)->Time(), 0.375);

    EXPECT_TRUE(sound->StopSound(looped, 0.5f));
    Step();
    ASSERT_TRUE(AgentOf(looped));
    EXPECT_TRUE(AgentOf(looped)->IsStopping());
    // One frame of the 0.5 s fade-out: 1 - 0.125 / 0.5 = 0.75. Three more frames bring it to 0 and
    // free the agent.
    EXPECT_FLOAT_EQ(AgentOf(looped)->FadeFactor(), 0.75f);
    Step(3);
    EXPECT_EQ(AgentOf(looped), nullptr);
    EXPECT_FALSE(sound->StopSound(looped));
    EXPECT_EQ(res->RefCount("Assets/b.ogg"), 0);
}

TEST_F(SoundModuleTest, AHigherPriorityTakesTheAgentOfTheLowestAndEqualOnesDoNotInAnAvoidingGroup) {
    fw::PlaySoundParams two;
    two.priority = 2;
    fw::PlaySoundParams three;
    three.priority = 3;
    int a = Play("a", "Sound", two);
    int b = Play("b", "Sound", three);
    Step();
    // Both agents are taken, with priorities 2 and 3. An equal 2 is refused once its clip has
    // loaded, and the clip is released again.
    int same = Play("c", "Sound", two);
    Step();
    EXPECT_EQ(AgentOf(same), nullptr);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "no agent of sound group 'Sound' is free"), 1);
    EXPECT_EQ(res->RefCount("Assets/c.ogg"), 0);
    fw::PlaySoundParams high;
    high.priority = 5;
    // Priority 5 beats both, and the agent with the lowest, a's 2, is the one taken; b keeps
    // playing.
    int c = Play("c", "Sound", high);
    Step();
    EXPECT_EQ(AgentOf(a), nullptr);
    EXPECT_TRUE(AgentOf(b));
    EXPECT_TRUE(AgentOf(c));
    EXPECT_EQ(res->RefCount("Assets/a.ogg"), 0);

    // The Music group does not avoid: the same priority replaces.
    int m1 = Play("a", "Music");
    Step();
    int m2 = Play("b", "Music");
    Step();
    EXPECT_EQ(AgentOf(m1), nullptr);
    EXPECT_TRUE(AgentOf(m2));
}

TEST_F(SoundModuleTest, StoppedWhileLoadingNeverPlays) {
    int a = Play("a", "Sound");
    int b = Play("b", "Sound");
    int c = Play("c", "Music");
    EXPECT_TRUE(sound->StopSound(a));
    // Covers the loads of both groups: b in Sound and c in Music.
    sound->StopAllLoadingSounds();
    EXPECT_FALSE(sound->IsLoadingSound(b));
    Step();
    EXPECT_EQ(AgentOf(a), nullptr);
    EXPECT_EQ(AgentOf(b), nullptr);
    EXPECT_EQ(AgentOf(c), nullptr);
    EXPECT_EQ(res->RefCount("Assets/a.ogg") + res->RefCount("Assets/b.ogg") + res->RefCount("Assets/c.ogg"), 0);

    // An unknown group or an empty asset name is turned down at once with id 0, while a missing
    // asset shows itself when its load ends without an agent.
    EXPECT_EQ(Play("a", "Nope"), 0);
    EXPECT_EQ(sound->PlaySound("", "Sound", 0), 0);
    int missing = Play("zzz", "Sound");
    Step();
    EXPECT_EQ(AgentOf(missing), nullptr);
    EXPECT_FALSE(sound->IsLoadingSound(missing));
}

}  // namespace
