/*
 * Holds the registered windows and forwards the frame update and the drawing to the selected one.
 * A window is initialized when registered, gets OnEnter and OnLeave as the selection moves, and is
 * shut down with the module. m_Selected is a plain pointer to a window that m_Windows owns, which
 * holds because windows are released only in OnDestroy.
 */
#include "platform/framework/DebuggerModule.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/framework/Log.h"

namespace fw {

void DebuggerModule::Awake() {
    ModuleComponent::Awake();
    AddStageHook(eng::Stage::Queue, TickOrder, [this] {
        if (m_Selected)
            m_Selected->OnUpdate(static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta())),
                                 static_cast<float>(eng::Time::ToSeconds(eng::Time::RealDelta())));
    });
}

void DebuggerModule::OnDestroy() {
    // The selected window leaves before it is shut down, and the pointer is cleared before the
    // list lets go of the windows.
    if (m_Selected) m_Selected->OnLeave();
    m_Selected = nullptr;
    for (auto& [path, window] : m_Windows) window->Shutdown();
    m_Windows.clear();
    ModuleComponent::OnDestroy();
}

void DebuggerModule::OnImmediateGui() {
    if (m_Selected) m_Selected->OnDraw();
}

bool DebuggerModule::RegisterDebuggerWindow(std::string path, std::shared_ptr<IDebuggerWindow> window,
                                            const std::vector<std::any>& args) {
    // Tested before Initialize, so a refused window has not been touched.
    if (!window || path.empty() || GetDebuggerWindow(path)) {
        Log::Error("Debugger window '{0}' is refused: no window, no path, or the path is taken.", path);
        return false;
    }
    window->Initialize(args);
    m_Windows.emplace_back(std::move(path), std::move(window));
    return true;
}

IDebuggerWindow* DebuggerModule::GetDebuggerWindow(std::string_view path) const {
    auto it = std::find_if(m_Windows.begin(), m_Windows.end(), [&](const auto& w) { return w.first == path; });
    return it == m_Windows.end() ? nullptr : it->second.get();
}

bool DebuggerModule::SelectDebuggerWindow(std::string_view path) {
    IDebuggerWindow* window = GetDebuggerWindow(path);
    if (!window) {
        Log::Error("No debugger window '{0}'.", path);
        return false;
    }
    // Selecting the current window again causes no OnLeave and OnEnter.
    if (window == m_Selected) return true;
    if (m_Selected) m_Selected->OnLeave();
    // Set before OnEnter, so SelectedWindow called from there already gives the new window.
    m_Selected = window;
    m_Selected->OnEnter();
    return true;
}

}  // namespace fw
