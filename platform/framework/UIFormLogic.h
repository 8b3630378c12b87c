#pragma once
#include <any>

#include "platform/engine/ScriptComponent.h"

namespace fw {

class UIForm;

// Base of a form's behaviour: the first UIFormLogic on a form template's root object. The
// forms module calls it at each step of the form's life; a subclass that overrides a step
// calls this one first. The base steps show and hide the form's object: opening and resuming
// show it, pausing and closing hide it.
class UIFormLogic : public eng::ScriptComponent {
public:
    // The module's record of the form this logic drives; null before its first open.
    UIForm* GetUIForm() const;
    // Between OnOpen and OnClose.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    // Shows or hides an open form (InternalSetVisible); a form that is not open is refused
    // with a warning.
    void SetVisible(bool visible);

    // Once per instance, before its first open.
    virtual void OnInit(const std::any& userData);
    // After each close, when the instance goes back to the pool.
    virtual void OnRecycle() {}
    virtual void OnOpen(const std::any& userData);
    virtual void OnClose(bool isShutdown, const std::any& userData);
    // A form above it was opened with pauseCoveredUIForm, and is gone again.
    virtual void OnPause();
    virtual void OnResume();
    // It lost, and regained, the top of its group.
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any& /*userData*/) {}
    // Each frame while it is open, in the Queue stage.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    // Its group's depth, and its own depth within the group counted from the bottom.
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}
    virtual void InternalSetVisible(bool visible);

private:
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace fw
