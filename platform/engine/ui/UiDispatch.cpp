#include "platform/engine/ui/UiDispatch.h"

#include <vector>

#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/BaseEventData.h"

namespace eng {

namespace {
bool Handles(Component* c, UiEventKind kind) {
    auto* handler = dynamic_cast<IUiHandler*>(c);
    if (!handler || !c->IsAlive() || !(handler->HandledKinds() & UiKindBit(kind))) return false;
    auto* script = dynamic_cast<ScriptComponent*>(c);
    return !script || script->IsActiveAndEnabled();
}

bool HasHandler(const GameObject& go, UiEventKind kind) {
    for (size_t i = 0; i < go.ComponentCount(); ++i)
        if (Handles(go.ComponentAt(i), kind)) return true;
    return false;
}
}  // namespace

bool UiDispatch::OnObject(GameObject* target, UiEventKind kind, BaseEventData& data) {
    if (!target || !target->IsAlive()) return false;
    // Handlers may add or destroy components: take the list first, re-check each.
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < target->ComponentCount(); ++i)
        if (Handles(target->ComponentAt(i), kind)) handlers.emplace_back(target->ComponentAt(i));
    bool ran = false;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !Handles(c, kind)) continue;
        ran = true;
        Dispatch(c, [&] { dynamic_cast<IUiHandler*>(c)->HandleUi(kind, data); });
    }
    return ran;
}

GameObject* UiDispatch::OnHierarchy(GameObject* target, UiEventKind kind, BaseEventData& data) {
    GameObject* handler = FindHandler(target, kind);
    return handler && OnObject(handler, kind, data) ? handler : nullptr;
}

GameObject* UiDispatch::FindHandler(GameObject* target, UiEventKind kind) {
    if (!target || !target->IsAlive()) return nullptr;
    for (Transform* t = target->GetTransform(); t; t = t->Parent())
        if (HasHandler(*t->GetGameObject(), kind)) return t->GetGameObject();
    return nullptr;
}

}  // namespace eng
