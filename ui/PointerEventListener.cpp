/*
 * Turns the pointer events and the enable and disable notices of one object into calls of script
 * handler chains. An event enters at HandleUi, which narrows the record to pointer data and picks
 * the On method for its kind; that method runs its chain with the stored table, the object and the
 * record. HandledKinds and the switch in HandleUi name the same five kinds and have to change
 * together.
 */
#include "ui/PointerEventListener.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace GameMain::Runtime {

// A second call for the same object finds the component already there, so the chains attached
// before stay and run with the new table from then on. Callers have to check for null, which a
// dead object gives as well.
PointerEventListener* PointerEventListener::GetListener(luab::LuaTable table, eng::GameObject* go) {
    if (!go || !go->IsAlive()) return nullptr;
    PointerEventListener* listener = go->GetOrAddComponent<PointerEventListener>();
    listener->m_Table = std::move(table);
    return listener;
}

void PointerEventListener::OnPointerEnter(eng::PointerEventData& d) { onPointerEnter(m_Table, GetGameObject(), &d); }
void PointerEventListener::OnPointerExit(eng::PointerEventData& d) { onPointerExit(m_Table, GetGameObject(), &d); }
void PointerEventListener::OnPointerDown(eng::PointerEventData& d) { onPointerDown(m_Table, GetGameObject(), &d); }
void PointerEventListener::OnPointerUp(eng::PointerEventData& d) { onPointerUp(m_Table, GetGameObject(), &d); }
void PointerEventListener::OnPointerClick(eng::PointerEventData& d) { onPointerClick(m_Table, GetGameObject(), &d); }

uint32_t PointerEventListener::HandledKinds() const {
    using K = eng::UiEventKind;
    return eng::UiKindBit(K::PointerEnter) | eng::UiKindBit(K::PointerExit) | eng::UiKindBit(K::PointerDown) |
           eng::UiKindBit(K::PointerUp) | eng::UiKindBit(K::PointerClick);
}

void PointerEventListener::HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) {
    // The cast gives null for a record that is not pointer data, and such an event is dropped.
    auto* pointer = dynamic_cast<eng::PointerEventData*>(&data);
    if (!pointer) return;
    switch (kind) {
        case eng::UiEventKind::PointerEnter: return OnPointerEnter(*pointer);
        case eng::UiEventKind::PointerExit: return OnPointerExit(*pointer);
        case eng::UiEventKind::PointerDown: return OnPointerDown(*pointer);
        case eng::UiEventKind::PointerUp: return OnPointerUp(*pointer);
        case eng::UiEventKind::PointerClick: return OnPointerClick(*pointer);
        default: return;
    }
}

void PointerEventListener::OnEnable() { onEnable(m_Table, GetGameObject()); }

void PointerEventListener::OnDisable() { onDisable(m_Table, GetGameObject()); }

void PointerEventListener::OnDestroy() { m_Table.Reset(); }

void PointerEventListener::RegisterType() {
    eng::ComponentTypes::Register<PointerEventListener>("PointerEventListener");
}

}  // namespace GameMain::Runtime
