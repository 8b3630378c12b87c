/*
 * Answers questions about a group's shown entities. m_Entities may hold nulls, counted by m_Holes,
 * so both readers have to skip them.
 */
#include "platform/framework/EntityGroup.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/framework/EntityInstance.h"

namespace fw {

EntityGroup::EntityGroup(std::string name, int instanceCapacity, float instanceExpireTime, eng::GameObject* root,
                         InstancePool::Recycle onRecycle)
    : m_Name(std::move(name)), m_Root(root), m_Pool(std::move(onRecycle), instanceCapacity, instanceExpireTime) {}

std::vector<EntityInstance*> EntityGroup::GetAllEntities() const {
    std::vector<EntityInstance*> out;
    // Nulls take no place in the result: 10 slots with 3 holes reserve 7.
    out.reserve(m_Entities.size() - m_Holes);
    ForEachEntity([&](EntityInstance* e) { out.push_back(e); });
    return out;
}

bool EntityGroup::HasEntity(int entityId) const {
    // A linear search; the null test must come before Id().
    return std::any_of(m_Entities.begin(), m_Entities.end(), [&](const EntityInstance* e) { return e && e->Id() == entityId; });
}

}  // namespace fw
