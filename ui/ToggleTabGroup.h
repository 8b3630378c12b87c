#pragma once
#include <string>
#include <vector>

#include "platform/base/OrderedMap.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/events/ControlEvent.h"
#include "ui/ToggleTab.h"

namespace GameMain::Runtime {

// A toggle group that keeps its ToggleTab descendants (active when it is created, in
// hierarchy order) by their object names and raises onSwitchTab with the name of each tab
// switched on. Scripts switch tabs by name and bind onSwitchTab directly or through the
// control-event registry (the "toggle-tab switch" kind, added when the type is registered).
class ToggleTabGroup final : public eng::ToggleGroup {
public:
    // The tab switched on: its name.
    class ToggleTabGroupEvent final : public eng::ControlEvent<std::string> {
    public:
        using ControlEvent::ControlEvent;
    };

    // Unknown names do nothing. Follows the engine group's rule: the current tab, switched
    // again, is refused the "off" unless switching off is allowed.
    void SwitchTab(const std::string& name);
    void SetTabActive(bool isShow, const std::string& name);
    bool Interactable() const { return m_Interactable; }
    // Every tab of the group takes it.
    void SetInteractable(bool value);
    const std::string& ChooseKey() const { return chooseKey; }
    bool IsChoose() const { return !chooseKey.empty(); }
    int TabCount() const { return static_cast<int>(toggleDic.size()); }
    ToggleTab* Tab(const std::string& name) const;

    ToggleTabGroupEvent onSwitchTab{this};

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Member {
        eng::Ref<ToggleTab> tab;
        eng::Listeners<ToggleTab&, bool>::Id listener = 0;
    };
    void OnSwitchTab(ToggleTab& tab, bool isOn);

    base::OrderedMap<std::string, Member> toggleDic;
    std::string chooseKey;
    bool m_Interactable = true;
};

}  // namespace GameMain::Runtime
