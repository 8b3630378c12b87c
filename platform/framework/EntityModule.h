#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/EntityGroupSetup.h"
#include "platform/framework/ModuleComponent.h"

namespace eng {
class Asset;
class GameObject;
class Transform;
struct ComponentType;
}  // namespace eng

namespace fw {

class EntityGroup;
class EntityInstance;
class EntityLogic;
class TemplateAsset;

// The entities module. Each group of the boot scene (m_EntityGroups) gets an object under
// the module's, where its instances live and its spares wait inactive.
//
// ShowEntity never shows inside the call: a spare of that template, group and logic type
// shows in the entity tick of the next frame, a new instance once its template has loaded
// (the tick of that frame or a later one); the shows due in one tick complete in request
// order. A new instance gets the logic type's component (a registered EntityLogic class),
// then OnInit once; every show runs OnShow. A hide asked for during its completion runs
// right after OnShow returns. Then every shown entity gets OnUpdate, in show order.
//
// Hiding hides the attached entities first (deepest first), detaches the entity, runs
// OnHide and gives the instance back to its group's pool, which runs OnRecycle; hiding an
// id still loading cancels its show, with no logic call. When the application quits (while
// the objects still exist) or the module goes, every shown entity gets OnHide(isShutdown);
// when the module goes every instance is destroyed.
//
// Bad requests (an unknown group, logic type or id, an id in use, a failed load, an attach
// that would make a loop) are logged and change nothing. Every logic call runs under the
// dispatcher: an error in one is logged and the step it belongs to completes.
class EntityModule final : public ModuleComponent {
public:
    EntityModule();
    ~EntityModule() override;

    void ShowEntity(int entityId, std::type_index entityLogicType, std::string entityAssetName,
                    std::string_view entityGroupName, int priority = 0, std::any userData = {});
    template <typename Logic>
    void ShowEntity(int entityId, std::string entityAssetName, std::string_view entityGroupName, int priority = 0,
                    std::any userData = {}) {
        ShowEntity(entityId, typeid(Logic), std::move(entityAssetName), entityGroupName, priority,
                   std::move(userData));
    }
    void HideEntity(int entityId, std::any userData = {});
    void HideEntity(EntityInstance* entity, std::any userData = {});
    void HideAllLoadedEntities();

    // Shown (loading does not count).
    bool HasEntity(int entityId) const;
    EntityInstance* GetEntity(int entityId) const;
    // Every shown entity, in show order.
    std::vector<EntityInstance*> GetAllLoadedEntities() const;
    bool IsLoadingEntity(int entityId) const;
    bool HasEntityGroup(std::string_view entityGroupName) const;
    // Null for an unknown name.
    EntityGroup* GetEntityGroup(std::string_view entityGroupName) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    // False (logged) for an empty or a taken name.
    bool AddEntityGroup(std::string entityGroupName, int instanceCapacity = 16, float instanceExpireTime = 60);

    // Attaches a shown entity to another, under the parent's child at that path ("" for the
    // parent's root) or under the given transform (inside the parent; null for its root). An
    // entity attached elsewhere is detached first. The child gets OnAttachTo, then the parent
    // OnAttached.
    void AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath = {},
                      std::any userData = {});
    void AttachEntity(int childEntityId, int parentEntityId, eng::Transform* parentTransform, std::any userData = {});
    // The child gets OnDetachFrom, then its parent OnDetached.
    void DetachEntity(int childEntityId, std::any userData = {});
    void DetachChildEntities(int parentEntityId, std::any userData = {});
    EntityInstance* GetParentEntity(int childEntityId) const;
    std::vector<EntityInstance*> GetChildEntities(int parentEntityId) const;

    // Queue stage, after the forms.
    static constexpr int TickOrder = 700;

protected:
    void Awake() override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    friend class EntityInstance;
    struct Showing {
        int serial = 0;
        int entityId = 0;
        const eng::ComponentType* logicType = nullptr;
        std::string assetName;
        EntityGroup* group = nullptr;  // groups live as long as the module
        std::any userData;
        int64_t requestFrame = 0;
        eng::Ref<eng::GameObject> spare;        // a pooled instance; else the template is loading
        std::shared_ptr<TemplateAsset> loaded;  // the template, once it has loaded
        bool done = false;                      // completed, failed or cancelled
    };
    void Tick();
    void OnTemplateLoaded(int serial, const std::shared_ptr<eng::Asset>& asset);
    void OnTemplateFailed(int serial, const std::string& errorMessage);
    Showing* FindShowing(int serial);
    // Marks the entry done; the id stays loading until it is shown or freed.
    Showing TakeShowing(Showing& showing);
    void FreeLoadingId(int entityId);
    void AddLoadingId(int entityId);
    void AddShown(EntityInstance& entity, EntityGroup& group);
    void EraseShown(EntityInstance& entity);
    // Drops the nulls hides left, once they are half the list.
    static void Compact(std::vector<EntityInstance*>& list, size_t& holes, size_t EntityInstance::*slot);
    void Complete(Showing showing);
    void Hide(EntityInstance& entity, const std::any& userData);
    void Attach(EntityInstance& child, EntityInstance& parent, eng::Transform* parentTransform,
                const std::any& userData);
    void Detach(EntityInstance& child, const std::any& userData);
    // The shown entity, or null with the reason logged for `what`.
    EntityInstance* Shown(int entityId, const char* what) const;
    // An instance destroyed while shown.
    void Forget(EntityInstance* entity);
    void Unlink(EntityInstance& entity);
    // Every shown entity, forgotten and told OnHide(isShutdown); they stay where they are.
    std::vector<EntityInstance*> HideAllForShutdown();
    // The pool's name for spares of that template and logic type, written into `key`.
    static void PoolKey(std::string& key, std::string_view assetName, const eng::ComponentType& logicType);
    static void Recycle(eng::GameObject& instance);

    std::vector<EntityGroupSetup> m_EntityGroups;

    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::vector<Showing> m_Showings;  // request order
    std::vector<EntityInstance*> m_Entities;  // show order; hidden ones leave nulls
    size_t m_Holes = 0;
    // Shown and loading ids; a loading one maps to null, and keeps its entry when it shows.
    std::unordered_map<int, EntityInstance*> m_ById;
    // Nodes of hidden ids, for the next shows: showing and hiding in steady use allocates none.
    std::vector<std::unordered_map<int, EntityInstance*>::node_type> m_FreeIdNodes;
    std::vector<EntityInstance*> m_UpdateSnapshot;  // kept for its capacity
    std::string m_KeyBuffer;  // a show's pool key, kept for its capacity
    int m_Serial = 0;
};

}  // namespace fw
