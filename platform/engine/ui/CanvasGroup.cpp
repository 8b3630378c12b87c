/*
 * Answers whether the groups on an object and above it allow interaction or raycasts, by walking
 * up the hierarchy on each call. Alpha takes no part in these answers.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

namespace {
// Starts at the object itself and looks at every group on each level. One enabled group that
// refuses decides the result; with no enabled group the answer is true.
template <typename Allows>
bool EveryGroup(const GameObject& object, Allows allows) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent())
        for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>())
            if (g->IsActiveAndEnabled() && !allows(*g)) return false;
    return true;
}
}  // namespace

// Also the setter registered for templates, so a loaded alpha of 1.5 becomes 1 too.
void CanvasGroup::SetAlpha(float alpha) { m_Alpha = base::Mathf::Clamp01(alpha); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return EveryGroup(object, [](const CanvasGroup& g) { return g.Interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return EveryGroup(object, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

void CanvasGroup::RegisterType() {
    ComponentTypes::Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace eng
