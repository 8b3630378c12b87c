#pragma once
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/InstancePool.h"

namespace eng {
class GameObject;
}

namespace fw {

class EntityInstance;

// One group of the entities module: its object under the module's, where its instances
// live, its pool of spares (each waits there inactive) and its shown entities in show order.
class EntityGroup {
public:
    EntityGroup(std::string name, int instanceCapacity, float instanceExpireTime, eng::GameObject* root,
                InstancePool::Recycle onRecycle);
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int InstanceCapacity() const { return m_Pool.Capacity(); }
    double InstanceExpireTime() const { return m_Pool.ExpireSeconds(); }
    // Null once the module's object is gone.
    eng::GameObject* Root() const { return m_Root.Get(); }
    InstancePool& Pool() { return m_Pool; }
    const InstancePool& Pool() const { return m_Pool; }
    // The shown entities of the group, in show order.
    std::vector<EntityInstance*> GetAllEntities() const;
    template <typename Visit>
    void ForEachEntity(Visit visit) const {
        for (EntityInstance* e : m_Entities)
            if (e) visit(e);
    }
    int EntityCount() const { return static_cast<int>(m_Entities.size() - m_Holes); }
    bool HasEntity(int entityId) const;

private:
    friend class EntityModule;
    std::string m_Name;
    eng::Ref<eng::GameObject> m_Root;
    InstancePool m_Pool;
    // Show order; a hidden entity leaves a null until the next compaction.
    std::vector<EntityInstance*> m_Entities;
    size_t m_Holes = 0;
};

}  // namespace fw
