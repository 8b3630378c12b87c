/*
 * Answers questions about the application from the current engine's configuration and records
 * requests such as opened URLs and quits. The records are global and separate from the engine, so
 * they work without one and last until Reset. Without an engine the text getters return empty
 * strings.
 */
#include "platform/engine/App.h"

#include <optional>

#include "platform/engine/Engine.h"

namespace eng {

namespace {
struct Recorded {
    std::vector<std::string> urls;
    int quits = 0;
    // Empty until SetReachability is called; a set value hides the configured one, even without an
    // engine.
    std::optional<NetworkReachability> reachability;
};
Recorded g_Recorded;

const EngineConfig* Config() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Config() : nullptr;
}
// A content root of "/data" and the folder "Assets" give "/data/Assets".
std::string Under(const char* folder) {
    const EngineConfig* c = Config();
    return c ? c->contentRoot + "/" + folder : std::string();
}
}  // namespace

std::string App::DataPath() { return Under("Assets"); }
std::string App::StreamingPath() { return Under("StreamingAssets"); }
std::string App::ReadWritePath() { return Config() ? Config()->persistentRoot : std::string(); }
std::string App::ContentRoot() { return Config() ? Config()->contentRoot : std::string(); }
bool App::IsEditor() { return Config() && Config()->isEditor; }
bool App::IsPlaying() { return Engine::Current() && !Engine::Current()->HasQuit(); }
std::string App::Version() { return Config() ? Config()->version : std::string(); }
std::string App::SystemLanguage() { return Config() ? Config()->language : std::string(); }

NetworkReachability App::Reachability() {
    if (g_Recorded.reachability) return *g_Recorded.reachability;
    return Config() ? Config()->reachability : NetworkReachability::NotReachable;
}
void App::SetReachability(NetworkReachability reachability) { g_Recorded.reachability = reachability; }

void App::OpenUrl(const std::string& url) { g_Recorded.urls.push_back(url); }
const std::vector<std::string>& App::OpenedUrls() { return g_Recorded.urls; }

void App::Quit() {
    // Counted before the engine is looked up, so the request is recorded even when there is
    // nothing to quit.
    ++g_Recorded.quits;
    if (Engine* engine = Engine::Current()) engine->Quit();
}
int App::QuitCalls() { return g_Recorded.quits; }

// Also empties the list behind references handed out by OpenedUrls().
void App::Reset() { g_Recorded = Recorded{}; }

}  // namespace eng
