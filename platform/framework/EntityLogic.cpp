/*
 * Gives the base steps of an entity's life: they switch its object on and off, move it between
 * parents and keep the link to its record. OnShow opens the span in which SetVisible works, and
 * OnHide closes it.
 */
#include "platform/framework/EntityLogic.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/Log.h"

namespace fw {

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning("Entity '{0}' is not shown; its visibility stays.", Name());
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

// Starts from the object's real state: an inactive new instance is switched on by OnShow, while an
// active one needs no call.
void EntityLogic::OnInit(const std::any&) { m_Visible = GetGameObject()->ActiveSelf(); }

void EntityLogic::OnShow(const std::any&) {
    // Must come first, since SetVisible refuses an entity that is not available; OnHide clears it
    // last for the same reason.
    m_Available = true;
    SetVisible(true);
}

void EntityLogic::OnHide(bool, const std::any&) {
    if (m_Available) SetVisible(false);
    m_Available = false;
}

void EntityLogic::OnAttachTo(EntityLogic*, eng::Transform* parentTransform, const std::any&) {
    if (parentTransform) GetTransform()->SetParent(parentTransform, false);
}

void EntityLogic::OnDetachFrom(EntityLogic*, const std::any&) {
    EntityGroup* group = m_Entity ? m_Entity->Group() : nullptr;
    eng::GameObject* root = group ? group->Root() : nullptr;
    if (root) GetTransform()->SetParent(root->GetTransform(), false);
}

void EntityLogic::NameAfterId(int entityId) {
    // Short enough to stay in the string itself: no allocation per show.
    char text[24] = "[Entity ";
    // The longest int, -2147483648, takes 11 characters: 8 + 11 + 1 for the bracket is 20 of 24.
    char* end = std::to_chars(text + 8, text + sizeof text - 1, entityId).ptr;
    *end++ = ']';
    SetName(std::string(text, end));
}

void EntityLogic::InternalSetVisible(bool visible) { GetGameObject()->SetActive(visible); }

void EntityLogic::OnDestroy() {
    if (m_Entity && m_Entity->m_Logic == this) m_Entity->m_Logic = nullptr;
    m_Entity = nullptr;
}

}  // namespace fw
