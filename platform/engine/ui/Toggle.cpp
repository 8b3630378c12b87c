/*
 * A change is stored first, then checked against the group, and raised only if it survived.
 * Membership follows enabling: OnEnable registers with the group, OnDisable leaves it, and
 * SetGroup moves the toggle between groups.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    bool before = m_IsOn;
    // Stored before the group is asked: when this toggle turns on, the others see it on in
    // AnyTogglesOn and so may go off.
    m_IsOn = on;
    ToggleGroup* group = m_Group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the last one on is undone here, leaving m_IsOn equal to before, so no
        // event follows.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            m_IsOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    if (notify && m_IsOn != before) onValueChanged.Invoke(m_IsOn);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (group == m_Group) return;
    if (ToggleGroup* old = m_Group.Get()) old->Unregister(*this);
    m_Group = group;
    ToggleGroup* fresh = m_Group.Get();
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (!fresh || !IsActiveAndEnabled()) return;
    fresh->Register(*this);
    if (m_IsOn && fresh->IsActiveAndEnabled()) fresh->NotifyToggleOn(*this, true);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = m_Group.Get()) group->Register(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_Group.Get()) group->Unregister(*this);
}

uint32_t Toggle::HandledKinds() const { return UiKindBit(UiEventKind::PointerClick) | UiKindBit(UiEventKind::Submit); }

void Toggle::HandleUi(UiEventKind, BaseEventData&) {
    if (CanAct()) SetIsOn(!m_IsOn);
}

void Toggle::RegisterType() {
    auto builder = ComponentTypes::Register<Toggle>("Toggle");
    ToggleFields(builder);
}

}  // namespace eng
