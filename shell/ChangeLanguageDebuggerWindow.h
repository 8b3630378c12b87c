#pragma once
#include "platform/base/Vector2.h"
#include "platform/framework/IDebuggerWindow.h"

namespace GameMain::Runtime {

// A debugger window that switches the language, saves it and restarts the framework on its
// next update, so that the next start reads the saved language.
class ChangeLanguageDebuggerWindow final : public fw::IDebuggerWindow {
public:
    void Initialize(const std::vector<std::any>&) override {}
    void Shutdown() override {}
    void OnEnter() override {}
    void OnLeave() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDraw() override;

private:
    base::Vector2 m_ScrollPosition;
    bool m_NeedRestart = false;
};

}  // namespace GameMain::Runtime
