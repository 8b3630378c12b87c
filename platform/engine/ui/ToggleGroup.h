#pragma once
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, exactly one once it
// has started.
class ToggleGroup : public ScriptComponent {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    static void RegisterType();
    // Registers the group's fields on a registered subclass.
    template <typename Builder>
    static Builder& GroupFields(Builder& builder) {
        return builder.Property("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
    }

protected:
    // Settles which toggle is on: subclasses that override it call it.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // toggle was turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    std::vector<Toggle*> Members() const;

    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace eng
