/*
 * Checks how scenes, files, web replies and assets are loaded from a temporary content folder or a
 * local server. Scene loads and web reads return an object at once and finish in the Queue stage
 * of a later frame, so these tests step the engine and compare frame numbers. Textures, sprites,
 * sounds, fonts and texts load directly and give null on failure. Errors are checked through the
 * returned object or the log.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/base/MainThreadQueue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/assets/AudioClip.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/assets/WebRead.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Image.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackServer.h"

namespace enginetest {
namespace {

using eng::GameObject;

using testsupport::TempContent;

class Loads : public ::testing::Test {
protected:
    testsupport::EngineHarness h;
    // The frame in which done() first held, seen from a stage-3 hook after the loads.
    int64_t FrameWhenDone(const std::function<bool()>& done, int maxFrames = 10) {
        int64_t seen = -1;
        // Order 0 places this hook after the stage's own work, so a load finished in this stage
        // counts for this frame. One finished in a later stage would be seen a frame late.
        int hook = h.Engine().AddStageHook(eng::Stage::Queue, 0, [&] {
            if (seen < 0 && done()) seen = eng::Time::Frame();
        });
        for (int i = 0; i < maxFrames && seen < 0; ++i) h.Step();
        // The hook holds references to this function's locals, so it must be gone before the
        // return. The result is -1 if the condition did not hold within maxFrames.
        h.Engine().RemoveStageHook(hook);
        return seen;
    }
};

TEST_F(Loads, LoadAsyncCompletesInStageThreeOfALaterFrame) {
    h.Content().AddText("Assets/Level.scene", R"({"roots": [{"name": "LevelRoot"}]})");
    h.Step();
    auto load = eng::Scenes::LoadAsync("Assets/Level.scene");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    // Requested after frame 1, and done in frame 2 with the latency not yet changed.
    EXPECT_EQ(FrameWhenDone([&] { return load->IsDone(); }), 2);
    EXPECT_NE(load->Handle(), 0);
    EXPECT_EQ(load->Progress(), 1);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
    // The scene's name is its file name without folder and extension.
    EXPECT_EQ(eng::Scenes::NameOf(load->Handle()), "Level");

    h.Engine().SetLoadLatencyFrames(3);
    auto slow = eng::Scenes::LoadAsync("Assets/Level.scene", true);
    h.Step();
    float early = slow->Progress();
    EXPECT_GT(early, 0);
    // Progress stays at or below 0.9 until the load is done; the small margin is for float
    // rounding.
    EXPECT_LT(early, 0.9f + 1e-6f);
    // Requested after frame 2 with a latency of three frames, so it is done in frame 5. One of
    // those steps was already taken above.
    EXPECT_EQ(FrameWhenDone([&] { return slow->IsDone(); }), 5);
}

TEST_F(Loads, LoadAsyncRefusesUnsafePathsAndReportsBadFiles) {
    EXPECT_EQ(eng::Scenes::LoadAsync("../outside.scene"), nullptr);
    EXPECT_EQ(h.Logs().Count("not a safe relative path"), 1);
    // A bad path gives no load object at all, whereas a missing file gives one that finishes with
    // handle 0 and an error text. Callers have to check for both.
    auto missing = eng::Scenes::LoadAsync("Assets/Missing.scene");
    h.Step();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Handle(), 0);
    EXPECT_FALSE(missing->Error().empty());
}

TEST_F(Loads, LocalWebReadCompletesOnALaterFrame) {
    std::string full = h.Content().AddText("StreamingAssets/gameconfig/GameConfig.cfg", "\xEF\xBB\xBFkey\tvalue");
    auto read = eng::WebRead::Get(full);
    EXPECT_FALSE(read->IsDone());
    EXPECT_EQ(FrameWhenDone([&] { return read->IsDone(); }), 1);
    EXPECT_EQ(read->Error(), "");
    EXPECT_EQ(read->Text(), "key\tvalue");
    // Bytes keeps the three-byte UTF-8 mark in front of the nine characters, 12 in all, while Text
    // leaves it out.
    EXPECT_EQ(read->Bytes().size(), 12u);

    h.Engine().SetLoadLatencyFrames(2);
    auto viaUrl = eng::WebRead::Get("file://" + full);
    auto relative = eng::WebRead::Get("StreamingAssets/gameconfig/GameConfig.cfg");
    // The file URL and the path relative to the content folder lead to the same file. With a
    // latency of two frames, reads begun after frame 1 finish in frame 3.
    EXPECT_EQ(FrameWhenDone([&] { return viaUrl->IsDone() && relative->IsDone(); }), 3);
    EXPECT_EQ(viaUrl->Text(), "key\tvalue");
    EXPECT_EQ(relative->Text(), "key\tvalue");
}

TEST_F(Loads, WebReadRefusesPathsOutsideTheFoldersAndReportsMissingFiles) {
    std::string secret = h.Content().Root() + "/secret.txt";
    h.Content().AddText("../secret.txt", "do not read");
    for (const std::string& path : {std::string("../secret.txt"), secret, h.Content().ContentRoot() + "/../secret.txt",
                                    std::string("file:///etc/passwd"), std::string("Assets\\x.txt")}) {
        SCOPED_TRACE(path);
        auto read = eng::WebRead::Get(path);
        // Even a refusal arrives with the next step and not at once, so code that waits for a read
        // meets one order of events whatever the outcome.
        EXPECT_FALSE(read->IsDone());
        h.Step();
        EXPECT_TRUE(read->IsDone());
        EXPECT_EQ(read->Error(), "unsafe path");
        EXPECT_TRUE(read->Bytes().empty());
    }
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "refused"), 5);

    auto missing = eng::WebRead::Get(h.Content().ContentRoot() + "/StreamingAssets/none.cfg");
    h.Step();
    EXPECT_TRUE(missing->IsDone());
    // A missing file inside the allowed folders gets a different error from a refused path.
    EXPECT_NE(missing->Error().find("Cannot read"), std::string::npos);
}

// Waits for a read in a task, as the configuration loader does.
class Reader : public eng::ScriptComponent {
public:
    std::string path, text;
    int64_t resumedFrame = -1;

protected:
    void Start() override { StartTask(Run()); }

private:
    eng::Task Run() {
        auto read = eng::WebRead::Get(path);
        // The task sleeps here until the read is done. `read` lives in the coroutine's own frame,
        // so it is still valid after resuming.
        co_await eng::WaitFor(read);
        resumedFrame = eng::Time::Frame();
        text = read->Text();
    }
};

TEST_F(Loads, ATaskWaitsForAWebRead) {
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    // Setting the path after AddComponent is early enough, because Start, which reads it, waits
    // for the next step.
    reader->path = h.Content().AddText("StreamingAssets/a.txt", "abc");
    h.Step(3);
    EXPECT_EQ(reader->resumedFrame, 2);  // started in frame 1, read in the Queue stage of frame 2
    EXPECT_EQ(reader->text, "abc");
}

TEST_F(Loads, HttpWebReadGoesOverTheNetwork) {
    gmtest::LoopbackServer server;
    gmtest::LoopbackServer::Response ok200, gone404;
    ok200.body = "{\"ok\":1}";
    gone404.status = 404;
    gone404.body = "missing";
    server.Route("/bridge", ok200);
    server.Route("/gone", gone404);
    auto ok = eng::WebRead::Get(server.HttpUrl("/bridge"));
    auto gone = eng::WebRead::Get(server.HttpUrl("/gone"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(ok->IsDone() && gone->IsDone()) && std::chrono::steady_clock::now() < deadline) {
        // Replies come in real time, so a number of frames cannot bound the wait. This sleeps
        // until something is posted or the five seconds are over, and the step then drains the
        // queue.
        base::MainThreadQueue::Instance().WaitForPost(deadline);
        h.Step();
    }
    ASSERT_TRUE(ok->IsDone() && gone->IsDone());
    EXPECT_EQ(ok->Error(), "");
    EXPECT_EQ(ok->Text(), "{\"ok\":1}");
    EXPECT_EQ(gone->Error(), "HTTP status 404");
    // An error status sets Error but keeps the body, so callers cannot take a non-empty Text as
    // success.
    EXPECT_EQ(gone->Text(), "missing");
}

TEST_F(Loads, TexturesTakeTheirSizeFromThePngHeader) {
    h.Content().AddPng("Assets/UI/bg.png", 37, 1021);
    h.Content().AddText("Assets/UI/bad.png", "GIF89a not a png at all");
    auto texture = eng::Texture::Load("Assets/UI/bg.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 37);
    EXPECT_EQ(texture->Height(), 1021);
    // The name drops the folder and the extension.
    EXPECT_EQ(texture->Name(), "bg");
    EXPECT_EQ(eng::Texture::Load("Assets/UI/bad.png"), nullptr);
    EXPECT_EQ(eng::Texture::Load("Assets/UI/none.png"), nullptr);
    EXPECT_EQ(eng::Texture::Load("/etc/passwd"), nullptr);
    // A width of 0 is refused even though the header is otherwise well formed.
    EXPECT_EQ(eng::Texture::FromPng(TempContent::PngBytes(0, 5), "zero"), nullptr);
    EXPECT_EQ(eng::Texture::FromPng(TempContent::PngBytes(4, 5), "dl")->Height(), 5);

    auto sprite = eng::Sprite::Create(texture, {0, 0, 37, 500}, {0, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Size(), base::Vector2(37, 500));
    // The rectangle must lie inside the texture: 10 + 37 = 47 is past the width of 37.
    EXPECT_EQ(eng::Sprite::Create(texture, {10, 0, 37, 10}), nullptr);
    EXPECT_EQ(eng::Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
    // One error for each null result above: wrong content, missing file, absolute path, zero
    // width, rectangle too wide and no texture.
    EXPECT_EQ(h.Logs().Lines(base::LogLevel::Error).size(), 6u);
}

TEST_F(Loads, OtherAssetsComeFromTheContentFolder) {
    h.Content().AddText("Assets/Sound/click.ogg", "ogg");
    // The sound's content is a mere placeholder, so its length can come only from this file beside
    // it. A length that is not a number, or no such file, makes the load fail.
    h.Content().AddText("Assets/Sound/click.ogg.meta.json", R"({"length": 1.25})");
    h.Content().AddText("Assets/Sound/bad.ogg", "ogg");
    h.Content().AddText("Assets/Sound/bad.ogg.meta.json", R"({"length": "long"})");
    h.Content().AddText("Assets/Sound/nometa.ogg", "ogg");
    h.Content().AddText("Assets/Fonts/main.ttf", "ttf");
    h.Content().AddText("Assets/Text/table.txt", "a,b");
    EXPECT_EQ(eng::AudioClip::Load("Assets/Sound/click.ogg")->Length(), 1.25);
    EXPECT_EQ(eng::AudioClip::Load("Assets/Sound/bad.ogg"), nullptr);
    EXPECT_EQ(eng::AudioClip::Load("Assets/Sound/nometa.ogg"), nullptr);
    EXPECT_EQ(eng::Font::Load("Assets/Fonts/main.ttf")->Name(), "main");
    EXPECT_EQ(eng::TextAsset::Load("Assets/Text/table.txt")->Text(), "a,b");
    EXPECT_EQ(eng::TextAsset::Load("Assets/Text/none.txt"), nullptr);
}

TEST_F(Loads, TemplatesLoadAssetFieldsAndClonesShareThem) {
    h.Content().AddPng("Assets/UI/icon.png", 64, 32);
    GameObject* go = eng::Templates::Instantiate(nlohmann::ordered_json::parse(
        R"({"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": {"asset": "Assets/UI/icon.png"}}}]})"),
        nullptr);
    auto* image = go->GetComponent<eng::Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    image->SetNativeSize();
    // The JSON names no RectTransform, but the object has one through its Image; it takes on the
    // sprite's 64 x 32.
    EXPECT_EQ(dynamic_cast<eng::RectTransform*>(go->GetTransform())->Size(), base::Vector2(64, 32));
    GameObject* clone = GameObject::Instantiate(go);
    // Compares pointers: the clone refers to the same sprite object and not to a copy of it.
    EXPECT_EQ(clone->GetComponent<eng::Image>()->GetSprite(), image->GetSprite());
}

}  // namespace
}  // namespace enginetest
