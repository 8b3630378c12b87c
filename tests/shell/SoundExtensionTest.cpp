/*
 * Plays sounds and changes group settings through SoundExtension, then checks the result on the
 * sound agents, the setting module and the log. The fixture provides the sound files and runs the
 * first frame, after which GameEntry can be used. A sound gets its serial id at once, but its
 * agent is looked up after a further frame. The current music id is held outside the harness,
 * which is why the last test checks that it does not survive one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/framework/SettingModule.h"
#include "platform/framework/SoundModule.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using GameMain::Runtime::GameEntry;
using GameMain::Runtime::SoundExtension;

class SoundExtensionTest : public ::testing::Test {
protected:
    testsupport::FrameworkHarness h;

    // The content is added before the first frame. Each sound has an empty body and a ".meta.json"
    // file beside it that states its length.
    void SetUp() override {
        for (const char* path : {"Assets/GameMain/Music/Bgm/one.ogg", "Assets/GameMain/Music/Bgm/two.ogg",
                                 "Assets/GameMain/Music/hit.ogg", "Assets/GameMain/Music/click.ogg"}) {
            h.Content().AddText(path, "");
            h.Content().AddText(std::string(path) + ".meta.json", R"({"length": 30})");
        }
        h.Step();
    }
    // Returns null when no agent carries the id, which is how the tests see that a sound has
    // ended. Look the agent up again after a step instead of keeping the pointer.
    const fw::SoundAgent* AgentOf(int serialId) const {
        for (const fw::SoundAgent* a : GameEntry::Sound()->Agents())
            if (a->SerialId() == serialId) return a;
        return nullptr;
    }
    // Returns the first agent with this asset path, or null. With several copies playing, null
    // means that all of them are gone.
    const fw::SoundAgent* AgentPlaying(const std::string& path) const {
        for (const fw::SoundAgent* a : GameEntry::Sound()->Agents())
            if (a->AssetName() == path) return a;
        return nullptr;
    }
};

TEST_F(SoundExtensionTest, MuteAndVolumeApplyStoreAndSaveOnce) {
    fw::SettingModule* settings = GameEntry::Setting();
    SoundExtension::Mute(GameEntry::Sound(), "UISound", true);
    EXPECT_TRUE(settings->GetBool("Setting.UISoundMuted"));
    // SaveCount is a running total, so the checks further down include this save.
    EXPECT_EQ(settings->SaveCount(), 1);
    EXPECT_TRUE(SoundExtension::IsMuted(GameEntry::Sound(), "UISound"));

    SoundExtension::SetVolume(GameEntry::Sound(), "Music", 0.3f);
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Music"), 0.3f);
    EXPECT_EQ(settings->SaveCount(), 2);

    // Values outside the range are clamped, not refused: 1.5 is stored as 1 and -2 as 0, with one
    // warning each.
    SoundExtension::SetVolume(GameEntry::Sound(), "Sound", 1.5f);
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.SoundVolume"), 1.0f);
    SoundExtension::SetVolume(GameEntry::Sound(), "Sound", -2.0f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), "Sound"), 0.0f);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "is outside [0, 1]"), 2);
    // NaN cannot be clamped; it is warned about and the stored 0 stays.
    SoundExtension::SetVolume(GameEntry::Sound(), "Sound", std::nanf(""));
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.SoundVolume"), 0.0f);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "is not a number"), 1);
    // Two saves from before plus the two clamped volumes make four; the NaN call saved nothing.
    EXPECT_EQ(settings->SaveCount(), 4);
}

TEST_F(SoundExtensionTest, InvalidGroupsAreMutedSilentAndStoreNothing) {
    struct Case {
        const char* name;
        const char* warning;
    };
    for (Case c : {Case{"", "Sound group is invalid."}, Case{"Nope", "Sound group 'Nope' is invalid."}}) {
        h.Logs().Clear();
        EXPECT_TRUE(SoundExtension::IsMuted(GameEntry::Sound(), c.name));
        EXPECT_EQ(SoundExtension::GetVolume(GameEntry::Sound(), c.name), 0.0f);
        SoundExtension::Mute(GameEntry::Sound(), c.name, true);
        SoundExtension::SetVolume(GameEntry::Sound(), c.name, 0.5f);
        // Four calls, four warnings: the two queries warn as well as the two setters.
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, c.warning), 4) << c.name;
    }
    EXPECT_EQ(GameEntry::Setting()->Count(), 0);
    EXPECT_EQ(GameEntry::Setting()->SaveCount(), 0);
}

TEST_F(SoundExtensionTest, PlayMusicStopsTheMusicItStartedBefore) {
    SoundExtension::PlayMusic("one");
    std::optional<int> first = SoundExtension::MusicSerialId();
    ASSERT_TRUE(first);
    // The id is known right after PlayMusic, the agent only after this frame.
    h.Step();
    const fw::SoundAgent* one = AgentOf(*first);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->AssetName(), "Assets/GameMain/Music/Bgm/one.ogg");
    EXPECT_EQ(&one->Group(), GameEntry::Sound()->GetSoundGroup("Music"));
    EXPECT_EQ(one->Priority(), 64);
    EXPECT_TRUE(one->Loop());
    EXPECT_FLOAT_EQ(one->VolumeInGroup(), 1.0f);
    EXPECT_FLOAT_EQ(one->SpatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(one->FadeInSeconds(), 1.0f);

    SoundExtension::PlayMusic("two");
    std::optional<int> second = SoundExtension::MusicSerialId();
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    // The earlier music is not cut off; it starts to stop in the same call that starts the new
    // one.
    EXPECT_TRUE(AgentOf(*first)->IsStopping());
    h.Step();
    ASSERT_TRUE(AgentOf(*second));

    SoundExtension::StopMusic();
    // The id is forgotten at once, although the sound is still fading.
    EXPECT_FALSE(SoundExtension::MusicSerialId());
    EXPECT_TRUE(AgentOf(*second)->IsStopping());
    // Half of the 1 s fade has passed, so the agent must still be there; with the 0.6 s below it
    // comes to 1.1 s.
    h.Engine().StepSeconds(0.5);
    EXPECT_TRUE(AgentOf(*second));
    h.Engine().StepSeconds(0.6);  // the 1 s fade is over
    EXPECT_EQ(AgentOf(*second), nullptr);
    EXPECT_EQ(AgentOf(*first), nullptr);
    SoundExtension::StopMusic();  // nothing kept: nothing happens
    EXPECT_FALSE(SoundExtension::MusicSerialId());
}

TEST_F(SoundExtensionTest, SoundsAndInterfaceSoundsUseTheirGroupsAndParameters) {
    // One call gives the loop flag and volume, the next relies on the defaults; both must land in
    // the same group with the same priority and fade.
    SoundExtension::PlaySound("hit", true, 0.4f);
    SoundExtension::PlaySound("hit");
    SoundExtension::PlayUISound("click");
    h.Step();
    int hits = 0;
    for (const fw::SoundAgent* a : GameEntry::Sound()->Agents()) {
        if (a->AssetName() != "Assets/GameMain/Music/hit.ogg") continue;
        ++hits;
        EXPECT_EQ(a->Group().Name(), "Sound");
        EXPECT_EQ(a->Priority(), 0);
        EXPECT_FLOAT_EQ(a->FadeInSeconds(), 1.0f);
    }
    // Guards the loop above, whose checks would pass unnoticed if no agent matched.
    EXPECT_EQ(hits, 2);
    const fw::SoundAgent* click = AgentPlaying("Assets/GameMain/Music/click.ogg");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Group().Name(), "UISound");
    EXPECT_FALSE(click->Loop());

    // Groups by position: Music 0, Sound 1, UISound 2; others do nothing.
    SoundExtension::CloseSoundsGroup(2);
    EXPECT_TRUE(GameEntry::Sound()->GetSoundGroup("UISound")->Mute());
    SoundExtension::OpenSoundsGroup(2);
    EXPECT_FALSE(GameEntry::Sound()->GetSoundGroup("UISound")->Mute());
    // Positions 99 and -1 match no group, so the sounds go on playing.
    SoundExtension::StopSoundsGroup(99);
    SoundExtension::CloseSoundsGroup(-1);
    EXPECT_TRUE(AgentPlaying("Assets/GameMain/Music/hit.ogg"));
    // The agents are gone right after the call, with no step in between, unlike the fade of
    // StopMusic.
    SoundExtension::StopSoundsGroup(1);
    EXPECT_EQ(AgentPlaying("Assets/GameMain/Music/hit.ogg"), nullptr);
    // Opening and closing a group mutes it directly and, unlike SoundExtension::Mute, stores no
    // setting.
    EXPECT_EQ(GameEntry::Setting()->SaveCount(), 0);

    // These overloads take a number instead of a name and return 0 here.
    EXPECT_EQ(SoundExtension::PlayMusic(GameEntry::Sound(), 1, {}), 0);
    EXPECT_EQ(SoundExtension::PlaySound(GameEntry::Sound(), 1, {}, {}), 0);
    EXPECT_EQ(SoundExtension::PlayUISound(GameEntry::Sound(), 1, {}), 0);
}

TEST(SoundExtensionRestartTest, TheKeptMusicIdIsForgottenWithTheSoundComponent) {
    {
        // The inner block ends the harness, and the sound component with it, before the last
        // check.
        testsupport::FrameworkHarness h;
        h.Step();
        // No sound file is provided here; the id is kept as soon as the request is made.
        SoundExtension::PlayMusic("one");
        EXPECT_TRUE(SoundExtension::MusicSerialId());
    }
    EXPECT_FALSE(SoundExtension::MusicSerialId());
}

}  // namespace
