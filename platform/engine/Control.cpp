/*
 * A control without an object is not interactable; the canvas group check needs that object.
 */
#include "platform/engine/Control.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"

namespace eng {

bool Control::IsInteractable() const {
    return m_Interactable && GetGameObject() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

}  // namespace eng
