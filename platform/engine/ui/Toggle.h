#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/BoolChangedEvent.h"

namespace eng {

class ToggleGroup;

// An on/off switch, flipped by a click. onValueChanged is raised only when the state
// really changes (a group that refuses to switch its last toggle off raises nothing).
class Toggle : public Control, public IUiHandler {
public:
    BoolChangedEvent onValueChanged{this};

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Ref<ToggleGroup> Group() const { return m_Group; }
    // Joins the group (leaving the old one); a toggle that is on turns the others off.
    void SetGroup(Ref<ToggleGroup> group);

    uint32_t HandledKinds() const override;
    void HandleUi(UiEventKind kind, BaseEventData& data) override;

    static void RegisterType();
    // Registers the toggle's fields on a registered subclass.
    template <typename Builder>
    static Builder& ToggleFields(Builder& builder) {
        return ControlFields(builder)
            .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
            .Property("group", &Toggle::Group, &Toggle::SetGroup)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

protected:
    // Group membership follows them: subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool m_IsOn = true;
    Ref<ToggleGroup> m_Group;
};

}  // namespace eng
