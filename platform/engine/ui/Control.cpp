/*
 * Decides whether a control is interactable, testing its own flag before the walk up through the
 * canvas groups.
 */
#include "platform/engine/ui/Control.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace eng {

bool Control::IsInteractable() const {
    return m_Interactable && GetGameObject() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

}  // namespace eng
