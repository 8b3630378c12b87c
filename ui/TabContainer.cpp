/*
 * Connects tab toggles, a script controller and the tab pages through the event bus. ShowTab
 * changes the toggles; the resulting bus events come back to OnTabChange, which informs the
 * controller first and the page second. Buttons register themselves in BtnDic, while pages are
 * indexed once in Awake. The bar listens only while it is enabled.
 */
#include "ui/TabContainer.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/lua/ScriptError.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"
#include "ui/LayerToggle.h"
#include "ui/TabItem.h"
#include "ui/ToggleGroupEventArgs.h"

namespace GameMain::Runtime {

// A form named "Shop(Clone)" gives "ShopCtrl". A name without the marker leaves the configured
// name in place, and that one gets the suffix as well.
void TabContainer::Awake() {
    constexpr std::string_view kClone = "(Clone)";
    if (eng::Transform* form = UIObj.Get()) {
        const std::string& name = form->GetGameObject()->Name();
        if (size_t at = name.find(kClone); at != std::string::npos) _ctrl_name = name.substr(0, at);
    } else {
        fw::Log::Warning("TabContainer on '{0}': no UIObj is set; the controller is '{1}Ctrl'.",
                         GetGameObject()->Path(), _ctrl_name);
    }
    _ctrl_name += "Ctrl";
    for (const eng::Ref<TabItem>& ref : TabItems) {
        // Empty entries of the designer's list are passed over; of two pages with the same name
        // the first is kept.
        TabItem* item = ref.Get();
        if (!item) continue;
        if (_itemDic.contains(item->MyTabName)) {
            fw::Log::Error("TabContainer on '{0}': a second page for the tab '{1}' is left out.",
                           GetGameObject()->Path(), item->MyTabName);
            continue;
        }
        _itemDic.insert(item->MyTabName, ref);
    }
}

void TabContainer::AddButton(const std::string& name, LayerToggle& toggle) {
    if (BtnDic->contains(name)) {
        fw::Log::Error("TabContainer on '{0}': a second tab named '{1}' is left out.", GetGameObject()->Path(), name);
        return;
    }
    BtnDic->insert(name, eng::Ref<LayerToggle>(&toggle));
}

void TabContainer::OnEnable() {
    if (fw::EventModule* bus = fw::Modules::Get<fw::EventModule>())
        bus->Subscribe(ToggleGroupEventArgs::EventId, fw::EventHandler::Of<&TabContainer::OnTabChange>(this));
}

void TabContainer::OnDisable() {
    m_TabName.clear();
    if (fw::EventModule* bus = fw::Modules::Get<fw::EventModule>())
        bus->Unsubscribe(ToggleGroupEventArgs::EventId, fw::EventHandler::Of<&TabContainer::OnTabChange>(this));
}

void TabContainer::OnTabChange(const void*, const fw::GameEventArgs& e) {
    // The id check is what makes the cast below valid.
    if (e.Id() != ToggleGroupEventArgs::EventId) return;
    const auto& args = static_cast<const ToggleGroupEventArgs&>(e);
    if (args.UIId != UIId) return;
    // A tab going off leaves m_TabName as it is, so the name changes only when a tab goes on or
    // the bar is disabled.
    const char* function = "OnHideTab";
    if (args.IsOn) {
        m_TabName = args.MyName;
        function = "OnShowTab";
    }
    // The controller's error stays here, so the bus goes on with its other events.
    if (LuaComponent* lua = GameEntry::Lua()) {
        try {
            lua->CallMethod(_ctrl_name, function, args.MyName);
        } catch (const luab::ScriptError& error) {
            LuaComponent::LogException(error.what(), error.Traceback());
        }
    }
    // The page follows its tab even when the controller call failed, because the error was caught
    // above.
    if (TabItems.empty()) return;
    if (const eng::Ref<TabItem>* page = _itemDic.find(args.MyName))
        if (TabItem* item = page->Get()) item->OnTabSwitch(args.IsOn);
}

// A tab recorded by an earlier ShowTab is not opened here; it can be read through FirstTab().
void TabContainer::InitTabState() {
    started = true;
    GetBtnKeys();
}

const std::vector<std::string>& TabContainer::GetBtnKeys() {
    // The list starts with one empty name, so the first call fills it. With tabs A and B it
    // becomes {A, B} and stays so: a tab C added later is in BtnDic but not in this order, and
    // ShowTab does not touch it.
    if (dic.size() <= 1) {
        dic.clear();
        for (const auto& [name, toggle] : *BtnDic) dic.push_back(name);
    }
    return dic;
}

bool TabContainer::ShowTab(const std::string& tab) {
    if (!started) {
        firstTab = tab;
        return true;
    }
    for (const std::string& name : dic) {
        const eng::Ref<LayerToggle>* entry = BtnDic->find(name);
        // Scripts share BtnDic, so a name of the order may no longer be in it; such a name is
        // skipped.
        if (!entry) continue;
        LayerToggle* toggle = entry->Get();
        if (!toggle) return false;
        // For a tab that is already on, the change handler is run directly, so that choosing it
        // again still has an effect. A name outside the order matches nothing and every tab in the
        // order is turned off.
        if (name != tab)
            toggle->SetIsOn(false);
        else if (toggle->IsOn())
            toggle->onValueChange(true);
        else
            toggle->SetIsOn(true);
    }
    return true;
}

void TabContainer::RegisterType() {
    // The registered _ctrl_name is the name before Awake adds its suffix.
    eng::ComponentTypes::Register<TabContainer>("TabContainer")
        .Field("UIId", &TabContainer::UIId)
        .Field("UIObj", &TabContainer::UIObj)
        .Field("TabItems", &TabContainer::TabItems)
        .Field("_ctrl_name", &TabContainer::_ctrl_name);
}

}  // namespace GameMain::Runtime
