/*
 * Runs a video player through a simulated engine and checks which events it raises and when. Each
 * test puts content files into the harness, lets MakePlayer wire the player's handlers to a list
 * of strings, and then steps frames by hand. Play only asks for playback, so the events appear in
 * the frames stepped after it. The last test loads a clip directly, without a player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineHarness.h"

namespace {

using video::VideoClip;
using video::VideoPlayer;

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayer* MakePlayer(std::vector<std::string>& events) {
        auto* p = eng::GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        // The handlers keep a reference to the caller's vector, so it must outlive every frame in
        // which this player can still raise an event.
        p->prepareCompleted = [&events](VideoPlayer&) { events.push_back("prepared"); };
        p->started = [&events](VideoPlayer&) { events.push_back("started"); };
        p->loopPointReached = [&events](VideoPlayer&) { events.push_back("loop"); };
        p->errorReceived = [&events](VideoPlayer&, const std::string& m) { events.push_back("error " + m); };
        return p;
    }
    testsupport::EngineHarness h;
};

TEST_F(VideoPlayerTest, PlayPreparesOnALaterFrameThenLoopsOrStopsAtTheEnd) {
    std::string file = h.Content().AddText("Assets/Video/Intro.mp4", "");
    h.Content().AddText("Assets/Video/Intro.mp4.meta.json", R"({"frameCount": 30, "frameRate": 60})");
    for (bool looping : {false, true}) {
        std::vector<std::string> events;
        VideoPlayer* p = MakePlayer(events);
        p->Url = file;
        p->isLooping = looping;
        p->Play();
        EXPECT_TRUE(events.empty());
        h.Step();
        EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
        EXPECT_TRUE(p->IsPlaying());
        h.Step(29, 1.0 / 60.0);  // 0.5 s of clip: the length is reached on the next frame at the latest
        h.Step(2, 1.0 / 60.0);
        EXPECT_EQ(events.back(), "loop") << looping;
        EXPECT_EQ(p->IsPlaying(), looping);
        // Holds for both cases: the position must be back below the clip's 30 / 60 = 0.5 s,
        // whether playback went round or stopped.
        EXPECT_LT(p->time(), 0.5);
        eng::GameObject::Destroy(p->GetGameObject());
    }
}

TEST_F(VideoPlayerTest, AMissingOrBadMetaFileRaisesAnErrorAndNeverStarts) {
    h.Content().AddText("Assets/Video/NoMeta.mp4", "");
    h.Content().AddText("Assets/Video/Bad.mp4", "");
    h.Content().AddText("Assets/Video/Bad.mp4.meta.json", R"({"frameCount": -3, "frameRate": "fast"})");
    for (const char* name : {"NoMeta", "Bad", "Missing"}) {
        std::vector<std::string> events;
        VideoPlayer* p = MakePlayer(events);
        p->Url = h.Content().ContentRoot() + "/Assets/Video/" + name + ".mp4";
        p->Play();
        h.Step(3);
        ASSERT_EQ(events.size(), 1u) << name;
        // rfind from position 0 can only match at the start, so this tests the prefix and leaves
        // the message text free.
        EXPECT_EQ(events[0].rfind("error ", 0), 0u) << name;
        EXPECT_FALSE(p->IsPlaying()) << name;
    }
    h.ExpectEngineErrors(0);
    EXPECT_EQ(h.Logs().Count("VideoClip"), 3);
}

TEST_F(VideoPlayerTest, ClipsComeFromTheirMetaFilesAsTemplateAssets) {
    h.Content().AddText("Assets/Video/Intro.mp4", "");
    h.Content().AddText("Assets/Video/Intro.mp4.meta.json", R"({"frameCount": 90, "frameRate": 30})");
    std::shared_ptr<VideoClip> clip = VideoClip::Load("Assets/Video/Intro.mp4");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 90u);
    // 90 frames at 30 per second give 3 s.
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0);
    EXPECT_EQ(VideoClip::Load("Assets/Video/Other.mp4"), nullptr);
}

}  // namespace
