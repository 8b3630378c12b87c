#pragma once
#include "platform/engine/ScriptComponent.h"

namespace eng {

class GameObject;

// Settings for everything below an object: alpha, whether its controls are interactable
// and whether its graphics take touches. Only enabled groups on active objects count.
class CanvasGroup final : public ScriptComponent {
public:
    float Alpha() const { return m_Alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_BlocksRaycasts = v; }

    // Whether every group on object and above it allows interaction / raycasts.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    static void RegisterType();

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

}  // namespace eng
