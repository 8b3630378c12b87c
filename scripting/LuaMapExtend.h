#pragma once
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "scripting/LuaEventListeners.h"
#include "scripting/VariableArray.h"

namespace eng {
class GameObject;
}

namespace GameMain::Runtime {

// Binds one script table to a widget: the designer variables are injected into it, and
// control events of the widget are routed to script functions. When the widget is
// destroyed the table gets "OnDestroy" and is released, and only this widget's listeners and
// registrations are undone.
class LuaMapExtend : public eng::ScriptComponent {
public:
    // Binds the table (once: a second call is logged, "已经有luaTable 存在", and the first table
    // stays) and injects the variables into it.
    virtual void SetLuaTable(const luab::LuaTable& table);
    virtual void AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    virtual void RemoveEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    // Through the control-event registry, under this component's instance id.
    virtual void AddEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn);
    virtual void RemoveEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn);

    const LuaEventListeners& Listeners() const { return m_Listeners; }
    static void RegisterType();

    VariableArray variables;
    luab::LuaTable luaItem;

protected:
    // Derived classes that override it call this one.
    void OnDestroy() override;

private:
    LuaEventListeners m_Listeners;
};

}  // namespace GameMain::Runtime
