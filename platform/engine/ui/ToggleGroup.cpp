/*
 * Keeps a list of registered toggles and settles which of them is on. A toggle that turns on calls
 * NotifyToggleOn, which switches the others off through Toggle::Set, and that in turn asks the
 * group through AnyTogglesOn and AllowSwitchOff whether switching off may stand.
 */
#include "platform/engine/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Toggle.h"

namespace eng {

std::vector<Toggle*> ToggleGroup::Members() const {
    // A copy, so handlers that register or unregister toggles during a loop do not disturb it.
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_Toggles)
        if (t) out.push_back(t.Get());
    return out;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), Ref<Toggle>(&toggle)) == m_Toggles.end())
        m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also sweeps out null references left in the list.
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& t) { return t.IsNull() || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members())
        if (t->IsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : Members())
        if (t != &toggle) t->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = m_AllowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on.
    m_AllowSwitchOff = true;
    for (Toggle* t : Members()) t->Set(false, notify);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::Start() {
    std::vector<Toggle*> on = ActiveToggles();
    std::vector<Toggle*> members = Members();
    // The earliest registered toggle is turned on, raising its onValueChanged.
    if (!m_AllowSwitchOff && on.empty() && !members.empty()) members.front()->SetIsOn(true);
    // More than one on (set up that way): the first stays on.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::RegisterType() {
    auto builder = ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    GroupFields(builder);
}

}  // namespace eng
