#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/framework/EntityLogic.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "scripting/LuaEventListeners.h"
#include "scripting/VariableArray.h"

namespace eng {
class GameObject;
}

namespace GameMain::Runtime {

class LuaEntityUserData;

// The entity logic whose behaviour is a script table of its own: one per instance, made
// from "Entity.{0}Entity" with the show's entity name (require(...).New(), the name passed as
// a value), with the designer variables injected. Every step of the entity's life goes to
// the table (protected calls; a missing function is skipped): "OnInit" once per table,
// "OnAddListener" and "OnShow" at each show, "OnRemoveListener" and "OnHide" at each hide,
// the attach and detach calls with another LuaEntityLogic, "OnUpdate" while EnableUpdate is
// set, and "OnDestroy" before the table goes (a show with another entity name makes a new
// table). A preload show runs only OnInitCallBack and hides the entity at once; its hide
// makes no table call. User data that is not a LuaEntityUserData is logged; the show then
// does no script work and no placement.
//
// Control listeners bound through this logic are its own: teardown detaches only them and
// this logic's entries with the control-event registry.
class LuaEntityLogic final : public fw::EntityLogic {
public:
    static constexpr std::string_view entityPath = "Entity.{0}Entity";

    LuaEntityLogic();

    int Id() const { return m_Id; }
    const luab::LuaTable& EntityTable() const { return m_EntityTable; }
    const std::string& EntityName() const { return entityName; }
    const LuaEventListeners& Listeners() const { return m_Listeners; }

    void AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    void RemoveEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    // Through the control-event registry, under this logic's instance id.
    void AddEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn);
    void RemoveEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn);

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnAttached(fw::EntityLogic* childEntity, eng::Transform* parentTransform, const std::any& userData) override;
    void OnDetached(fw::EntityLogic* childEntity, const std::any& userData) override;
    void OnAttachTo(fw::EntityLogic* parentEntity, eng::Transform* parentTransform, const std::any& userData) override;
    void OnDetachFrom(fw::EntityLogic* parentEntity, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    static void RegisterType();

    VariableArray variables;
    bool EnableUpdate = false;

protected:
    void OnDestroy() override;

private:
    void MakeTable(const luab::LuaRef& userData);
    void TearDown();
    template <typename... Args>
    void CallTable(std::string_view name, const Args&... args) const;
    // The table of another logic when it is a LuaEntityLogic (which may be empty); nullopt
    // when it is not one.
    static std::optional<luab::LuaTable> TableOf(fw::EntityLogic* logic);

    int m_Id = 0;
    luab::LuaTable m_EntityTable;
    std::string entityName;
    eng::Ref<eng::Transform> originalParentTrans;
    // Whether the current show was a preload: it decides what its hide does.
    bool m_PreLoadShow = false;
    LuaEventListeners m_Listeners;
};

}  // namespace GameMain::Runtime
