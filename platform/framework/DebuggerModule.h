#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/framework/IDebuggerWindow.h"
#include "platform/framework/ModuleComponent.h"

namespace fw {

// The in-game debugger: windows registered under menu paths ("Other/Change Language"), one of
// them selected at a time. The selected window updates in the Queue stage and draws in the
// GUI pass; nothing is selected until asked.
class DebuggerModule final : public ModuleComponent {
public:
    static constexpr int TickOrder = 600;

    // Initializes the window with args; a path taken already, or a null window, is refused (logged).
    bool RegisterDebuggerWindow(std::string path, std::shared_ptr<IDebuggerWindow> window,
                                const std::vector<std::any>& args = {});
    IDebuggerWindow* GetDebuggerWindow(std::string_view path) const;
    // Leaves the selected window and enters this one; false (logged) for an unknown path.
    bool SelectDebuggerWindow(std::string_view path);
    IDebuggerWindow* SelectedWindow() const { return m_Selected; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnImmediateGui() override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<IDebuggerWindow>>> m_Windows;
    IDebuggerWindow* m_Selected = nullptr;
};

}  // namespace fw
