#include "platform/engine/ui/UiDispatch.h"

#include <vector>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/BaseEventData.h"

namespace eng {

namespace {
// The handlers of the events being delivered, the innermost event's last: a handler may
// raise an event of its own, whose handlers stack above. Reused, so that a warm delivery
// allocates nothing.
std::vector<Ref<Component>> g_Pending;

IUiHandler* HandlerOf(Component* c, UiEventKind kind) {
    auto* handler = ComponentCast<IUiHandler>(c);
    if (!handler || !c->IsAlive() || !(handler->HandledKinds() & UiKindBit(kind))) return nullptr;
    auto* script = ComponentCast<ScriptComponent>(c);
    return !script || script->IsActiveAndEnabled() ? handler : nullptr;
}

bool HasHandler(const GameObject& go, UiEventKind kind) {
    for (size_t i = 0; i < go.ComponentCount(); ++i)
        if (HandlerOf(go.ComponentAt(i), kind)) return true;
    return false;
}

// Drops one event's handlers from g_Pending however its delivery ends (a script error
// unwinds through it).
struct PendingScope {
    size_t first = g_Pending.size();
    ~PendingScope() { g_Pending.erase(g_Pending.begin() + static_cast<std::ptrdiff_t>(first), g_Pending.end()); }
};
}  // namespace

bool UiDispatch::OnObject(GameObject* target, UiEventKind kind, BaseEventData& data) {
    if (!target || !target->IsAlive()) return false;
    // Handlers may add or destroy components: take the list first, re-check each.
    PendingScope scope;
    for (size_t i = 0; i < target->ComponentCount(); ++i)
        if (HandlerOf(target->ComponentAt(i), kind)) g_Pending.emplace_back(target->ComponentAt(i));
    const size_t end = g_Pending.size();
    bool ran = false;
    for (size_t i = scope.first; i < end; ++i) {
        Component* c = g_Pending[i].Get();
        IUiHandler* handler = c ? HandlerOf(c, kind) : nullptr;
        if (!handler) continue;
        ran = true;
        Dispatch(c, [&] { handler->HandleUi(kind, data); });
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
