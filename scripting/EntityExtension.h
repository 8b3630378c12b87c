#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/lua/LuaRef.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace fw {
class EntityInstance;
class EntityModule;
}  // namespace fw

namespace GameMain::Runtime {

class Entity;
class EntityData;

// Entity operations for scripts, on the registry's entity component (GameEntry.Entity)
// unless one is passed; without one they raise. Its shows make LuaEntity entities under ids
// it hands out itself: -1, -2, … never reused within a run (the counter starts again when the
// engine goes or restarts, when no entity of the old run is left).
class EntityExtension {
public:
    // The next id; 0 (logged) once the counter has reached the lowest 32-bit value.
    static int32_t GenerateSerialId(fw::EntityModule* entityComponent);
    // Shows a LuaEntity of "Assets/GameMain/Entities/<assetName>.prefab" in the group under a
    // new id, with a LuaEntityData of the user data (a function: the one-shot show callback).
    static void ShowEntity(std::string_view entityGroup, int32_t typeId, std::string_view assetName,
                           const luab::LuaRef& userData);
    // The two forms without an asset name have no effect; they say so.
    static void ShowEntity(std::string_view entityGroup, int32_t typeId, const luab::LuaRef& userData);
    static void ShowEntity(fw::EntityModule* entityComponent, std::type_index logicType, std::string_view entityGroup,
                           EntityData* data);

    // Nothing for an id not shown.
    static void HideEntity(int32_t entityId);
    // A null entity or object is logged; an object without an Entity logic is left alone.
    static void HideEntity(Entity* entity);
    static void HideEntity(eng::GameObject* go);
    static void HideEntity(fw::EntityModule* entityComponent, Entity* entity);

    static bool HasEntity(int32_t entityId);
    static fw::EntityInstance* GetEntity(int32_t entityId);
    // Null for an id not shown; raises for an entity whose logic is not an Entity.
    static Entity* GetEntityLogic(int32_t entityId);
    static Entity* GetGameEntity(fw::EntityModule* entityComponent, int32_t entityId);
    // The objects of the group's entities in show order; nullopt for an unknown group.
    static std::optional<std::vector<eng::GameObject*>> GetGroupAllEntity(std::string_view entityGroup);
    // Raises "没有找到实体组<name>" for an unknown group.
    static void HideGroupAllEntity(std::string_view entityGroup);

    static void AttachEntity(fw::EntityModule* entityComponent, Entity* entity, int32_t ownerId,
                             std::string_view parentTransformPath, const luab::LuaRef& userData);
    static void AttachEntity(Entity* entity, int32_t ownerId, std::string_view parentTransformPath,
                             const luab::LuaRef& userData);
    static void AttachEntity(Entity* entity, int32_t ownerId, eng::Transform* parentTransform,
                             const luab::LuaRef& userData);
    static void AttachEntity(int32_t entityId, int32_t ownerId, eng::Transform* parentTransform,
                             const luab::LuaRef& userData);
    static void DetachChildEntities(int32_t parentEntityId);
    static void DetachEntity(int32_t childEntityId, const luab::LuaRef& userData);

private:
    static fw::EntityModule& Component(fw::EntityModule* given = nullptr);
    static void ResetStatics();
    static int32_t s_SerialId;
};

}  // namespace GameMain::Runtime
