#pragma once
#include <any>

#include "platform/engine/ScriptComponent.h"

namespace eng {
class Transform;
}

namespace fw {

class EntityInstance;

// Work that the OnUpdates of several logics share within a frame (a script host pushes what
// its calls have in common once): the module begins it before the first of a row of logics
// that name it and ends it after the last of them.
class UpdatePass {
public:
    virtual void Begin() = 0;
    virtual void End() = 0;

protected:
    ~UpdatePass() = default;
};

// Base of an entity's behaviour: the component the entities module adds to an instance's
// root for the logic type of its first show. The module calls it at each step of the
// entity's life; a subclass that overrides a step calls this one first. The base steps show
// and hide the object, put it under the given transform when it is attached (its local
// values kept) and back under its group's object when it is detached.
class EntityLogic : public eng::ScriptComponent {
public:
    // The module's record of the entity this logic drives; null before its first show.
    EntityInstance* Entity() const { return m_Entity; }
    // Between OnShow and OnHide.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    // Shows or hides a shown entity (InternalSetVisible); one not shown is refused with a
    // warning.
    void SetVisible(bool visible);

    // Once per instance, before its first show.
    virtual void OnInit(const std::any& userData);
    // After each hide, when the instance goes back to the pool.
    virtual void OnRecycle() {}
    virtual void OnShow(const std::any& userData);
    // isShutdown: the entity goes because its module or its object does.
    virtual void OnHide(bool isShutdown, const std::any& userData);
    // An entity was attached to this one, under parentTransform.
    virtual void OnAttached(EntityLogic* /*childEntity*/, eng::Transform* /*parentTransform*/,
                            const std::any& /*userData*/) {}
    virtual void OnDetached(EntityLogic* /*childEntity*/, const std::any& /*userData*/) {}
    // This entity was attached to another, under parentTransform.
    virtual void OnAttachTo(EntityLogic* parentEntity, eng::Transform* parentTransform, const std::any& userData);
    virtual void OnDetachFrom(EntityLogic* parentEntity, const std::any& userData);
    // Each frame while it is shown, in the Queue stage.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void InternalSetVisible(bool visible);

protected:
    // Names the object "[Entity {id}]", as every show does.
    void NameAfterId(int entityId);
    void OnDestroy() override;

    // The pass this logic's OnUpdate runs in, if any; set by the subclass.
    UpdatePass* m_UpdatePass = nullptr;

private:
    friend class EntityInstance;
    friend class EntityModule;
    EntityInstance* m_Entity = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace fw
