/*
 * Forwards an entity's life to a script table of its own, passing the table itself as the first
 * argument. OnInit makes the table, and OnShow replaces it when the instance comes back under
 * another entity name. OnShow also records the parent and the preload flag, which the next OnHide
 * reads to put the object back and to decide whether the script hears of the hide. While there is
 * no table, CallTable does nothing, but placement and the base calls still run.
 */
#include "scripting/LuaEntityLogic.h"

#include <lua.hpp>

#include "platform/base/Format.h"
#include "platform/base/LogChannel.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/Log.h"
#include "scripting/EntityData.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaEntityUserData.h"
#include "shell/GameEntry.h"
#include "ui/EventManager.h"

namespace GameMain::Runtime {

namespace {

constexpr std::string_view kOnUpdate = "OnUpdate";

// The frame's "OnUpdate" calls, one entity after another, as one method run on the script
// host's state.
class UpdateRun final : public fw::UpdatePass {
public:
    // Host and state are looked up at both ends of the pass, so without an open state neither call
    // is made.
    void Begin() override {
        if (luab::LuaState* state = HostState()) state->BeginMethodRun(kOnUpdate);
    }
    void End() override {
        if (luab::LuaState* state = HostState()) state->EndMethodRun();
    }

private:
    static luab::LuaState* HostState() {
        LuaComponent* lua = GameEntry::Lua();
        return lua ? lua->LuaState() : nullptr;
    }
};

// It holds no data, so all logics can share its address.
UpdateRun updateRun;

}  // namespace

LuaEntityLogic::LuaEntityLogic() { m_UpdatePass = &updateRun; }

template <typename... Args>
void LuaEntityLogic::CallTable(std::string_view name, const Args&... args) const {
    // The table goes in twice: to find the function on, and as the script function's own first
    // argument.
    if (m_EntityTable.IsValid()) LuaComponent::SafeCallOn(m_EntityTable, name, m_EntityTable, args...);
}

std::optional<luab::LuaTable> LuaEntityLogic::TableOf(fw::EntityLogic* logic) {
    auto* other = dynamic_cast<LuaEntityLogic*>(logic);
    if (!other) return std::nullopt;
    // A LuaEntityLogic without a table still gives a filled optional, so the attach calls go out
    // with an empty reference.
    return other->m_EntityTable;
}

void LuaEntityLogic::MakeTable(const luab::LuaRef& userData) {
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) {
        fw::Log::Error("Entity '{0}' finds no script host; it runs without its table.", entityName);
        return;
    }
    // The name fills the pattern: "Hero" requires "Entity.HeroEntity".
    luab::LuaTable table = lua->SafeRequireNew(base::Format(entityPath, entityName));
    // Any other result leaves the member as it was, which after TearDown means empty.
    if (table.Type() != LUA_TTABLE) return;
    m_EntityTable = std::move(table);
    // The member is set first because CallTable reads it, and the variables go in before "OnInit"
    // so that the script can already use them there.
    variables.InjectInto(m_EntityTable, entityName);
    CallTable("OnInit", this, userData);
}

// The script's "OnDestroy" runs while its listeners are still attached, so it can remove them
// itself; what it leaves is detached below. A second call finds no table and sends no second
// "OnDestroy".
void LuaEntityLogic::TearDown() {
    if (m_EntityTable.IsValid()) {
        CallTable("OnDestroy");
        m_EntityTable.Reset();
    }
    m_Listeners.DetachAll();
    EventManager::GetInstance().RemoveFormNameAllEventListener(InstanceId());
}

void LuaEntityLogic::OnInit(const std::any& userData) {
    fw::EntityLogic::OnInit(userData);
    std::shared_ptr<LuaEntityUserData> data = EntityData::From<LuaEntityUserData>(userData);
    // entityName stays empty here, so a later show with a named record sees a different name and
    // makes the table then.
    if (!data) return;  // the show logs it
    entityName = data->EntityName;
    MakeTable(data->UserData);
}

void LuaEntityLogic::OnShow(const std::any& userData) {
    fw::EntityInstance* entity = Entity();
    m_Id = entity ? entity->Id() : 0;
    std::shared_ptr<LuaEntityUserData> data = EntityData::From<LuaEntityUserData>(userData);
    eng::Transform* t = GetTransform();
    // Written before the early return, so a show with invalid data counts as no preload.
    m_PreLoadShow = data && data->IsPreLoad;
    if (!data) {
        fw::Log::Error("Entity {0}: the show's user data is not a LuaEntityUserData; it shows without script work.",
                       m_Id);
        fw::EntityLogic::OnShow(userData);
        NameAfterId(m_Id);
        return;
    }
    // Must be read before SetParent below, since OnHide returns the object to this parent.
    originalParentTrans = eng::Ref<eng::Transform>(t->Parent());
    // If the instance ran "Hero" and is now shown as "Npc", the old table gets its "OnDestroy" and
    // loses its listeners before "Entity.NpcEntity" is required. Under the same name the table
    // keeps its contents and gets no second "OnInit".
    if (data->EntityName != entityName) {
        TearDown();
        entityName = data->EntityName;
        MakeTable(data->UserData);
    }
    // The parent comes first because the local position, rotation and scale are relative to it.
    if (eng::Transform* parent = data->Parent.Get()) t->SetParent(parent, false);
    if (data->Position) t->SetLocalPosition(*data->Position);
    if (data->Rotation) t->SetLocalRotation(*data->Rotation);
    if (data->Scale) t->SetLocalScale(*data->Scale);
    fw::EntityLogic::OnShow(userData);
    if (!data->IsPreLoad) {
        // Listeners are added before "OnShow", so events raised from it already reach the script;
        // OnHide removes them before "OnHide" in the same way.
        CallTable("OnAddListener");
        CallTable("OnShow", data->UserData);
    }
    // Unprotected script code: its error is logged as the dispatcher logs and the show goes on.
    if (!data->OnInitCallBack.Empty()) eng::Dispatch(this, [&] { data->OnInitCallBack(this); });
    // The hide is asked for after the callback, which therefore still sees the entity as shown.
    if (data->IsPreLoad) {
        if (fw::EntityModule* module = GameEntry::Entity(); module && entity)
            module->HideEntity(entity, userData);
    }
    NameAfterId(m_Id);
}

void LuaEntityLogic::OnHide(bool isShutdown, const std::any& userData) {
    // Reading and clearing in one step limits the flag to this one hide.
    if (!std::exchange(m_PreLoadShow, false)) {
        CallTable("OnRemoveListener");
        CallTable("OnHide", luab::LuaRef::FromAny(userData));
    }
    // Being destroyed: nothing to move or hide.
    if (!IsAlive()) return;
    eng::Transform* back = originalParentTrans.Get();
    // A parent destroyed since the show is set but gives null, and the group's root takes its
    // place. An object that had no parent has an unset reference, so it goes back to having none.
    if (!back && originalParentTrans.IsSet()) {
        fw::EntityGroup* group = Entity() ? Entity()->Group() : nullptr;
        eng::GameObject* root = group ? group->Root() : nullptr;
        back = root ? root->GetTransform() : nullptr;
    }
    GetTransform()->SetParent(back, false);
    fw::EntityLogic::OnHide(isShutdown, userData);
}

void LuaEntityLogic::OnAttached(fw::EntityLogic* childEntity, eng::Transform* parentTransform, const std::any& userData) {
    fw::EntityLogic::OnAttached(childEntity, parentTransform, userData);
    // The script gets the other entity's table, not its logic object.
    if (auto child = TableOf(childEntity)) CallTable("OnAttached", *child, parentTransform, luab::LuaRef::FromAny(userData));
}

void LuaEntityLogic::OnDetached(fw::EntityLogic* childEntity, const std::any& userData) {
    fw::EntityLogic::OnDetached(childEntity, userData);
    if (auto child = TableOf(childEntity)) CallTable("OnDetached", *child, luab::LuaRef::FromAny(userData));
}

void LuaEntityLogic::OnAttachTo(fw::EntityLogic* parentEntity, eng::Transform* parentTransform, const std::any& userData) {
    fw::EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
    if (auto parent = TableOf(parentEntity))
        CallTable("OnAttachTo", *parent, parentTransform, luab::LuaRef::FromAny(userData));
}

void LuaEntityLogic::OnDetachFrom(fw::EntityLogic* parentEntity, const std::any& userData) {
    fw::EntityLogic::OnDetachFrom(parentEntity, userData);
    if (auto parent = TableOf(parentEntity)) CallTable("OnDetachFrom", *parent, luab::LuaRef::FromAny(userData));
}

void LuaEntityLogic::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    fw::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    // The flag is tested on each update, so it can be switched while the entity is shown.
    if (EnableUpdate) CallTable(kOnUpdate, elapseSeconds, realElapseSeconds);
}

void LuaEntityLogic::AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    m_Listeners.AddEventListener(event, fn, base::LogLevel::Info);
}

void LuaEntityLogic::RemoveEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    m_Listeners.RemoveEventListener(event, fn);
}

void LuaEntityLogic::AddEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn) {
    EventManager::GetInstance().AddEventListener(InstanceId(), event, go, fn);
}

// The entry is found by instance id, object and event; the function plays no part.
void LuaEntityLogic::RemoveEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction&) {
    EventManager::GetInstance().RemoveEventListener(InstanceId(), go, event);
}

void LuaEntityLogic::OnDestroy() {
    // The script goes first, so its "OnDestroy" runs before the base logic is torn down.
    TearDown();
    fw::EntityLogic::OnDestroy();
}

void LuaEntityLogic::RegisterType() {
    eng::ComponentTypes::Register<LuaEntityLogic>("LuaEntityLogic")
        .Field("variables", &LuaEntityLogic::variables)
        .Field("EnableUpdate", &LuaEntityLogic::EnableUpdate);
}

}  // namespace GameMain::Runtime
