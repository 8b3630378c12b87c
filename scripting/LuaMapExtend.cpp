/*
 * Joins a widget to its script table. SetLuaTable fills the table once, control events then reach
 * scripts either through this component's own listeners or through the shared event registry, and
 * OnDestroy ends both routes.
 */
#include "scripting/LuaMapExtend.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"
#include "scripting/LuaComponent.h"
#include "ui/EventManager.h"

namespace GameMain::Runtime {

void LuaMapExtend::SetLuaTable(const luab::LuaTable& table) {
    if (luaItem.IsValid()) {
        fw::Log::Error("已经有luaTable 存在");
        return;
    }
    luaItem = table;
    if (luaItem.IsValid()) variables.InjectInto(luaItem, GetGameObject()->Path());
}

void LuaMapExtend::AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    m_Listeners.AddEventListener(event, fn);
}

void LuaMapExtend::RemoveEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    m_Listeners.RemoveEventListener(event, fn);
}

void LuaMapExtend::AddEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn) {
    EventManager::GetInstance().AddEventListener(InstanceId(), event, go, fn);
}

// The function is not looked at: the registration is found by this component's id, the object and
// the event.
void LuaMapExtend::RemoveEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction&) {
    EventManager::GetInstance().RemoveEventListener(InstanceId(), go, event);
}

// The script's "OnDestroy" runs first, while the table is still held and the listeners are still
// attached; releasing the table earlier would leave nothing to call.
void LuaMapExtend::OnDestroy() {
    if (luaItem.IsValid()) {
        LuaComponent::SafeCallOn(luaItem, "OnDestroy", luaItem);
        luaItem.Reset();
    }
    m_Listeners.DetachAll();
    EventManager::GetInstance().RemoveFormNameAllEventListener(InstanceId());
}

void LuaMapExtend::RegisterType() {
    eng::ComponentTypes::Register<LuaMapExtend>("LuaMapExtend").Field("variables", &LuaMapExtend::variables);
}

}  // namespace GameMain::Runtime
