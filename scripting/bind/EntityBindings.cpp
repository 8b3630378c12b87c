/*
 * Connects the entity system to Lua: static helper functions, the entity and logic classes, the
 * data records passed when an entity is shown, and the framework's entity module. Scripts start
 * from EntityExtension or from EntityModule, and both routes turn a Lua class table into a native
 * type and Lua user data into native arguments before calling on. Calls with several forms are
 * written as lambdas, one for each argument list.
 */
#include "scripting/bind/EntityBindings.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/ModuleComponent.h"
#include "platform/lua/ClassToken.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Registrar.h"
#include "scripting/Entity.h"
#include "scripting/EntityData.h"
#include "scripting/EntityExtension.h"
#include "scripting/LuaEntity.h"
#include "scripting/LuaEntityData.h"
#include "scripting/LuaEntityLogic.h"
#include "scripting/LuaEntityUserData.h"
#include "scripting/VariableArray.h"
#include "scripting/bind/FormBindings.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;
using E = EntityExtension;
using InitCallBack = luab::Delegate<LuaEntityLogic*>;

namespace {

// An omitted argument becomes an empty std::any, so the module's methods get one parameter type
// whether or not the script passed anything.
std::any UserData(const std::optional<LuaRef>& userData) { return userData ? userData->ToAny() : std::any(); }

// A type_index has no empty state, so a token without a class is expressed as the type void;
// otherwise the class's native type is used.
std::type_index TypeOf(const luab::ClassToken& logicType) {
    return logicType.cls ? logicType.cls->type : std::type_index(typeid(void));
}

}  // namespace

// Has the signature of OnInitCallBack in LuaEntityUserData, so scripts can build the delegate that
// property takes.
void BindStdDelegates(Registrar& r) { r.DelegateConstructor<InitCallBack>("Action_GameMain_Runtime_LuaEntityLogic"); }

// The short forms leave the choice of module to EntityExtension; the forms with an EntityModule
// name it. In the ShowEntity form with EntityData, the shared pointer parameter holds the record
// during the call while the helper gets the plain pointer.
void BindEntityExtension(Registrar& r) {
    r.BeginStaticLibrary("EntityExtension");
    r.Function("GetGameEntity", &E::GetGameEntity);
    // An entity can be named by its id, its logic or its game object; each lambda picks one native
    // overload.
    r.Function("HideEntity", [](int32_t entityId) { E::HideEntity(entityId); },
               [](Entity* entity) { E::HideEntity(entity); }, [](eng::GameObject* go) { E::HideEntity(go); },
               [](fw::EntityModule* module, Entity* entity) { E::HideEntity(module, entity); });
    // The owner is an id in all four forms. What varies is the child, given as entity or id, and
    // the attachment point, given as a path below the owner or as a transform.
    r.Function("AttachEntity",
               [](fw::EntityModule* module, Entity* entity, int32_t ownerId, std::string_view path, LuaRef userData) {
                   E::AttachEntity(module, entity, ownerId, path, userData);
               },
               [](Entity* entity, int32_t ownerId, std::string_view path, LuaRef userData) {
                   E::AttachEntity(entity, ownerId, path, userData);
               },
               [](Entity* entity, int32_t ownerId, eng::Transform* parent, LuaRef userData) {
                   E::AttachEntity(entity, ownerId, parent, userData);
               },
               [](int32_t entityId, int32_t ownerId, eng::Transform* parent, LuaRef userData) {
                   E::AttachEntity(entityId, ownerId, parent, userData);
               });
    r.Function("GenerateSerialId", &E::GenerateSerialId);
    // The function form first, so that a callback never reads as plain user data.
    r.Function("ShowEntity",
               [](std::string_view group, int32_t typeId, std::string_view assetName, luab::LuaFunction callback) {
                   // The callback goes to its own native overload and is not wrapped as user data.
                   E::ShowEntity(group, typeId, assetName, callback);
               },
               [](std::string_view group, int32_t typeId, std::string_view assetName, LuaRef userData) {
                   // With four arguments the third is the asset name; the three-argument form that
                   // follows has none, so ("Npc", 3, data) treats data as the user data.
                   E::ShowEntity(group, typeId, assetName, userData);
               },
               [](std::string_view group, int32_t typeId, LuaRef userData) { E::ShowEntity(group, typeId, userData); },
               [](fw::EntityModule* module, luab::ClassToken logicType, std::string_view group,
                  std::shared_ptr<EntityData> data) { E::ShowEntity(module, TypeOf(logicType), group, data.get()); });
    // Bound by plain address, which works only while the native name has a single overload; a
    // second one would call for lambdas as above.
    r.Function("HasEntity", &E::HasEntity);
    r.Function("GetEntity", &E::GetEntity);
    r.Function("GetEntityLogic", &E::GetEntityLogic);
    r.Function("GetGroupAllEntity", &E::GetGroupAllEntity);
    r.Function("HideGroupAllEntity", &E::HideGroupAllEntity);
    r.Function("DetachChildEntities", &E::DetachChildEntities);
    r.Function("DetachEntity", &E::DetachEntity);
    r.EndStaticLibrary();
}

// Id and CachedAnimation are read-only. The base, EntityLogic, is registered in
// BindFrameworkEntities, whose place further down says nothing about the order of the calls.
void BindEntity(Registrar& r) {
    r.BeginClass<Entity, fw::EntityLogic>("Entity")
        .Property("Id", &Entity::Id)
        .Property("CachedAnimation", &Entity::CachedAnimation)
        .EndClass();
}

// Adds no members, but gives the type its own class table, so scripts can tell it from a plain
// Entity.
void BindLuaEntity(Registrar& r) { r.BeginClass<LuaEntity, Entity>("LuaEntity").EndClass(); }

// Position and rotation may be changed after creation, the two ids may not. Without a constructor
// here, scripts create the derived LuaEntityData.
void BindEntityData(Registrar& r) {
    r.BeginClass<EntityData>("EntityData")
        .Property("Position", &EntityData::Position, &EntityData::SetPosition)
        .Property("Rotation", &EntityData::Rotation, &EntityData::SetRotation)
        .Property("Id", &EntityData::Id)
        .Property("TypeId", &EntityData::TypeId)
        .EndClass();
}

// All four constructor arguments are part of one signature. The group name and user data have
// getters only, so they stay as constructed.
void BindLuaEntityData(Registrar& r) {
    r.BeginClass<LuaEntityData, EntityData>("LuaEntityData")
        .Constructor<int32_t, int32_t, std::string, LuaRef>()
        .Property("GroupName", [](LuaEntityData& d) { return d.GroupName(); })
        .Property("UserData", [](LuaEntityData& d) { return d.UserData(); })
        .EndClass();
}

void BindLuaEntityUserData(Registrar& r) {
    using U = LuaEntityUserData;
    // The two constructors differ in whether user data is given. An unset OnInitCallBack reads as
    // nullopt and not as an empty delegate, so a script can test it before calling. Parent is kept
    // as an eng::Ref, and its getter asks that reference anew on each read.
    r.BeginClass<U>("LuaEntityUserData")
        .Constructor<std::string>()
        .Constructor<std::string, LuaRef>()
        .Property("OnInitCallBack",
                  [](U& u) { return u.OnInitCallBack.Empty() ? std::nullopt : std::optional(u.OnInitCallBack); },
                  [](U& u, InitCallBack callback) { u.OnInitCallBack = std::move(callback); })
        .Property("Parent", [](U& u) { return u.Parent.Get(); },
                  [](U& u, eng::Transform* parent) { u.Parent = eng::Ref<eng::Transform>(parent); })
        .Field("Position", &U::Position)
        .Field("Rotation", &U::Rotation)
        .Field("Scale", &U::Scale)
        .Field("IsPreLoad", &U::IsPreLoad)
        .Property("EntityName", [](U& u) { return u.EntityName; })
        .Property("UserData", [](U& u) { return u.UserData; })
        .EndClass();
}

void BindLuaEntityLogic(Registrar& r) {
    // variables passes through CopyOf when read and Assign when written, instead of being bound as
    // a field. entityPath is static, so its getter ignores the instance and builds a string from
    // the shared value.
    r.BeginClass<LuaEntityLogic, fw::EntityLogic>("LuaEntityLogic")
        .Method("AddEventListener", &LuaEntityLogic::AddEventListener)
        .Method("RemoveEventListener", &LuaEntityLogic::RemoveEventListener)
        .Method("AddEventListenerNew", &LuaEntityLogic::AddEventListenerNew)
        .Method("RemoveEventListenerNew", &LuaEntityLogic::RemoveEventListenerNew)
        .Property("variables", [](LuaEntityLogic& l) { return CopyOf(l.variables); },
                  [](LuaEntityLogic& l, std::shared_ptr<VariableArray> v) { Assign(l.variables, v); })
        .Field("EnableUpdate", &LuaEntityLogic::EnableUpdate)
        .Property("entityPath", [](LuaEntityLogic&) { return std::string(LuaEntityLogic::entityPath); })
        .Property("Id", &LuaEntityLogic::Id)
        .Property("EntityTable", [](LuaEntityLogic& l) { return l.EntityTable(); })
        .EndClass();
}

void BindFrameworkEntities(Registrar& r) {
    // Entity leads from the logic to its instance, and Logic on EntityInstance leads back. Visible
    // can be written, Available only read.
    r.BeginClass<fw::EntityLogic, eng::ScriptComponent>("EntityLogic")
        .Property("Entity", &fw::EntityLogic::Entity)
        .Property("Available", &fw::EntityLogic::Available)
        .Property("Visible", &fw::EntityLogic::Visible, &fw::EntityLogic::SetVisible)
        .EndClass();
    // Every property is a getter, so scripts inspect an instance here and change it through the
    // module.
    r.BeginClass<fw::EntityInstance, eng::ScriptComponent>("EntityInstance")
        .Property("Id", &fw::EntityInstance::Id)
        .Property("Logic", &fw::EntityInstance::Logic)
        .Property("EntityAssetName", [](fw::EntityInstance& e) { return e.AssetName(); })
        .Property("Handle", &fw::EntityInstance::Handle)
        .EndClass();
    using M = fw::EntityModule;
    // HideEntity takes an id or an instance, and AttachEntity a path or a transform; the optional
    // user data closes each argument list that has it.
    r.BeginClass<M, fw::ModuleComponent>("EntityModule")
        .Method("ShowEntity",
                [](M& m, int32_t id, luab::ClassToken logicType, std::string path, std::string group,
                   std::optional<int> priority, std::optional<LuaRef> userData) {
                    // A missing priority counts as 0. ShowEntity(7, cls, path, group) thus passes
                    // priority 0 and an empty std::any.
                    m.ShowEntity(id, TypeOf(logicType), std::move(path), group, priority.value_or(0), UserData(userData));
                })
        .Method("HideEntity", [](M& m, int32_t id, std::optional<LuaRef> userData) { m.HideEntity(id, UserData(userData)); },
                [](M& m, fw::EntityInstance* entity, std::optional<LuaRef> userData) {
                    m.HideEntity(entity, UserData(userData));
                })
        .Method("HasEntity", &M::HasEntity)
        .Method("GetEntity", &M::GetEntity)
        .Method("AttachEntity",
                [](M& m, int32_t child, int32_t parent, std::string path, std::optional<LuaRef> userData) {
                    // The view points into the lambda's own string, which lives until the call
                    // returns.
                    m.AttachEntity(child, parent, std::string_view(path), UserData(userData));
                },
                [](M& m, int32_t child, int32_t parent, eng::Transform* parentTransform, std::optional<LuaRef> userData) {
                    m.AttachEntity(child, parent, parentTransform, UserData(userData));
                })
        .Method("DetachEntity", [](M& m, int32_t child, std::optional<LuaRef> userData) {
            // Only the child is named, as its id; the parent is not an argument.
            m.DetachEntity(child, UserData(userData));
        })
        .EndClass();
}

}  // namespace GameMain::Runtime
