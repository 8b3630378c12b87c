#include "platform/engine/Engine.h"

#include <cstdlib>

#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiInput.h"

namespace eng {

namespace {
Engine* g_Current = nullptr;
uint64_t g_LastSerial = 0;

// The engine's own class state (clocks, input, UI input, app records, quality, the GUI
// recorder) lives as long as one engine: it is cleared when an engine starts and once it has
// gone, after the StaticsRegistry resets of the layers above. It is not in StaticsRegistry
// because a restart runs those resets in the middle of a frame of the same engine, whose
// clock and input must go on.
void ResetClassState() {
    Time::Reset();
    App::Reset();
    QualitySettings::Reset();
    Input::Reset();
    UiInput::Reset();
    ImmediateGui::Reset();
}
}  // namespace

Engine::Engine(EngineConfig config) : m_Config(std::move(config)), m_Serial(++g_LastSerial) {
    if (g_Current) {
        EngineLog::Error("A second engine was created while one runs");
        std::abort();
    }
    ResetClassState();
    g_Current = this;
    m_State = std::make_unique<EngineState>(m_Config);
}

Engine::~Engine() {
    m_State->Shutdown();  // OnDestroy may still call the engine
    m_State.reset();
    StaticsRegistry::ResetAll();
    ResetClassState();
    g_Current = nullptr;
}

Engine* Engine::Current() { return g_Current; }

void Engine::Step(double dt) { m_State->Step(dt); }
Stage Engine::CurrentStage() const { return m_State->CurrentStage(); }

Engine::HookId Engine::AddStageHook(Stage stage, int order, std::function<void()> fn, std::string name) {
    return m_State->AddHook(stage, order, std::move(fn), std::move(name));
}
void Engine::RemoveStageHook(HookId id) { m_State->RemoveHook(id); }

void Engine::PostMessage(std::string objectName, std::string method, std::string text) {
    m_State->PostMessage(std::move(objectName), std::move(method), std::move(text));
}
void Engine::SetFocus(bool focused) { m_State->QueueFocus(focused); }
void Engine::SetPause(bool paused) { m_State->QueuePause(paused); }
void Engine::Quit() { m_State->RequestQuit(); }
bool Engine::HasQuit() const { return m_State->HasQuit(); }
void Engine::RequestEndOfFrame(std::function<void()> fn) { m_State->RequestEndOfFrame(std::move(fn)); }
void Engine::SetLoadLatencyFrames(int frames) { m_State->Loads().SetLatencyFrames(frames); }
int Engine::LoadLatencyFrames() const { return m_State->Loads().LatencyFrames(); }
void Engine::DestroyAll(bool includePersistent) { m_State->DestroyAll(includePersistent); }

}  // namespace eng
