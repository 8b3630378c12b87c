#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/LogChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "scripting/LuaComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "tests/shell/DemoFixture.h"

namespace {

using namespace GameMain::Runtime;
using base::LogLevel;
namespace fs = std::filesystem;

// The demo game from ProcedureLaunch to GameMain.OnInitOK, frame by frame, against the
// development update server: the first launch downloads the scripts and runs them from
// the device folder; the second finds nothing to download.
TEST(DemoStartupTest, TheDemoBootsToItsScriptEntryThroughTheUpdate) {
    shelltest::DemoFixture demo;
    ASSERT_TRUE(demo.published.ok) << demo.published.error;
    ASSERT_TRUE(demo.started);

    ASSERT_TRUE(demo.Launch());
    ASSERT_TRUE(demo.RunToGame()) << "stopped after " << demo.frames << " frames, " << demo.confirms << " confirms:\n" << demo.LogText();
    EXPECT_EQ(demo.confirms, 1);
    EXPECT_TRUE(fs::exists(demo.Device() / "Assets/GameMain/Lua/Base/Common/GameMain.lua.bytes"));
    EXPECT_TRUE(fs::exists(demo.Device() / "Assets/GameMain/Configs/AssetLuaConfig.txt"));
    CheckVersionComponent* screen = GameEntry::CheckVersion();
    // content/demo.commands taps this button by its path to confirm the download.
    eng::Transform* confirm = screen->confirmResObj->GetTransform()->Find("Confirm");
    ASSERT_NE(confirm, nullptr);
    base::Vector2 at = testsupport::EngineHarness::ScreenCenter(*confirm->GetGameObject());
    EXPECT_EQ(at.x, 640);
    EXPECT_EQ(at.y, 250);
    EXPECT_FALSE(screen->BgRoot->ActiveSelf());
    EXPECT_EQ(screen->verText->GetText(), "当前版本:0.1.0.1");
    EXPECT_FALSE(screen->resServerErrorObj->ActiveSelf());
    EXPECT_EQ(demo.Logs().Count("GameMain: JSON round trip OK"), 1);
    EXPECT_EQ(demo.Logs().Count("GameMain: Welcome to Card Quest!"), 1);

    // The per-frame beat reaches the scripts.
    demo.Engine().Step(120);
    EXPECT_EQ(demo.Logs().Count("GameMain: 120 frames"), 1);
    EXPECT_EQ(demo.Logs().Count("Lua exception"), 0);
    EXPECT_EQ(demo.Logs().Count("func is invalid"), 0);

    ASSERT_TRUE(demo.Launch());
    ASSERT_TRUE(demo.RunToGame());
    EXPECT_EQ(demo.confirms, 1);  // nothing more to download
}

}  // namespace
