/*
 * Gives scripts a way to show, hide, find, attach and detach entities, handing the real work to
 * the entity component. Methods that need that component resolve it through Component first, so a
 * missing one raises before any argument is looked at. A show draws a fresh negative id from the
 * shared counter, wraps the script's user data in a LuaEntityData and passes both to the
 * component. Later calls name the entity by that id, by its logic object or by its game object.
 * Lookups of the logic object meet in GetGameEntity, which also checks its type.
 */
#include "scripting/EntityExtension.h"

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/Format.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/Log.h"
#include "scripting/Entity.h"
#include "scripting/LuaEntity.h"
#include "scripting/LuaEntityData.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

// The last id handed out. 0 means none yet, and as counting goes down from there, 0 is never a
// real id and can stand for failure.
int32_t EntityExtension::s_SerialId = 0;

void EntityExtension::ResetStatics() { s_SerialId = 0; }

// A component passed in wins over the registry's. The result is a reference, so callers need no
// null check of their own; with neither present this throws GameError.
fw::EntityModule& EntityExtension::Component(fw::EntityModule* given) {
    fw::EntityModule* module = given ? given : GameEntry::Entity();
    if (!module) throw eng::GameError("There is no entity component.");
    return *module;
}

int32_t EntityExtension::GenerateSerialId(fw::EntityModule*) {
    // A function-local static is initialised once, so the reset is registered on the first id
    // request and not again on later ones.
    static const bool resets = eng::StaticsRegistry::Add(&EntityExtension::ResetStatics);
    (void)resets;
    // Tested before the decrement because going below the lowest value would overflow a signed
    // integer, which is undefined. From 0 the calls give -1, -2 and so on down to -2147483648; the
    // call after that logs and returns 0, and the counter stays where it is.
    if (s_SerialId == std::numeric_limits<int32_t>::min()) {
        fw::Log::Error("Entity ids are used up: no id below {0} is left.", s_SerialId);
        return 0;
    }
    return --s_SerialId;
}

void EntityExtension::ShowEntity(std::string_view entityGroup, int32_t typeId, std::string_view assetName,
                                 const luab::LuaRef& userData) {
    // Resolved before an id is drawn, so a call that throws for want of a component uses up no id.
    fw::EntityModule& module = Component();
    int32_t id = GenerateSerialId(&module);
    // 0 means the ids have run out. GenerateSerialId has logged it already, so the show is just
    // dropped.
    if (id == 0) return;
    auto data = std::make_shared<LuaEntityData>(id, typeId, std::string(entityGroup), userData);
    module.ShowEntity<LuaEntity>(id, AssetUtility::GetEntityAsset(assetName), entityGroup,
                                 Constant::AssetPriority::EntityAsset, std::shared_ptr<EntityData>(std::move(data)));
}

void EntityExtension::ShowEntity(std::string_view entityGroup, int32_t typeId, const luab::LuaRef&) {
    fw::Log::Warning("EntityExtension.ShowEntity(group, typeId, userData) shows nothing (group '{0}', type id {1}): "
                     "it needs an asset name.",
                     entityGroup, typeId);
}

void EntityExtension::ShowEntity(fw::EntityModule*, std::type_index, std::string_view entityGroup, EntityData*) {
    fw::Log::Warning("EntityExtension.ShowEntity(component, logicType, group, data) shows nothing (group '{0}').",
                     entityGroup);
}

void EntityExtension::HideEntity(int32_t entityId) {
    fw::EntityModule& module = Component();
    // The check makes hiding an unknown or already hidden id a silent no-op, so scripts may hide
    // the same id twice.
    if (module.HasEntity(entityId)) module.HideEntity(entityId);
}

void EntityExtension::HideEntity(Entity* entity) {
    fw::EntityModule& module = Component();
    if (!entity) {
        fw::Log::Error("Hide entity,但是对应的entity是null");
        return;
    }
    // Goes by id and not by pointer, so an entity the component no longer has is skipped, as in
    // the overload that takes an id.
    if (module.HasEntity(entity->Id())) module.HideEntity(entity->Id());
}

void EntityExtension::HideEntity(eng::GameObject* go) {
    // Called only for its throw: a missing component is reported even when the object is null or
    // carries no Entity.
    Component();
    if (!go) {
        fw::Log::Error("Hide entity,但是对应的gameobject是null");
        return;
    }
    if (Entity* entity = go->GetComponent<Entity>()) HideEntity(entity);
}

void EntityExtension::HideEntity(fw::EntityModule* entityComponent, Entity* entity) {
    fw::EntityModule& module = Component(entityComponent);
    if (!entity) {
        fw::Log::Error("Hide entity,但是对应的entity是null");
        return;
    }
    // Hides by instance, not by id. The qualified name is needed because inside class Entity the
    // plain name Entity means the class itself, which hides the base's member function of that
    // name.
    module.HideEntity(entity->fw::EntityLogic::Entity());
}

bool EntityExtension::HasEntity(int32_t entityId) { return Component().HasEntity(entityId); }

fw::EntityInstance* EntityExtension::GetEntity(int32_t entityId) { return Component().GetEntity(entityId); }

Entity* EntityExtension::GetEntityLogic(int32_t entityId) { return GetGameEntity(nullptr, entityId); }

// Tells two cases apart: an id the component doesn't know gives null, while a known entity whose
// logic is missing or of another type throws. Callers can therefore read null as "not shown".
Entity* EntityExtension::GetGameEntity(fw::EntityModule* entityComponent, int32_t entityId) {
    fw::EntityInstance* instance = Component(entityComponent).GetEntity(entityId);
    if (!instance) return nullptr;
    auto* entity = dynamic_cast<Entity*>(instance->Logic());
    if (!entity)
        throw eng::GameError(base::Format("The logic of entity {0} is not an Entity.", entityId));
    return entity;
}

// An unknown group gives nullopt and a known group without entities gives an empty vector, so a
// caller can tell them apart.
std::optional<std::vector<eng::GameObject*>> EntityExtension::GetGroupAllEntity(std::string_view entityGroup) {
    fw::EntityGroup* group = Component().GetEntityGroup(entityGroup);
    if (!group) return std::nullopt;
    std::vector<eng::GameObject*> objects;
    for (fw::EntityInstance* entity : group->GetAllEntities()) objects.push_back(entity->Handle());
    return objects;
}

void EntityExtension::HideGroupAllEntity(std::string_view entityGroup) {
    fw::EntityModule& module = Component();
    fw::EntityGroup* group = module.GetEntityGroup(entityGroup);
    // Unlike GetGroupAllEntity, which returns nullopt, an unknown group is an error here.
    if (!group) throw eng::GameError("没有找到实体组" + std::string(entityGroup));
    // The list is kept for its capacity; a hide that hides a group meanwhile takes a new one.
    static std::vector<eng::Ref<fw::EntityInstance>> kept;
    // Taking the list out leaves `kept` empty, so a nested call fills its own list and doesn't
    // disturb the one being walked here.
    std::vector<eng::Ref<fw::EntityInstance>> shown = std::exchange(kept, {});
    // The entities are copied out first because hiding changes the group, which must not happen
    // while it is being walked.
    group->ForEachEntity([&](fw::EntityInstance* entity) { shown.emplace_back(entity); });
    // Hiding one entity may hide or destroy others further down the list. Each reference is looked
    // at again just before use, and those that are gone or no longer shown are skipped.
    for (const eng::Ref<fw::EntityInstance>& ref : shown)
        if (fw::EntityInstance* entity = ref.Get(); entity && entity->IsShown()) module.HideEntity(entity);
    // Drops the references but not the storage, so the next call can reuse the capacity without
    // holding on to old entities.
    shown.clear();
    kept = std::move(shown);
}

void EntityExtension::AttachEntity(fw::EntityModule* entityComponent, Entity* entity, int32_t ownerId,
                                   std::string_view parentTransformPath, const luab::LuaRef& userData) {
    fw::EntityModule& module = Component(entityComponent);
    if (!entity) {
        fw::Log::Error("AttachEntity needs an entity to attach.");
        return;
    }
    module.AttachEntity(entity->Id(), ownerId, parentTransformPath, userData.ToAny());
}

void EntityExtension::AttachEntity(Entity* entity, int32_t ownerId, std::string_view parentTransformPath,
                                   const luab::LuaRef& userData) {
    // Null makes the other overload use the registry's component; the check for a null entity is
    // made there too.
    AttachEntity(nullptr, entity, ownerId, parentTransformPath, userData);
}

void EntityExtension::AttachEntity(Entity* entity, int32_t ownerId, eng::Transform* parentTransform,
                                   const luab::LuaRef& userData) {
    fw::EntityModule& module = Component();
    if (!entity) {
        fw::Log::Error("AttachEntity needs an entity to attach.");
        return;
    }
    module.AttachEntity(entity->Id(), ownerId, parentTransform, userData.ToAny());
}

void EntityExtension::AttachEntity(int32_t entityId, int32_t ownerId, eng::Transform* parentTransform,
                                   const luab::LuaRef& userData) {
    Component().AttachEntity(entityId, ownerId, parentTransform, userData.ToAny());
}

void EntityExtension::DetachChildEntities(int32_t parentEntityId) { Component().DetachChildEntities(parentEntityId); }

void EntityExtension::DetachEntity(int32_t childEntityId, const luab::LuaRef& userData) {
    Component().DetachEntity(childEntityId, userData.ToAny());
}

}  // namespace GameMain::Runtime
