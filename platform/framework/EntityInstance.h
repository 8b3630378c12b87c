#pragma once
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ScriptComponent.h"

namespace fw {

class EntityGroup;
class EntityLogic;
class EntityModule;

// The entities module's record of one instance, on the instance's root object: the id it is
// shown under, its group, template and logic, and the entities attached to it. The object
// itself is the entity's handle. An instance destroyed while shown is hidden as at shutdown
// and forgotten by its module.
class EntityInstance final : public eng::ScriptComponent {
public:
    // The id of its current (or last) show.
    int Id() const { return m_Id; }
    EntityLogic* Logic() const { return m_Logic; }
    // Null once the module is gone.
    EntityGroup* Group() const { return m_Group; }
    const std::string& AssetName() const { return m_AssetName; }
    eng::GameObject* Handle() const { return GetGameObject(); }
    // Shown through a module, and not hidden since.
    bool IsShown() const { return m_Module != nullptr; }
    EntityInstance* Parent() const { return m_Parent; }
    const std::vector<EntityInstance*>& Children() const { return m_Children; }

protected:
    void OnDestroy() override;

private:
    friend class EntityModule;
    friend class EntityLogic;
    int m_Id = 0;
    EntityLogic* m_Logic = nullptr;
    EntityGroup* m_Group = nullptr;
    std::string m_AssetName;
    std::string m_PoolKey;
    // These pointers are cleared by the other side's OnDestroy, before it is freed.
    EntityModule* m_Module = nullptr;
    EntityInstance* m_Parent = nullptr;
    std::vector<EntityInstance*> m_Children;
    // Its places in the module's and the group's lists of shown entities.
    size_t m_ShownSlot = 0;
    size_t m_GroupSlot = 0;
    // Between OnInit/OnShow of its completion: a hide asked for then waits until OnShow returns.
    bool m_Completing = false;
    bool m_Hiding = false;
    std::optional<std::any> m_PendingHide;
};

}  // namespace fw
