/*
 * Runs the start-up procedures on a framework harness, often against a local HTTP server, and
 * checks whether they get past the bridge step or stay there with a failure panel. A Chain object
 * builds the scene and StepToBridge walks it to the bridge one update at a time; the tests then
 * vary the answer, the network, the build data or the certificate. Tests that need an answer wait
 * with StepUntilNetwork, while plain Step calls show that nothing further happens. Where there is
 * a server, it is created before the chain, which needs its address and is destroyed before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Modules.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ProcedureTypes.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/net/TlsConfig.h"
#include "shell/CacheComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameConfigExtension.h"
#include "shell/GameEntry.h"
#include "shell/WebComponent.h"
#include "shell/WebExtension.h"
#include "tests/shell/StartupScene.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace GameMain::Runtime;
using gmtest::LoopbackServer;
using testsupport::FrameworkHarness;
using testsupport::FrameworkSetup;

constexpr const char* kCheckVersion = "GameMain.Runtime.ProcedureCheckVersion";
constexpr const char* kPreload = "GameMain.Runtime.ProcedurePreload";

LoopbackServer::Response Answer(int status, std::string body) {
    LoopbackServer::Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// Stand-ins for the procedures that follow the bridge, so that the change to them shows.
template <int N>
class NextProcedure final : public fw::Procedure {};

// The start-up chain of the boot scene on a framework harness, with the update screen.
class Chain {
public:
    explicit Chain(FrameworkSetup setup) {
        // Two instantiations give two distinct types, so NameOf can tell which one is current.
        // Both are registered before the harness is built, as the chain may look them up from then
        // on.
        fw::ProcedureTypes::Register<NextProcedure<0>>(kCheckVersion);
        fw::ProcedureTypes::Register<NextProcedure<1>>(kPreload);
        h = std::make_unique<FrameworkHarness>(std::move(setup));
        shelltest::AddStartupObjects(h->Root());
    }
    std::string Current() const {
        fw::Procedure* current = fw::Modules::Get<fw::ProcedureModule>()->CurrentProcedure();
        return current ? fw::ProcedureTypes::NameOf(*current) : "";
    }
    fw::Fsm& Machine() const { return *fw::Modules::Get<fw::ProcedureModule>()->ProcedureFsm(); }
    // Launch, Splash and Cache, one update each; the bridge has just been entered.
    void StepToBridge() {
        for (const char* next : {"GameMain.Runtime.ProcedureSplash", "GameMain.Runtime.ProcedureCache",
                                 "GameMain.Runtime.ProcedureBridge"}) {
            // Launch is current at the start, so the first update must end in Splash; a procedure
            // that took two updates, or skipped ahead, fails at its own name. ASSERT_EQ needs a
            // void function and leaves just this function, not the calling test.
            h->Step();
            ASSERT_EQ(Current(), next);
        }
    }
    bool FailureShown() const {
        CheckVersionComponent* screen = GameEntry::CheckVersion();
        return screen->resServerErrorObj->ActiveSelf() || screen->localNetErrorObj->ActiveSelf();
    }
    // Both parts are needed: a request under way need not count as waiting, yet it is not
    // finished.
    bool RequestsIdle() const {
        fw::WebRequestModule* web = GameEntry::WebRequest();
        return web->WaitingTaskCount() == 0 && !web->IsBusy();
    }

    // A pointer, because the harness has to be built in the constructor body, after the procedure
    // types are registered.
    std::unique_ptr<FrameworkHarness> h;
};

TEST(ProcedureChainTest, OneProcedurePerUpdateThenTheBridgeLeadsToTheVersionCheck) {
    LoopbackServer server;
    server.Route("/bridge.json", Answer(200, shelltest::GoodBridgeJson()));
    Chain chain(shelltest::StartupSetup(server.HttpUrl("/bridge.json"))
                    .File("StreamingAssets/gameconfig/GameConfig.cfg", "channel\tdev\n"));
    chain.StepToBridge();
    EXPECT_EQ(chain.Machine().GetData<int>("CurSceneId", -1), 0);
    EXPECT_FALSE(GameEntry::Web()->bridgeInfo);

    ASSERT_TRUE(chain.h->StepUntilNetwork([&] { return chain.Current() == kCheckVersion; }));
    ASSERT_TRUE(GameEntry::Web()->bridgeInfo);
    EXPECT_EQ(GameEntry::Web()->bridgeInfo->HotfixRes(), "https://cdn.example.com/hotfix/Android");
    EXPECT_EQ(WebExtension::GetServerListUrl(), "https://servers.example.com/list.json");
    EXPECT_FALSE(WebExtension::IsAppStoreCheck());
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/bridge.json"});
    EXPECT_FALSE(chain.FailureShown());
    // The configuration read was not waited for, but it has arrived by now.
    EXPECT_EQ(GameConfigExtension::GetGameConfig(), "channel\tdev\n");
}

TEST(ProcedureChainTest, ConfigurationReadIsNotWaitedForAndMayFail) {
    Chain chain(shelltest::StartupSetup("").Configure(
        [](eng::EngineConfig& c) { c.reachability = eng::NetworkReachability::NotReachable; }));
    chain.StepToBridge();
    chain.h->Step(3);
    EXPECT_EQ(GameConfigExtension::GetGameConfig(), std::nullopt);
    std::string path = eng::App::StreamingPath() + "/gameconfig/GameConfig.cfg";
    EXPECT_EQ(chain.h->Logs().Count(base::LogLevel::Error, "loadCameConfig Error, '" + path + "'."), 1);
}

TEST(ProcedureChainTest, BridgeFailuresShowTheFailurePanelAndStay) {
    struct Case {
        const char* name;
        LoopbackServer::Response response;
        const char* logged;
    };
    LoopbackServer::Response dropped;
    dropped.drop = LoopbackServer::Response::Drop::BeforeResponse;
    LoopbackServer::Response slow;
    slow.body = shelltest::GoodBridgeJson();
    // Far longer than the m_Timeout of 0.3 set below, so the request is given up before the answer
    // comes.
    slow.delayMs = 3000;
    // Three kinds of failure with their own log text: an answer that is not a JSON object, a
    // request without a usable answer, and a readable description whose addresses are refused. The
    // 404 belongs to the second kind although it carries a body, and [1, 2] to the first although
    // it is valid JSON.
    const std::vector<Case> cases = {
        {"malformed", Answer(200, "{\"GameServerList\": "), "Parse bridgeInfo failure."},
        {"not an object", Answer(200, "[1, 2]"), "Parse bridgeInfo failure."},
        {"missing", Answer(404, "not found"), "Request bridgeInfo failure."},
        {"dropped", dropped, "Request bridgeInfo failure."},
        {"slower than the time-out", slow, "Request bridgeInfo failure."},
        {"plain http hot-update base",
         Answer(200, R"({"Hotfix":"http://cdn.example.com/hotfix","VideoHotfix":"https://cdn.example.com/video"})"),
         "Hotfix address 'http://cdn.example.com/hotfix' is refused"},
        {"no video base", Answer(200, R"({"Hotfix":"https://cdn.example.com/hotfix"})"), "VideoHotfix address is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Route("/bridge.json", c.response);
        Chain chain(shelltest::StartupSetup(server.HttpUrl("/bridge.json")).Fields("WebRequestModule", {{"m_Timeout", 0.3}}));
        chain.StepToBridge();
        ASSERT_TRUE(chain.h->StepUntilNetwork([&] { return chain.FailureShown(); }));
        // More updates after the panel, to show that the chain neither moves on nor logs the
        // failure again.
        chain.h->Step(3);
        EXPECT_EQ(chain.Current(), "GameMain.Runtime.ProcedureBridge");
        EXPECT_TRUE(GameEntry::CheckVersion()->resServerErrorObj->ActiveSelf());
        // Holds for the refused addresses too: a description that was parsed is still not kept, so
        // the two getters below answer as if none had come.
        EXPECT_FALSE(GameEntry::Web()->bridgeInfo);
        EXPECT_EQ(WebExtension::GetServerListUrl(), std::nullopt);
        EXPECT_FALSE(WebExtension::IsAppStoreCheck());
        EXPECT_EQ(chain.h->Logs().Count(base::LogLevel::Error, c.logged), 1);
    }
}

TEST(ProcedureChainTest, SlowBridgeKeepsTheChainWaitingUntilItArrives) {
    LoopbackServer server;
    LoopbackServer::Response slow;
    slow.body = shelltest::GoodBridgeJson();
    slow.delayMs = 300;
    server.Route("/bridge.json", slow);
    Chain chain(shelltest::StartupSetup(server.HttpUrl("/bridge.json")));
    chain.StepToBridge();
    // The answer is held back for 300 ms, so these updates run while the request is open; waiting
    // must not count as failing.
    chain.h->Step(5);
    EXPECT_EQ(chain.Current(), "GameMain.Runtime.ProcedureBridge");
    EXPECT_FALSE(chain.FailureShown());
    ASSERT_TRUE(chain.h->StepUntilNetwork([&] { return chain.Current() == kCheckVersion; }));
}

TEST(ProcedureChainTest, WithoutNetworkOrAddressNoRequestIsMade) {
    struct Case {
        const char* bridge;
        eng::NetworkReachability network;
        bool noNetworkPanel;
        const char* logged;
    };
    // Each case is stopped by a different check. The first address would do, but there is no
    // network; the third is plain http to a named host, which is refused although other tests use
    // plain http on the local machine; the last has a scheme that is not accepted.
    const Case cases[] = {
        {"http://127.0.0.1:9/bridge.json", eng::NetworkReachability::NotReachable, true, ""},
        {"", eng::NetworkReachability::LocalAreaNetwork, false, "There is no bridge address in the build data."},
        {"http://bridge.example.com/bridge.json", eng::NetworkReachability::CarrierData, false,
         "Bridge address 'http://bridge.example.com/bridge.json' is refused"},
        {"ftp://127.0.0.1/bridge.json", eng::NetworkReachability::LocalAreaNetwork, false,
         "Bridge address is refused: it is not a valid address."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bridge);
        Chain chain(shelltest::StartupSetup(c.bridge).Configure([&](eng::EngineConfig& config) {
            config.reachability = c.network;
        }));
        chain.StepToBridge();
        EXPECT_TRUE(chain.FailureShown());
        // FailureShown is true for either panel, so a false here means the server panel.
        EXPECT_EQ(GameEntry::CheckVersion()->localNetErrorObj->ActiveSelf(), c.noNetworkPanel);
        chain.h->Step(3);
        EXPECT_TRUE(chain.RequestsIdle());
        EXPECT_EQ(chain.Current(), "GameMain.Runtime.ProcedureBridge");
        if (*c.logged) {
            EXPECT_EQ(chain.h->Logs().Count(base::LogLevel::Error, c.logged), 1);
        }
    }
}

TEST(ProcedureChainTest, MissingBuildDataShowsTheFailurePanelWithoutARequest) {
    Chain chain(shelltest::StartupSetup("x").BuiltinData({{"m_BuildInfoTextAsset", ""}}));
    chain.StepToBridge();
    EXPECT_TRUE(GameEntry::CheckVersion()->resServerErrorObj->ActiveSelf());
    chain.h->Step(2);
    EXPECT_TRUE(chain.RequestsIdle());
}

TEST(ProcedureChainTest, AnswersToOtherRequestsAreIgnored) {
    LoopbackServer server;
    server.Route("/bridge.json", Answer(200, shelltest::GoodBridgeJson()));
    // The chain's own address has no route, so its request fails, while the other request gets a
    // good description.
    Chain chain(shelltest::StartupSetup(server.HttpUrl("/missing.json")));
    chain.StepToBridge();
    // Someone else's request for a good description, answered after the bridge's own failure.
    GameEntry::WebRequest()->AddWebRequest(server.HttpUrl("/bridge.json"));
    // Both requests must have reached the server and finished, or the checks below could pass just
    // because the second answer was still on its way.
    ASSERT_TRUE(chain.h->StepUntilNetwork([&] { return server.Targets().size() == 2 && chain.RequestsIdle(); }));
    chain.h->Step(2);
    EXPECT_FALSE(GameEntry::Web()->bridgeInfo);
    EXPECT_EQ(chain.Current(), "GameMain.Runtime.ProcedureBridge");
    EXPECT_EQ(chain.h->Logs().Count(base::LogLevel::Error, "Request bridgeInfo failure."), 1);
}

TEST(ProcedureChainTest, EditorResourceModeGoesToPreloadAtOnce) {
    // With this address and no network the bridge would show its failure panel; in this mode the
    // next update goes on to preload instead.
    Chain chain(shelltest::StartupSetup("http://127.0.0.1:9/bridge.json")
                    .Fields("BaseModule", {{"m_EditorResourceMode", true}})
                    .Configure([](eng::EngineConfig& c) { c.reachability = eng::NetworkReachability::NotReachable; }));
    chain.StepToBridge();
    chain.h->Step();
    EXPECT_EQ(chain.Current(), kPreload);
    EXPECT_EQ(WebExtension::GetServerListUrl(), std::nullopt);
    EXPECT_FALSE(WebExtension::IsAppStoreCheck());
}

// Trusts the test CA for the clients made while it lives.
class TrustedCa {
public:
    // The setting is a shared default, so the object has to exist before the Chain whose clients
    // should trust the CA.
    explicit TrustedCa(const std::string& caFile) { pnet::TlsConfig::SetDefault({caFile}); }
    // Goes back to the plain default, not to an earlier value, so two of these must not overlap.
    ~TrustedCa() { pnet::TlsConfig::SetDefault({}); }
};

TEST(ProcedureChainTest, HttpsBridgeIsVerified) {
    struct Case {
        std::vector<std::string> certHosts;
        bool arrives;
    };
    for (const Case& c : {Case{{"127.0.0.1"}, true}, Case{{"example.com"}, false}}) {
        SCOPED_TRACE(c.certHosts[0]);
        LoopbackServer::Options options;
        options.tls = true;
        options.certHosts = c.certHosts;
        LoopbackServer server(options);
        server.Route("/bridge.json", Answer(200, shelltest::GoodBridgeJson()));
        TrustedCa trust(server.CaFile());
        std::string address = server.HttpUrl("/bridge.json");
        // Calling rfind with position 0 tests for a prefix; it makes sure that the case really
        // runs over TLS.
        ASSERT_EQ(address.rfind("https://", 0), 0u);
        Chain chain(shelltest::StartupSetup(address));
        chain.StepToBridge();
        ASSERT_TRUE(chain.h->StepUntilNetwork([&] { return chain.Current() == kCheckVersion || chain.FailureShown(); }));
        EXPECT_EQ(chain.Current() == kCheckVersion, c.arrives);
        EXPECT_EQ(GameEntry::Web()->bridgeInfo.has_value(), c.arrives);
        EXPECT_EQ(chain.h->Logs().Count(base::LogLevel::Error, "Request bridgeInfo failure."), c.arrives ? 0 : 1);
    }
}

}  // namespace
