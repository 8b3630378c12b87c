#pragma once
#include <any>
#include <vector>

namespace fw {

// A window of the in-game debugger. The debugger calls OnUpdate in the Queue stage and OnDraw
// in the GUI pass while the window is selected.
class IDebuggerWindow {
public:
    virtual ~IDebuggerWindow() = default;
    virtual void Initialize(const std::vector<std::any>& args) = 0;
    virtual void Shutdown() = 0;
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void OnDraw() = 0;
};

}  // namespace fw
