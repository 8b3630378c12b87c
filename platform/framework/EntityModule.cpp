/*
 * Shows, hides, attaches and updates entities by id, reusing hidden instances through their
 * group's pool. ShowEntity queues a Showing with either a spare or a template load;
 * OnTemplateLoaded just stores the template, and Tick completes the entries that are due, then
 * updates the shown entities. m_ById ties the parts together: no entry means a free id, null a
 * loading one, a pointer a shown one. Hide takes an entity out of the lists before its OnHide and
 * gives the instance back last. Logic callbacks can call back into the module, so links change
 * before a callback and liveness is checked after it.
 */
#include "platform/framework/EntityModule.h"

#include <algorithm>
#include <utility>

#include "platform/base/Format.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/TemplateAsset.h"

namespace fw {

namespace {

float Seconds(int64_t ns) { return static_cast<float>(eng::Time::ToSeconds(ns)); }

// Runs one step of an entity's logic under the dispatcher.
template <typename Step>
void Tell(EntityLogic* logic, Step step) {
    // The logic can be null when its component was destroyed before the entity's record, because
    // EntityLogic::OnDestroy clears the link.
    if (logic) eng::Dispatch(logic, [&] { step(*logic); });
}

}  // namespace

EntityModule::EntityModule() = default;
// Defined here because destroying m_Groups needs the full EntityGroup type, which the header only
// declares.
EntityModule::~EntityModule() = default;

void EntityModule::Awake() {
    ModuleComponent::Awake();
    // A setup with an empty or repeated name is refused with a warning, so the first of two equal
    // names wins.
    for (const EntityGroupSetup& setup : m_EntityGroups)
        AddEntityGroup(setup.name, setup.instanceCapacity, setup.instanceExpireTime);
    AddStageHook(eng::Stage::Queue, TickOrder, [this] { Tick(); });
}

std::vector<EntityInstance*> EntityModule::HideAllForShutdown() {
    // Cancels the waiting shows. A template that arrives after this finds no entry in
    // OnTemplateLoaded and is unloaded there.
    m_Showings.clear();
    std::erase_if(m_ById, [](const auto& entry) { return entry.second == nullptr; });
    std::vector<EntityInstance*> shown = GetAllLoadedEntities();
    // All are unlinked before the first OnHide runs, so whichever logic runs first, a lookup by id
    // no longer finds any of them.
    for (EntityInstance* entity : shown) Unlink(*entity);
    for (EntityInstance* entity : shown) Tell(entity->m_Logic, [](EntityLogic& l) { l.OnHide(true, {}); });
    return shown;
}

// If OnDestroy follows, the entities told here are no longer listed, so they do not hear OnHide
// twice.
void EntityModule::OnAppQuit() {
    // Before everything is destroyed, so that the logics still have their objects.
    HideAllForShutdown();
}

void EntityModule::OnDestroy() {
    // Raw pointers are still good here: every instance forgets itself in its own OnDestroy.
    for (EntityInstance* entity : HideAllForShutdown()) {
        // The groups are freed below, and the record must not keep a pointer to one.
        entity->m_Group = nullptr;
        eng::GameObject::Destroy(entity->GetGameObject());
    }
    for (auto& group : m_Groups) group->m_Pool.DestroyAll();
    m_Groups.clear();
    ModuleComponent::OnDestroy();
}

bool EntityModule::AddEntityGroup(std::string entityGroupName, int instanceCapacity, float instanceExpireTime) {
    if (entityGroupName.empty() || GetEntityGroup(entityGroupName)) {
        Log::Warning("Entity group '{0}' is refused: the name is empty or taken.", entityGroupName);
        return false;
    }
    eng::GameObject* root = eng::GameObject::Create("Entity Group - " + entityGroupName, GetTransform());
    m_Groups.push_back(std::make_unique<EntityGroup>(std::move(entityGroupName), instanceCapacity, instanceExpireTime,
                                                     root, &EntityModule::Recycle));
    return true;
}

bool EntityModule::HasEntityGroup(std::string_view entityGroupName) const {
    return GetEntityGroup(entityGroupName) != nullptr;
}

EntityGroup* EntityModule::GetEntityGroup(std::string_view entityGroupName) const {
    for (const auto& group : m_Groups)
        if (group->Name() == entityGroupName) return group.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityModule::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    for (const auto& group : m_Groups) out.push_back(group.get());
    return out;
}

bool EntityModule::HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }

// A loading id has an entry that holds null, so it reads here just like an unknown one;
// IsLoadingEntity tells the two apart.
EntityInstance* EntityModule::GetEntity(int entityId) const {
    auto it = m_ById.find(entityId);
    return it == m_ById.end() ? nullptr : it->second;
}

// The slots let EraseShown reach both list places without a search. m_Id must be set before this
// call: the last line replaces the null that AddLoadingId stored under it.
void EntityModule::AddShown(EntityInstance& entity, EntityGroup& group) {
    entity.m_ShownSlot = m_Entities.size();
    m_Entities.push_back(&entity);
    entity.m_GroupSlot = group.m_Entities.size();
    group.m_Entities.push_back(&entity);
    m_ById[entity.m_Id] = &entity;
}

void EntityModule::EraseShown(EntityInstance& entity) {
    auto it = m_ById.find(entity.m_Id);
    // Goes on only if the id still belongs to this very entity, so a second erase can not take out
    // another one that has the id now.
    if (it == m_ById.end() || it->second != &entity) return;
    m_FreeIdNodes.push_back(m_ById.extract(it));
    // A null keeps the other slots valid; erasing the element would shift every later entity.
    m_Entities[entity.m_ShownSlot] = nullptr;
    Compact(m_Entities, ++m_Holes, &EntityInstance::m_ShownSlot);
    if (EntityGroup* group = entity.m_Group) {
        group->m_Entities[entity.m_GroupSlot] = nullptr;
        Compact(group->m_Entities, ++group->m_Holes, &EntityInstance::m_GroupSlot);
    }
}

// Waiting until half the list is null keeps the average cost of a hide small. With 4 entries the
// first hide leaves 1 hole (2 < 4, so nothing moves); the second makes 2 (4 < 4 fails), so the
// nulls go and the two left get slots 0 and 1.
void EntityModule::Compact(std::vector<EntityInstance*>& list, size_t& holes, size_t EntityInstance::*slot) {
    if (holes * 2 < list.size()) return;
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
    holes = 0;
}

std::vector<EntityInstance*> EntityModule::GetAllLoadedEntities() const {
    std::vector<EntityInstance*> out;
    out.reserve(m_Entities.size() - m_Holes);
    for (EntityInstance* e : m_Entities)
        if (e) out.push_back(e);
    return out;
}

bool EntityModule::IsLoadingEntity(int entityId) const {
    auto it = m_ById.find(entityId);
    return it != m_ById.end() && it->second == nullptr;
}

// Removes a null entry only: an id whose entity is shown is left alone.
void EntityModule::FreeLoadingId(int entityId) {
    auto it = m_ById.find(entityId);
    if (it != m_ById.end() && it->second == nullptr) m_ById.erase(it);
}

// Expects an id without an entry, which ShowEntity has checked. A kept node is given the new key
// and put back; without one the map allocates.
void EntityModule::AddLoadingId(int entityId) {
    if (m_FreeIdNodes.empty()) {
        m_ById.emplace(entityId, nullptr);
        return;
    }
    m_FreeIdNodes.back().key() = entityId;
    m_FreeIdNodes.back().mapped() = nullptr;
    m_ById.insert(std::move(m_FreeIdNodes.back()));
    m_FreeIdNodes.pop_back();
}

// Template "Orc" with logic type "Walker" gives "Orc (Walker)". The type is part of the key
// because an instance keeps the logic component it was built with, so it can not serve a show that
// wants another.
void EntityModule::PoolKey(std::string& key, std::string_view assetName, const eng::ComponentType& logicType) {
    key.assign(assetName).append(" (").append(logicType.name).append(")");
}

// Every refusal comes before the id is reserved, so a refused request leaves the id free for
// another try.
void EntityModule::ShowEntity(int entityId, std::type_index entityLogicType, std::string entityAssetName,
                              std::string_view entityGroupName, int priority, std::any userData) {
    auto refuse = [&](std::string_view why) {
        Log::Error("Entity {0} ('{1}') is not shown: {2}", entityId, entityAssetName, why);
    };
    const eng::ComponentType* logicType = eng::ComponentTypes::FindByType(entityLogicType);
    if (entityAssetName.empty()) return refuse("it needs an asset path.");
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (!group) return refuse(base::Format("there is no entity group '{0}'.", entityGroupName));
    if (!logicType) return refuse("its logic type is not a registered component type.");
    if (auto taken = m_ById.find(entityId); taken != m_ById.end())
        return refuse(taken->second ? "that id is shown already." : "that id is loading already.");

    Showing showing;
    // Tells apart two shows of one id: if id 5 is requested as serial 1, hidden while loading and
    // requested again as serial 2, the first template's arrival does not match the second show.
    showing.serial = ++m_Serial;
    showing.entityId = entityId;
    showing.logicType = logicType;
    showing.assetName = std::move(entityAssetName);
    showing.group = group;
    showing.userData = std::move(userData);
    showing.requestFrame = eng::Time::Frame();
    // A spare keeps the key it waited under; only a new instance needs one of its own.
    PoolKey(m_KeyBuffer, showing.assetName, *logicType);
    // Taken at the request and not in the tick, so two shows asked for in one frame do not count
    // on the same spare.
    showing.spare = eng::Ref<eng::GameObject>(group->m_Pool.Take(m_KeyBuffer));
    if (showing.spare) {
        AddLoadingId(entityId);
        m_Showings.push_back(std::move(showing));
        return;
    }
    ResourceModule* resources = Modules::Get<ResourceModule>();
    if (!resources) return refuse("there is no resource component.");
    int serial = showing.serial;
    // Copied because the entry is moved into the list before the load starts; a callback that came
    // during LoadAsset would then find it.
    std::string assetName = showing.assetName;
    AddLoadingId(entityId);
    m_Showings.push_back(std::move(showing));
    ResourceModule::LoadAssetCallbacks callbacks;
    // A load can outlast the module, so the callbacks hold a Ref and do nothing once it gives
    // null.
    eng::Ref<EntityModule> self(this);
    callbacks.onSuccess = [self, serial](const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                                         const std::any&) {
        if (EntityModule* module = self.Get()) module->OnTemplateLoaded(serial, asset);
    };
    callbacks.onFailure = [self, serial](const std::string&, LoadResourceStatus, const std::string& message,
                                         const std::any&) {
        if (EntityModule* module = self.Get()) module->OnTemplateFailed(serial, message);
    };
    resources->LoadAsset(std::move(assetName), AssetType::Template, priority, std::move(callbacks));
}

// Gives null for a show already completed, failed or cancelled, so a late callback can not act on
// it. The pointer holds only until m_Showings next grows or shrinks.
EntityModule::Showing* EntityModule::FindShowing(int serial) {
    // Serials grow in request order.
    auto it = std::lower_bound(m_Showings.begin(), m_Showings.end(), serial,
                               [](const Showing& s, int value) { return s.serial < value; });
    return it == m_Showings.end() || it->serial != serial || it->done ? nullptr : &*it;
}

// The serial stays behind because the binary search in FindShowing needs every entry, done ones
// too, in serial order. Erasing here would also shift the entries while Tick walks them by index.
EntityModule::Showing EntityModule::TakeShowing(Showing& showing) {
    // Marked and left in place: the tick drops taken entries in one pass.
    showing.done = true;
    Showing taken = std::move(showing);
    showing.serial = taken.serial;
    showing.done = true;
    return taken;
}

// Stores the template and leaves the showing to Tick. An asset whose show was cancelled, or one
// that is not a template, is unloaded at once, as nothing else here would do it.
void EntityModule::OnTemplateLoaded(int serial, const std::shared_ptr<eng::Asset>& asset) {
    Showing* showing = FindShowing(serial);
    auto tree = std::dynamic_pointer_cast<TemplateAsset>(asset);
    if (showing && tree) {
        showing->loaded = std::move(tree);
        return;
    }
    if (ResourceModule* resources = Modules::Get<ResourceModule>()) resources->UnloadAsset(asset);
    if (showing) OnTemplateFailed(serial, "the asset is not a template.");
}

// A show cancelled meanwhile is passed over without a log. Otherwise the id is freed, so it can be
// requested again.
void EntityModule::OnTemplateFailed(int serial, const std::string& errorMessage) {
    Showing* showing = FindShowing(serial);
    if (!showing) return;
    Showing taken = TakeShowing(*showing);
    FreeLoadingId(taken.entityId);
    Log::Error("Entity {0} ('{1}') is not shown: {2}", taken.entityId, taken.assetName, errorMessage);
}

void EntityModule::Tick() {
    int64_t frame = eng::Time::Frame();
    // Shows asked for meanwhile are appended and not due yet.
    for (size_t i = 0, n = m_Showings.size(); i < n; ++i) {
        // Looked up anew each turn: Complete runs logic code, which can request shows and so move
        // the vector's storage.
        Showing& s = m_Showings[i];
        // A spare requested in frame 10 is due from frame 11, even if frame 10's tick had not run
        // yet at the request. A loaded template is due at once.
        if (!s.done && (s.loaded || (s.spare.IsSet() && s.requestFrame < frame))) Complete(TakeShowing(s));
    }
    std::erase_if(m_Showings, [](const Showing& s) { return s.done; });

    float elapse = Seconds(eng::Time::GameDelta());
    float realElapse = Seconds(eng::Time::RealDelta());
    // Objects are freed only in the Destroy stage, so the raw snapshot stays readable; one
    // destroyed or hidden meanwhile is skipped.
    m_UpdateSnapshot.assign(m_Entities.begin(), m_Entities.end());
    UpdatePass* pass = nullptr;  // begun for the logics updated last
    for (EntityInstance* entity : m_UpdateSnapshot) {
        if (!entity || !entity->IsAlive() || entity->m_Module != this || !entity->m_Logic) continue;
        EntityLogic* logic = entity->m_Logic;
        // Only neighbours share a pass, as the show order is kept. Logics with passes A, A, B run
        // as A begin, two updates, A end, B begin, one update, B end; with A, B, A the pass A
        // begins twice.
        if (logic->m_UpdatePass != pass) {
            if (pass) pass->End();
            pass = logic->m_UpdatePass;
            if (pass) pass->Begin();
        }
        Tell(logic, [&](EntityLogic& l) { l.OnUpdate(elapse, realElapse); });
    }
    if (pass) pass->End();
    for (auto& group : m_Groups) group->m_Pool.Tick();
}

// Builds an instance or wakes a spare, lists it as shown, then runs the logic's steps. Each
// failure comes before the listing and frees the id, so a failed show leaves no entity behind. The
// showing is a value because logic calls may change m_Showings.
void EntityModule::Complete(Showing showing) {
    EntityGroup* group = showing.group;
    eng::GameObject* root = group->Root();
    auto fail = [&](std::string_view why) {
        FreeLoadingId(showing.entityId);
        Log::Error("Entity {0} ('{1}') is not shown: {2}", showing.entityId, showing.assetName, why);
    };
    // Asks whether a spare was assigned, not whether it still lives: one destroyed since the
    // request must fail below and not enter the branch that needs a template.
    bool isNew = !showing.spare.IsSet();
    eng::GameObject* instance = nullptr;
    EntityInstance* entity = nullptr;
    if (isNew) {
        instance = eng::Templates::Instantiate(showing.loaded->Tree(), root ? root->GetTransform() : nullptr);
        // The instance is a copy: the template itself need not stay loaded.
        if (ResourceModule* resources = Modules::Get<ResourceModule>()) resources->UnloadAsset(showing.loaded);
        if (!instance) return fail("the template makes no object.");
        entity = instance->AddComponent<EntityInstance>();
        eng::Component* made = showing.logicType->create(*instance);
        entity->m_Logic = dynamic_cast<EntityLogic*>(made);
        // A registered component type need not be an EntityLogic. The record has no module yet, so
        // destroying the object here leads to no Forget and no OnHide.
        if (!entity->m_Logic) {
            eng::GameObject::Destroy(instance);
            return fail(base::Format("'{0}' is not an entity logic.", showing.logicType->name));
        }
        entity->m_Logic->m_Entity = entity;
        PoolKey(entity->m_PoolKey, showing.assetName, *showing.logicType);
    } else {
        instance = showing.spare.Get();
        entity = instance ? instance->GetComponent<EntityInstance>() : nullptr;
        if (!entity || !entity->m_Logic) {
            if (instance) eng::GameObject::Destroy(instance);
            return fail("its pooled instance was destroyed.");
        }
    }
    // All set before the logic calls, so OnInit and OnShow can already find the entity by its id
    // and read its group and asset name.
    entity->m_Id = showing.entityId;
    entity->m_Group = group;
    entity->m_AssetName = showing.assetName;
    entity->m_Module = this;
    entity->m_PendingHide.reset();
    AddShown(*entity, *group);

    eng::Ref<EntityInstance> alive(entity);
    // While this is set, Hide only stores its user data. A hide asked for in OnInit therefore
    // still lets OnShow run, and of two hides the later one's data is used.
    entity->m_Completing = true;
    if (isNew) Tell(entity->m_Logic, [&](EntityLogic& l) { l.OnInit(showing.userData); });
    if (alive && entity->m_Module == this) Tell(entity->m_Logic, [&](EntityLogic& l) { l.OnShow(showing.userData); });
    // The logic may have destroyed its own object, so the record is not touched again before this
    // check.
    if (!alive) return;
    // Cleared before the stored hide runs, or Hide would merely store it again.
    entity->m_Completing = false;
    if (std::optional<std::any> hide = std::exchange(entity->m_PendingHide, std::nullopt); hide && entity->m_Module == this)
        Hide(*entity, *hide);
}

void EntityModule::HideEntity(int entityId, std::any userData) {
    auto loading = std::find_if(m_Showings.begin(), m_Showings.end(),
                                [&](const Showing& s) { return !s.done && s.entityId == entityId; });
    if (loading != m_Showings.end()) {
        Showing taken = TakeShowing(*loading);
        // The id is free from here on, so the same id can be requested again right after the
        // cancel.
        FreeLoadingId(taken.entityId);
        // A spare goes back untouched; a loading template is dropped when it arrives.
        if (eng::GameObject* spare = taken.spare.Get()) {
            PoolKey(m_KeyBuffer, taken.assetName, *taken.logicType);
            taken.group->m_Pool.GiveBack(m_KeyBuffer, spare, false);
        }
        // A template that arrived but was not yet shown is still held by the entry, so its unload
        // falls to this path.
        if (taken.loaded)
            if (ResourceModule* resources = Modules::Get<ResourceModule>()) resources->UnloadAsset(taken.loaded);
        return;
    }
    if (EntityInstance* entity = Shown(entityId, "hidden")) Hide(*entity, userData);
}

// Reads the record, so the pointer must still be valid. One that is null, already hidden or shown
// by another module is logged and left alone.
void EntityModule::HideEntity(EntityInstance* entity, std::any userData) {
    if (!entity || entity->m_Module != this) {
        Log::Error("The entity to hide is not shown by this component.");
        return;
    }
    Hide(*entity, userData);
}

void EntityModule::HideAllLoadedEntities() {
    std::vector<EntityInstance*> all = GetAllLoadedEntities();
    // Held as Refs, since one hide can also hide attached entities further down the list or
    // destroy others. Shows still loading are not touched.
    std::vector<eng::Ref<EntityInstance>> shown(all.begin(), all.end());
    for (const eng::Ref<EntityInstance>& ref : shown)
        if (EntityInstance* entity = ref.Get(); entity && entity->m_Module == this) Hide(*entity, {});
}

// The order matters: attached entities go while this one is still shown, then its own link, its
// id, its OnHide, and last the return to the pool. Logic code runs in between, hence the repeated
// checks that the record is alive.
void EntityModule::Hide(EntityInstance& entity, const std::any& userData) {
    if (entity.m_Completing) {
        entity.m_PendingHide = userData;
        return;
    }
    // Stops a callback of an attached entity from starting the same hide a second time.
    if (entity.m_Hiding) return;
    eng::Ref<EntityInstance> alive(&entity);
    entity.m_Hiding = true;
    // A copy, because hiding a child detaches it and so edits m_Children.
    std::vector<eng::Ref<EntityInstance>> children(entity.m_Children.begin(), entity.m_Children.end());
    for (const eng::Ref<EntityInstance>& child : children)
        if (EntityInstance* c = child.Get(); c && c->m_Module == this) Hide(*c, userData);
    if (!alive) return;
    if (entity.m_Parent) Detach(entity, userData);
    if (!alive) return;
    EraseShown(entity);
    // OnHide already sees the entity as not shown and its id as free. A show requested there can
    // not get this instance, which reaches the pool only afterwards.
    entity.m_Module = nullptr;
    Tell(entity.m_Logic, [&](EntityLogic& l) { l.OnHide(false, userData); });
    if (!alive) return;
    entity.m_Hiding = false;
    eng::GameObject* instance = entity.GetGameObject();
    eng::GameObject* root = entity.m_Group ? entity.m_Group->Root() : nullptr;
    // Covers a logic that left its object elsewhere, for example by overriding OnDetachFrom
    // without calling the base; the spare must wait under its group's object.
    if (root && instance->GetTransform()->Parent() != root->GetTransform())
        instance->GetTransform()->SetParent(root->GetTransform(), false);
    if (entity.m_Group) entity.m_Group->m_Pool.GiveBack(entity.m_PoolKey, instance);
}

// The word given as what completes the message: id 7 with "hidden" logs "Entity 7 can not be
// hidden: it is still loading."
EntityInstance* EntityModule::Shown(int entityId, const char* what) const {
    if (EntityInstance* entity = GetEntity(entityId)) return entity;
    if (IsLoadingEntity(entityId))
        Log::Error("Entity {0} can not be {1}: it is still loading.", entityId, what);
    else
        Log::Error("Entity {0} can not be {1}: there is no such entity.", entityId, what);
    return nullptr;
}

void EntityModule::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                std::any userData) {
    EntityInstance* parent = Shown(parentEntityId, "attached to");
    if (!parent) return;
    eng::Transform* target = parent->GetTransform();
    // The path starts at the parent's root, and an empty one means the root itself. The child's id
    // is checked later, by the other overload.
    if (!parentTransformPath.empty()) target = target->Find(parentTransformPath);
    if (!target) {
        Log::Error("Entity {0} can not be attached: entity {1} has no child '{2}'.", childEntityId, parentEntityId,
                   parentTransformPath);
        return;
    }
    AttachEntity(childEntityId, parentEntityId, target, std::move(userData));
}

void EntityModule::AttachEntity(int childEntityId, int parentEntityId, eng::Transform* parentTransform,
                                std::any userData) {
    EntityInstance* child = Shown(childEntityId, "attached");
    EntityInstance* parent = child ? Shown(parentEntityId, "attached to") : nullptr;
    if (!child || !parent) return;
    // Walks up from the new parent. If A holds B and B holds C, attaching A to C visits C, B, then
    // A and is refused; attaching an entity to itself stops at the first step.
    for (EntityInstance* p = parent; p; p = p->m_Parent) {
        if (p == child) {
            Log::Error("Entity {0} can not be attached to entity {1}: that is itself or one of its own attached "
                       "entities.",
                       childEntityId, parentEntityId);
            return;
        }
    }
    if (!parentTransform) parentTransform = parent->GetTransform();
    // The root is compared separately, so that it is accepted along with the transforms below it.
    if (parentTransform != parent->GetTransform() && !parentTransform->IsDescendantOf(parent->GetTransform())) {
        Log::Error("Entity {0} can not be attached: the transform is not inside entity {1}.", childEntityId,
                   parentEntityId);
        return;
    }
    Attach(*child, *parent, parentTransform, userData);
}

void EntityModule::Attach(EntityInstance& child, EntityInstance& parent, eng::Transform* parentTransform,
                          const std::any& userData) {
    eng::Ref<EntityInstance> aliveChild(&child);
    eng::Ref<EntityInstance> aliveParent(&parent);
    eng::Ref<eng::Transform> target(parentTransform);
    if (child.m_Parent) Detach(child, userData);
    // Detach has run logic code, which may have hidden or destroyed either entity or the target
    // transform, so all of them are checked again.
    if (!aliveChild || !aliveParent || !target || child.m_Module != this || parent.m_Module != this) return;
    // Both sides are linked before the callbacks, so OnAttachTo already sees the new parent and
    // child.
    child.m_Parent = &parent;
    parent.m_Children.push_back(&child);
    Tell(child.m_Logic, [&](EntityLogic& l) { l.OnAttachTo(parent.m_Logic, target.Get(), userData); });
    // Skipped if OnAttachTo undid the link, so the parent is not told of a child it no longer has.
    if (aliveChild && aliveParent && child.m_Parent == &parent)
        Tell(parent.m_Logic, [&](EntityLogic& l) { l.OnAttached(child.m_Logic, target.Get(), userData); });
}

void EntityModule::DetachEntity(int childEntityId, std::any userData) {
    EntityInstance* child = Shown(childEntityId, "detached");
    if (!child) return;
    if (!child->m_Parent) {
        Log::Error("Entity {0} can not be detached: it is not attached.", childEntityId);
        return;
    }
    Detach(*child, userData);
}

void EntityModule::DetachChildEntities(int parentEntityId, std::any userData) {
    EntityInstance* parent = Shown(parentEntityId, "emptied of its attached entities");
    if (!parent) return;
    // Detach edits m_Children, so a copy is walked; a child that a callback has moved or destroyed
    // meanwhile is passed over.
    std::vector<eng::Ref<EntityInstance>> children(parent->m_Children.begin(), parent->m_Children.end());
    for (const eng::Ref<EntityInstance>& ref : children)
        if (EntityInstance* child = ref.Get(); child && child->m_Parent == parent) Detach(*child, userData);
}

// Needs a child that has a parent, which the callers check first. Both links are cut before the
// callbacks, so a logic that asks for the detach again finds nothing attached.
void EntityModule::Detach(EntityInstance& child, const std::any& userData) {
    EntityInstance* parent = child.m_Parent;
    std::erase(parent->m_Children, &child);
    child.m_Parent = nullptr;
    eng::Ref<EntityInstance> aliveParent(parent);
    eng::Ref<EntityInstance> aliveChild(&child);
    Tell(child.m_Logic, [&](EntityLogic& l) { l.OnDetachFrom(parent->m_Logic, userData); });
    // The parent's logic is told only if both records outlived the child's callback, as the call
    // reads both.
    if (aliveParent && aliveChild)
        Tell(parent->m_Logic, [&](EntityLogic& l) { l.OnDetached(child.m_Logic, userData); });
}

EntityInstance* EntityModule::GetParentEntity(int childEntityId) const {
    EntityInstance* child = GetEntity(childEntityId);
    return child ? child->m_Parent : nullptr;
}

// Returns a copy, so the caller can detach or hide entities while walking it. An unknown or
// loading id gives an empty list.
std::vector<EntityInstance*> EntityModule::GetChildEntities(int parentEntityId) const {
    EntityInstance* parent = GetEntity(parentEntityId);
    return parent ? parent->m_Children : std::vector<EntityInstance*>{};
}

// Cuts the links without calling any logic; the attached entities stay shown, just without a
// parent. EraseShown comes first and needs the id and group still set. With m_Module null, the
// record's OnDestroy no longer calls Forget.
void EntityModule::Unlink(EntityInstance& entity) {
    EraseShown(entity);
    if (entity.m_Parent) std::erase(entity.m_Parent->m_Children, &entity);
    entity.m_Parent = nullptr;
    for (EntityInstance* child : entity.m_Children) child->m_Parent = nullptr;
    entity.m_Children.clear();
    entity.m_Module = nullptr;
}

// Called from the record's OnDestroy. The instance does not go back to the pool, since its object
// is being destroyed.
void EntityModule::Forget(EntityInstance* entity) {
    Unlink(*entity);
    Tell(entity->m_Logic, [](EntityLogic& l) { l.OnHide(true, {}); });
}

// Handed to each group's pool as a plain function that gets only the object, so the logic is found
// through the object's EntityInstance.
void EntityModule::Recycle(eng::GameObject& instance) {
    EntityInstance* entity = instance.GetComponent<EntityInstance>();
    if (entity && entity->m_Logic) entity->m_Logic->OnRecycle();
}

}  // namespace fw
