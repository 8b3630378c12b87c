#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/OrderedMap.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/framework/events/GameEventArgs.h"

namespace GameMain::Runtime {

class LayerToggle;
class TabItem;

// An event-bus tab bar: its LayerToggle children report their changes on the bus, and the
// bar keeps those of its own UIId. On the bus's dispatch it calls the controller table named
// `_ctrl_name` (a global, looked up by name) with "OnShowTab" or "OnHideTab" and the tab's
// name, and shows or hides the page of that tab. The controller's name is the part of
// UIObj's name before "(Clone)" (else the designer's `_ctrl_name`) followed by "Ctrl".
class TabContainer final : public eng::ScriptComponent {
public:
    using ButtonMap = base::OrderedMap<std::string, eng::Ref<LayerToggle>>;

    // Scripts: the bar counts as started and its tab order is fixed.
    void InitTabState();
    // Turns the tab on and the others off; before InitTabState it only records the tab.
    // False when a tab of the order was destroyed.
    bool ShowTab(const std::string& tab);
    // The tab order: the keys of BtnDic until it holds two or more names.
    const std::vector<std::string>& GetBtnKeys();
    // Called by the toggles when they are created; a second one of a name is logged and left out.
    void AddButton(const std::string& name, LayerToggle& toggle);

    // The tab last reported as shown; empty (none) while the bar is disabled.
    const std::string& TabName() const { return m_TabName; }
    const std::string& CtrlName() const { return _ctrl_name; }
    const std::string& FirstTab() const { return firstTab; }
    bool Started() const { return started; }

    int32_t UIId = 0;
    eng::Ref<eng::Transform> UIObj;
    std::vector<eng::Ref<TabItem>> TabItems;
    // Shared with scripts, which see it live.
    std::shared_ptr<ButtonMap> BtnDic = std::make_shared<ButtonMap>();

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTabChange(const void* sender, const fw::GameEventArgs& e);

    base::OrderedMap<std::string, eng::Ref<TabItem>> _itemDic;
    bool started = false;
    std::vector<std::string> dic{std::string()};
    std::string firstTab;
    std::string _ctrl_name;
    std::string m_TabName;
};

}  // namespace GameMain::Runtime
