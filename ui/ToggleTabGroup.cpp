#include "ui/ToggleTabGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"
#include "ui/EventManager.h"

namespace GameMain::Runtime {

void ToggleTabGroup::Awake() {
    eng::ToggleGroup::Awake();
    for (ToggleTab* tab : GetGameObject()->FindAllInChildren<ToggleTab>()) {
        const std::string& name = tab->GetGameObject()->Name();
        if (toggleDic.contains(name)) {
            fw::Log::Error("ToggleTabGroup on '{0}': a second tab named '{1}' is left out.", GetGameObject()->Path(), name);
            continue;
        }
        tab->TabName = name;
        auto listener = tab->onTabChange.Add([this](ToggleTab& t, bool on) { OnSwitchTab(t, on); });
        toggleDic.insert(name, Member{eng::Ref<ToggleTab>(tab), listener});
        tab->SetGroup(eng::Ref<eng::ToggleGroup>(this));
        tab->SetInteractable(m_Interactable);
    }
}

void ToggleTabGroup::OnDestroy() {
    // Only this group's listeners go; others on the tabs stay.
    for (auto& [name, member] : toggleDic)
        if (ToggleTab* tab = member.tab.Get()) tab->onTabChange.Remove(member.listener);
    toggleDic.clear();
}

void ToggleTabGroup::OnSwitchTab(ToggleTab& tab, bool isOn) {
    if (!isOn) return;
    chooseKey = tab.TabName;
    onSwitchTab.Invoke(chooseKey);
}

ToggleTab* ToggleTabGroup::Tab(const std::string& name) const {
    const Member* member = toggleDic.find(name);
    return member ? member->tab.Get() : nullptr;
}

void ToggleTabGroup::SwitchTab(const std::string& name) {
    ToggleTab* tab = Tab(name);
    if (!tab) return;
    if (ToggleTab* current = chooseKey.empty() ? nullptr : Tab(chooseKey)) current->SetIsOn(false);
    chooseKey = name;
    tab->SetIsOn(true);
}

void ToggleTabGroup::SetTabActive(bool isShow, const std::string& name) {
    if (ToggleTab* tab = Tab(name)) tab->GetGameObject()->SetActive(isShow);
}

void ToggleTabGroup::SetInteractable(bool value) {
    for (auto& [name, member] : toggleDic)
        if (ToggleTab* tab = member.tab.Get()) tab->SetInteractable(value);
    m_Interactable = value;
}

void ToggleTabGroup::RegisterType() {
    auto builder = eng::ComponentTypes::Register<ToggleTabGroup>("ToggleTabGroup");
    GroupFields(builder).Field("onSwitchTab", &ToggleTabGroup::onSwitchTab);
    EventManager::AddKind(EventManager::KindOf<ToggleTabGroupEvent, ToggleTabGroup, &ToggleTabGroup::onSwitchTab>(
        "toggle-tab switch", EventManager::Behaviour::Switch));
}

}  // namespace GameMain::Runtime
