#pragma once
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/base/MainThreadQueue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ProcedureTypes.h"
#include "platform/framework/WebRequestModule.h"
#include "scripting/bind/RegisterGameTypes.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"
#include "tools/devserver/DevServer.h"
#include "tools/package/Packager.h"

namespace shelltest {

// The demo game's whole start-up as tools/run-demo.sh runs it: content/ published with the
// packaging tool and served by a development update server on 127.0.0.1, and an application
// folder made of content/ without the scripts (so that they are downloaded), whose build data
// names that server. Each Launch boots the boot scene in a new engine on the same
// device folder, so a second launch finds everything downloaded already.
class DemoFixture {
public:
    static constexpr const char* RunningLine = "GameMain: Card Quest is running.";

    // `prepare` may change the content copy before it is published.
    explicit DemoFixture(const std::function<void(const std::filesystem::path& content)>& prepare = {}) {
        namespace fs = std::filesystem;
        fs::create_directories(m_Root);
        fs::copy(fs::path(GM_SOURCE_DIR) / "content", Content(), fs::copy_options::recursive);
        if (prepare) prepare(Content());
        GameMain::Tools::Packager::Options options;
        options.contentDir = Content().string();
        options.outDir = (m_Root / "server").string();
        options.latestGameVersion = "0.1.0";
        options.internalResourceVersion = 1;
        published = GameMain::Tools::Packager::Run(options);
        // The scripts are not shipped with the application: they arrive from the update server.
        fs::remove_all(Content() / "Assets/GameMain/Lua");
        fs::remove(Content() / "Assets/GameMain/Configs/AssetLuaConfig.txt");
        m_Server = std::make_unique<GameMain::Tools::DevServer>(GameMain::Tools::DevServer::Options{options.outDir, 0, ""});
        std::string error;
        started = published.ok && m_Server->Start(error);
        std::ofstream(Content() / "Assets/GameMain/Configs/BuildInfo.txt", std::ios::trunc)
            << R"({"GameVersion": "0.1.0", "InternalGameVersion": 1, "Bridge": ")" << m_Server->Origin()
            << R"(/bridge.json"})";
    }
    ~DemoFixture() {
        m_Engine.reset();
        m_Server.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }

    std::filesystem::path Content() const { return m_Root / "content"; }
    std::filesystem::path Device() const { return m_Root / "device"; }

    // Boots the boot scene in a fresh engine; nothing has run until the first frame.
    bool Launch() {
        m_Engine.reset();
        GameMain::Runtime::RegisterGameTypes();
        m_Logs.reset();  // before the next one starts, so that the echo stays off
        m_Logs = std::make_unique<testsupport::LogCapture>(fw::Log::Channel());
        m_Engine = std::make_unique<testsupport::EngineHarness>([this](eng::EngineConfig& c) {
            c.contentRoot = Content().string();
            c.persistentRoot = Device().string();
        });
        return eng::Scenes::Load("Assets/Launcher.scene") != 0;
    }

    // Runs frames until the entry module reports, tapping the update screen's confirm button
    // when it asks; between frames waits (briefly) for the web request or download under way. False when `limit` of wall-clock
    // time ran out.
    bool RunToGame(std::chrono::milliseconds limit = std::chrono::milliseconds(15000)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!Running()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_Engine->Step();
            ++frames;
            GameMain::Runtime::CheckVersionComponent* screen = GameMain::Runtime::GameEntry::CheckVersion();
            if (screen && screen->ResConfirm && screen->confirmResObj && screen->confirmResObj->ActiveInHierarchy()) {
                eng::Transform* button = screen->confirmResObj->GetTransform()->Find("Confirm");
                if (!button || !m_Engine->TapObject(*button->GetGameObject())) return false;
                ++confirms;
            }
            if (!Running() && NetworkBusy() && base::MainThreadQueue::Instance().Pending() == 0)
                base::MainThreadQueue::Instance().WaitForPost(
                    std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
        }
        return true;
    }
    // A web request or a download is under way: the next frame has nothing to do before it answers.
    static bool NetworkBusy() {
        const fw::WebRequestModule* web = GameMain::Runtime::GameEntry::WebRequest();
        const fw::DownloadModule* download = GameMain::Runtime::GameEntry::Download();
        return (web && web->IsBusy()) || (download && download->WorkingTaskCount() > 0);
    }
    bool Running() const { return m_Logs && m_Logs->Count(RunningLine) > 0; }
    // The current procedure and the framework log of the current launch, for failure messages.
    std::string LogText() const {
        fw::ProcedureModule* procedures = fw::Modules::Get<fw::ProcedureModule>();
        fw::Procedure* current = procedures ? procedures->CurrentProcedure() : nullptr;
        std::string text = "in " + (current ? fw::ProcedureTypes::NameOf(*current) : std::string("no procedure")) + ":\n";
        for (const auto& line : m_Logs->All()) text += line.text + "\n";
        text += "requests:";
        for (const std::string& path : m_Server->Requests()) text += " " + path;
        return text;
    }

    testsupport::EngineHarness& Engine() { return *m_Engine; }
    testsupport::LogCapture& Logs() { return *m_Logs; }

    GameMain::Tools::Packager::Result published;
    bool started = false;
    int frames = 0;
    int confirms = 0;

private:
    std::filesystem::path m_Root = std::filesystem::temp_directory_path() /
                                   ("gm-demo-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::unique_ptr<GameMain::Tools::DevServer> m_Server;
    std::unique_ptr<testsupport::LogCapture> m_Logs;
    std::unique_ptr<testsupport::EngineHarness> m_Engine;
};

}  // namespace shelltest
