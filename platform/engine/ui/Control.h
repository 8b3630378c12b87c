#pragma once
#include "platform/engine/ScriptComponent.h"

namespace eng {

// Base of the controls (button, toggle, slider, input field, dropdown).
class Control : public ScriptComponent {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    // Its own flag and every enabled CanvasGroup on its object and above it.
    bool IsInteractable() const;

    template <typename Builder>
    static Builder& ControlFields(Builder& builder) {
        return builder.Property("interactable", &Control::Interactable, &Control::SetInteractable);
    }

protected:
    Control() = default;
    // Interactable, enabled and active: what a control needs to act on input.
    bool CanAct() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    bool m_Interactable = true;
};

}  // namespace eng
