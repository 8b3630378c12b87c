/*
 * Drives the boot scene's update screen through its public methods and reads the outcome back from
 * its panels, texts and slider. The fixture adds the start-up objects to a framework harness, runs
 * one frame and then fetches the screen from GameEntry. Panel visibility is set and compared as a
 * string of eight digits, whose order is fixed by Objects() and shared by SetAll() and Shown().
 * Buttons are tapped through the engine harness, so their wiring is tested along with the methods.
 * The last test does without the fixture and loads the real launcher scene, to follow a restart
 * from the tap to the second start-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "scripting/bind/RegisterGameTypes.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "shell/WebComponent.h"
#include "tests/shell/StartupScene.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using namespace GameMain::Runtime;
using eng::NetworkReachability;

// The update screen of the boot scene, on a framework without procedures.
class UpdateScreenTest : public ::testing::Test {
protected:
    UpdateScreenTest() {
        shelltest::AddStartupObjects(h.Root());
        h.Step();
        screen = GameEntry::CheckVersion();
        // Only these two texts are registered, because states 9 and 1 are the ones whose status
        // text the tests compare.
        GameEntry::Localization()->AddRawString("CheckVersion.DONE", "检查完成");
        GameEntry::Localization()->AddRawString("CheckVersion.GET_VERSION_DATA", "获取版本中");
    }
    // The seven panels in the order of CheckVersionState, then the background.
    std::vector<eng::GameObject*> Objects() const {
        return {screen->getVersionDataObj.Get(), screen->updateResStartObj.Get(), screen->updateApkStartObj.Get(),
                screen->forceUpdateObj.Get(),    screen->resServerErrorObj.Get(), screen->logicServerErrorObj.Get(),
                screen->localNetErrorObj.Get(),  screen->BgRoot.Get()};
    }
    // One digit per entry of Objects(): "10000001" means that the first panel and the background
    // are on and the rest are off.
    std::string Shown() const {
        std::string pattern;
        for (eng::GameObject* go : Objects()) pattern += go->ActiveSelf() ? '1' : '0';
        return pattern;
    }
    // The pattern needs at least eight characters, since it is indexed by object without a length
    // check. Any character but '1' hides the object.
    void SetAll(const std::string& pattern) {
        std::vector<eng::GameObject*> objects = Objects();
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->SetActive(pattern[i] == '1');
    }
    // Gives null when the path finds nothing, so callers assert on the result before they tap it.
    eng::GameObject* Child(const eng::Ref<eng::GameObject>& panel, const char* path) const {
        eng::Transform* t = panel->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }

    testsupport::FrameworkHarness h;
    CheckVersionComponent* screen = nullptr;
};

TEST_F(UpdateScreenTest, EachStateShowsOnlyItsPanel) {
    ASSERT_NE(screen, nullptr);
    struct Case {
        int state;
        const char* shown;  // panels in state order, then the background
        const char* status;
    };
    // State 4 has no panel, so the digits shift after it: state 3 lights the third digit, but
    // state 5 the fourth. State 9 shows the background alone. The values -1, 0, 4 and 10 must
    // leave both the starting pattern and the status text untouched.
    const Case cases[] = {
        {-1, "11111110", ""},
        {0, "11111110", ""},
        {1, "10000001", "获取版本中"},
        {2, "01000000", ""},
        {3, "00100000", ""},
        {4, "11111110", ""},
        {5, "00010000", ""},
        {6, "00001000", ""},
        {7, "00000100", ""},
        {8, "00000010", ""},
        {9, "00000001", "检查完成"},
        {10, "11111110", ""},
    };
    for (const Case& c : cases) {
        // The start has all seven panels on and the background off, so a state that forgets to
        // hide a panel, or to show the background, is noticed. The text is blanked too, so a
        // status left by the previous case cannot pass for a new one.
        SetAll("11111110");
        screen->loadingText->SetText("");
        screen->ChangeState(static_cast<CheckVersionState>(c.state));
        EXPECT_EQ(Shown(), c.shown) << "state " << c.state;
        EXPECT_EQ(screen->loadingText->GetText(), c.status) << "state " << c.state;
    }
}

TEST_F(UpdateScreenTest, RequestFailureShowsTheNetworkOrTheServerPanel) {
    // Without a network the seventh digit lights, the local network panel; with either kind of
    // connection the fault is put down to the resource server, the fifth digit. The version data
    // panel, on at the start, must go off in each case.
    const std::pair<NetworkReachability, const char*> cases[] = {
        {NetworkReachability::NotReachable, "00000010"},
        {NetworkReachability::CarrierData, "00001000"},
        {NetworkReachability::LocalAreaNetwork, "00001000"},
    };
    for (auto [reachability, shown] : cases) {
        SetAll("10000000");
        eng::App::SetReachability(reachability);
        screen->RequestFailure();
        EXPECT_EQ(Shown(), shown) << static_cast<int>(reachability);
    }
}

TEST_F(UpdateScreenTest, DownloadSizeAndProgressTexts) {
    struct Case {
        NetworkReachability network;
        int64_t bytes;
        const char* info;
        const char* total;
    };
    // Sizes are divided by 1048576, so 3145728 bytes give 3.00. The first case has about 0.005M:
    // the info text still says 0.01M, while PackageTotalStr gives 0.00. Without a network the text
    // names no connection type.
    const Case cases[] = {
        {NetworkReachability::LocalAreaNetwork, 5000, "当前网络:wifi,更新包大小为：0.01M", "0.00"},
        {NetworkReachability::CarrierData, 3145728, "当前网络:不是wifi,更新包大小为：3.00M", "3.00"},
        {NetworkReachability::NotReachable, 1048576, "当前网络:更新包大小为：1.00M", "1.00"},
    };
    for (const Case& c : cases) {
        eng::App::SetReachability(c.network);
        // A value other than 0 shows that UpdateResReady itself moves the bar back to the start.
        screen->updateResSlider->SetValue(0.7f);
        screen->UpdateResReady(c.bytes);
        EXPECT_EQ(screen->updateResInfo->GetText(), c.info);
        EXPECT_EQ(screen->PackageTotalStr(), c.total);
        EXPECT_EQ(screen->updateResSlider->Value(), 0.0f);
        EXPECT_TRUE(screen->confirmResObj->ActiveSelf());
        EXPECT_FALSE(screen->processResObj->ActiveSelf());
    }

    screen->UpdateResReady(3145728);
    // 1572864 is half of the 3145728 bytes announced just before, hence 1.50M of 3.00M and a bar
    // at 0.5.
    screen->SetUpdateProcess(1572864);
    EXPECT_EQ(screen->updateResSpeed->GetText(), "1.50M/3.00M");
    EXPECT_FLOAT_EQ(screen->updateResSlider->Value(), 0.5f);

    // Nothing to download yet: the bar stays at 0 instead of dividing by zero.
    screen->UpdateResReady(0);
    // 1024 bytes are about 0.001M, which rounds to 0.00M.
    screen->SetUpdateProcess(1024);
    EXPECT_EQ(screen->updateResSlider->Value(), 0.0f);
    EXPECT_EQ(screen->updateResSpeed->GetText(), "0.00M/0.00M");

    screen->SetVersion("1.2.0", 37);
    EXPECT_EQ(screen->verText->GetText(), "当前版本:1.2.0.37");
    screen->HideVersion();
    screen->HideBg();
    EXPECT_FALSE(screen->verText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->loadingText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->BgRoot->ActiveSelf());
    // ShowBg brings back the version text as well, although HideVersion had hidden it separately.
    screen->ShowBg("x");
    EXPECT_TRUE(screen->verText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(screen->BgRoot->ActiveSelf());
}

TEST_F(UpdateScreenTest, ConfirmButtonRunsTheConfirmationOnce) {
    int runs = 0;
    // UpdateResReady turns confirmResObj on and the state change shows the resource panel, so both
    // come before the tap.
    screen->UpdateResReady(3145728);
    screen->ResConfirm = [&] { ++runs; };
    screen->ChangeState(CheckVersionState::UPDATE_RES_START);
    eng::GameObject* confirm = Child(screen->confirmResObj, "Confirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(h.Engine().TapObject(*confirm));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(screen->confirmResObj->ActiveSelf());
    EXPECT_TRUE(screen->processResObj->ActiveSelf());
    // A second confirmation, called directly this time, must not run ResConfirm again.
    screen->UpdateResourcesConfirm();
    EXPECT_EQ(runs, 1);
}

TEST_F(UpdateScreenTest, StoreButtonOpensOnlyWebAddressesThenQuits) {
    struct Case {
        const char* storeUrl;
        bool opened;
    };
    const Case cases[] = {{"https://play.example.com/store/apps/details?id=game", true},
                          {"http://store.example.com/game", true},
                          {"javascript:alert(1)", false},
                          {"file:///etc/passwd", false},
                          {"", false}};
    for (const Case& c : cases) {
        // Reset for each case, so that the count of opened addresses belongs to this case alone.
        eng::App::Reset();
        GameEntry::Web()->versionInfo = VersionInfo{};
        GameEntry::Web()->versionInfo->StoreUrl = c.storeUrl;
        screen->GotoStoreUrl();
        EXPECT_EQ(eng::App::OpenedUrls().size(), c.opened ? 1u : 0u) << c.storeUrl;
        // The quit is requested for a rejected address too; only the opening depends on the
        // scheme.
        EXPECT_EQ(fw::Modules::PendingShutdown(), fw::ShutdownType::Quit) << c.storeUrl;
    }
    // With no version info at all the call must still return, and it logs the same error as for a
    // bad address. The log is cleared first, because the rejected cases above have already written
    // to it.
    GameEntry::Web()->versionInfo.reset();
    h.Logs().Clear();
    screen->GotoStoreUrl();
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "is not an http or https address"), 1);
}

TEST_F(UpdateScreenTest, QuitButtonOfAnErrorPanelEndsTheApplication) {
    screen->ChangeState(CheckVersionState::LOCAL_NET_ERROR);
    eng::GameObject* quit = Child(screen->localNetErrorObj, "Quit");
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(h.Engine().TapObject(*quit));
    EXPECT_TRUE(h.Engine().Engine().HasQuit());
}

TEST_F(UpdateScreenTest, ReloginHidesTheFailurePanelsAndAsksForARestart) {
    // Turns on the resource server, logic server and local network panels, the three that Relogin
    // has to hide.
    SetAll("00001110");
    screen->Relogin();
    EXPECT_EQ(Shown(), "00000000");
    EXPECT_EQ(fw::Modules::PendingShutdown(), fw::ShutdownType::Restart);
}

// The boot scene itself: without a network the bridge step shows the no-network panel, and
// its Relogin button starts the whole start-up again from the boot scene.
TEST(BootSceneTest, ReloginFromTheNoNetworkPanelRestartsStartUp) {
    RegisterGameTypes();
    testsupport::EngineHarness h([](eng::EngineConfig& config) {
        config.contentRoot = std::string(GM_SOURCE_DIR) + "/content";
        config.reachability = NetworkReachability::NotReachable;
    });
    // Capturing starts before the scene is loaded, so the line from the first start-up is counted
    // as well.
    testsupport::LogCapture logs(fw::Log::Channel());
    ASSERT_NE(eng::Scenes::Load("Assets/Launcher.scene"), 0);
    h.Step(4);
    CheckVersionComponent* screen = GameEntry::CheckVersion();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->localNetErrorObj->ActiveSelf());
    EXPECT_EQ(logs.Count("Init language settings complete"), 1);

    eng::GameObject* relogin = screen->localNetErrorObj->GetTransform()->Find("Relogin")->GetGameObject();
    ASSERT_TRUE(h.TapObject(*relogin));
    EXPECT_EQ(logs.Count("Restarting the framework."), 1);
    h.Step(4);
    EXPECT_EQ(logs.Count("Init language settings complete"), 2);
    // The screen is fetched anew after the restart instead of using the earlier pointer, which
    // belongs to the first start-up.
    CheckVersionComponent* again = GameEntry::CheckVersion();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->localNetErrorObj->ActiveSelf());
}

}  // namespace
