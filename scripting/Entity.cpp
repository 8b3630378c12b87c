/*
 * Places an entity's object from the record passed with each show; OnInit caches the animation,
 * and OnShow reads the record, then names and moves the object.
 */
#include "scripting/Entity.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

int Entity::Id() const {
    fw::EntityInstance* entity = fw::EntityLogic::Entity();
    return entity ? entity->Id() : 0;
}

void Entity::OnInit(const std::any& userData) {
    fw::EntityLogic::OnInit(userData);
    m_CachedAnimation = eng::Ref<eng::LegacyAnimation>(GetComponent<eng::LegacyAnimation>());
}

void Entity::OnShow(const std::any& userData) {
    fw::EntityLogic::OnShow(userData);
    // Replaced on each show, even by null, so a show without a record does not keep the previous
    // one.
    m_EntityData = EntityData::From<EntityData>(userData);
    if (!m_EntityData) {
        fw::Log::Error("Entity data is invalid.");
        return;
    }
    NameAfterId(Id());
    eng::Transform* t = GetTransform();
    t->SetLocalPosition(m_EntityData->Position());
    t->SetLocalRotation(m_EntityData->Rotation());
    t->SetLocalScale(base::Vector3::One());
}

}  // namespace GameMain::Runtime
