/*
 * Opens, closes, refocuses and updates interface forms, reusing closed instances through a pool.
 * OpenUIForm records an Opening under a new serial id; it ends when the template load calls back
 * or, for a pooled instance, in a later Tick. Both paths meet in Complete, which puts the form in
 * its group, runs the logic's steps and fires the success event, while failures go through Fail.
 * Steps and events can call back into the module, so records leave m_Openings before those calls
 * and forms are checked again after them.
 */
#include "platform/framework/UIModule.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/world/Camera.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/TemplateAsset.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UIGroupHelper.h"
#include "platform/framework/events/OpenUIFormFailureEventArgs.h"
#include "platform/framework/events/OpenUIFormSuccessEventArgs.h"

namespace fw {

namespace {

float Seconds(int64_t ns) { return static_cast<float>(eng::Time::ToSeconds(ns)); }

// The group pointer alone proves nothing: it is already set during OnInit and still set during
// OnClose, when the form is not in the group's list.
bool IsOpen(const UIForm* form) { return form && form->GetUIGroup() && form->GetUIGroup()->HasUIForm(form); }

// Runs one step of a form's logic under the dispatcher.
template <typename Step>
void Tell(UIFormLogic* logic, Step step) {
    if (logic) eng::Dispatch(logic, [&] { step(*logic); });
}

}  // namespace

UIModule::UIModule() = default;
UIModule::~UIModule() = default;

void UIModule::Awake() {
    ModuleComponent::Awake();
    m_Pool.SetCapacity(m_InstanceCapacity);
    m_Pool.SetExpireSeconds(m_InstanceExpireTime);
    for (const UIGroupSetup& setup : m_UIGroups) AddUIGroup(setup.name, setup.depth);
    AddStageHook(eng::Stage::Queue, TickOrder, [this] { Tick(); });
}

void UIModule::OnDestroy() {
    m_Openings.clear();
    m_Pool.DestroyAll();
    // Forms hold bare pointers to their groups, so these are cleared before the groups are freed.
    for (UIForm* form : GetAllLoadedUIForms()) form->m_Group = nullptr;
    m_Groups.clear();
    ModuleComponent::OnDestroy();
}

bool UIModule::AddUIGroup(std::string name, int depth) {
    if (name.empty() || GetUIGroup(name)) {
        Log::Warning("UI group '{0}' is refused: the name is empty or taken.", name);
        return false;
    }
    eng::GameObject* root = eng::GameObject::Create(name, GetTransform());
    UIGroupHelper* helper = nullptr;
    if (!m_UIGroupHelperTypeName.empty()) {
        const eng::ComponentType* type = eng::ComponentTypes::Find(m_UIGroupHelperTypeName);
        eng::Component* made = type ? type->create(*root) : nullptr;
        // A type that exists but is no UIGroupHelper gives null here, and its component is
        // destroyed again. The group is added either way, then without a helper, and the call
        // returns true.
        helper = dynamic_cast<UIGroupHelper*>(made);
        if (!helper) {
            if (made) eng::GameObject::Destroy(made);
            Log::Error("There is no UI group helper type '{0}'; group '{1}' has none.", m_UIGroupHelperTypeName, name);
        }
    }
    if (helper) eng::Dispatch(helper, [&] { helper->SetDepth(depth); });
    m_Groups.push_back(std::make_unique<UIGroup>(std::move(name), depth, root, helper));
    return true;
}

UIGroup* UIModule::GetUIGroup(std::string_view name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<UIGroup*> UIModule::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (const auto& group : m_Groups) out.push_back(group.get());
    return out;
}

eng::Camera* UIModule::UICamera() const { return GetComponent<eng::Camera>(); }

int UIModule::OpenUIForm(std::string uiFormAssetName, std::string_view uiGroupName, int priority,
                         bool pauseCoveredUIForm, std::any userData) {
    if (uiFormAssetName.empty()) {
        Log::Error("A UI form needs an asset path.");
        return 0;
    }
    Opening opening;
    opening.serialId = ++m_Serial;
    opening.assetName = std::move(uiFormAssetName);
    opening.groupName = std::string(uiGroupName);
    opening.pauseCovered = pauseCoveredUIForm;
    opening.userData = std::move(userData);
    opening.requestFrame = eng::Time::Frame();
    opening.startRealTime = eng::Time::RealTime();
    int serialId = opening.serialId;
    // From here on failures return the serial id and fire the failure event with it, whereas an
    // empty path returned 0 with no event. The group is checked before the pool so that a refused
    // open takes no instance out.
    if (!GetUIGroup(uiGroupName)) {
        Fail(opening, base::Format("There is no UI group '{0}'.", uiGroupName));
        return serialId;
    }
    // Taken now, so no other open can claim the same instance, but completed by Tick in a later
    // frame: the caller has the serial id before the success event.
    opening.spare = eng::Ref<eng::GameObject>(m_Pool.Take(opening.assetName));
    if (opening.spare) {
        m_Openings.push_back(std::move(opening));
        return serialId;
    }
    ResourceModule* resources = Modules::Get<ResourceModule>();
    if (!resources) {
        Fail(opening, "There is no resource component.");
        return serialId;
    }
    std::string assetName = opening.assetName;
    // Stored before the load starts, so that the callback finds it. The name was copied first
    // because the record is moved away here.
    m_Openings.push_back(std::move(opening));
    ResourceModule::LoadAssetCallbacks callbacks;
    eng::Ref<UIModule> self(this);
    callbacks.onSuccess = [self, serialId](const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                                           const std::any&) {
        if (UIModule* module = self.Get()) module->OnTemplateLoaded(serialId, asset);
    };
    callbacks.onFailure = [self, serialId](const std::string&, LoadResourceStatus, const std::string& message,
                                           const std::any&) {
        if (UIModule* module = self.Get()) module->OnTemplateFailed(serialId, message);
    };
    resources->LoadAsset(std::move(assetName), AssetType::Template, priority, std::move(callbacks));
    return serialId;
}

bool UIModule::IsLoadingUIForm(int serialId) const {
    // A cancelled record stays listed until its load ends but no longer counts. Waiting for a
    // pooled instance counts as loading.
    return std::any_of(m_Openings.begin(), m_Openings.end(),
                       [&](const Opening& o) { return o.serialId == serialId && !o.cancelled; });
}

// Finds cancelled records too, so callers test the flag themselves. The pointer is good only while
// the record stays in the list.
UIModule::Opening* UIModule::FindOpening(int serialId) {
    auto it = std::find_if(m_Openings.begin(), m_Openings.end(), [&](const Opening& o) { return o.serialId == serialId; });
    return it == m_Openings.end() ? nullptr : &*it;
}

// The id must be in the list, as the result of the search is used without a test; the paths that
// lead here look it up with FindOpening first.
UIModule::Opening UIModule::TakeOpening(int serialId) {
    auto it = std::find_if(m_Openings.begin(), m_Openings.end(), [&](const Opening& o) { return o.serialId == serialId; });
    Opening taken = std::move(*it);
    m_Openings.erase(it);
    return taken;
}

// Leaves m_Openings alone: the record passed in was taken out of the list or never joined it, so
// handlers of the event no longer see it as loading.
void UIModule::Fail(const Opening& opening, const std::string& errorMessage) {
    Log::Error("Open UI form '{0}' (serial id {1}) failed: {2}", opening.assetName, opening.serialId, errorMessage);
    auto* e = RecordPool::Acquire<OpenUIFormFailureEventArgs>();
    e->serialId = opening.serialId;
    e->uiFormAssetName = opening.assetName;
    e->uiGroupName = opening.groupName;
    e->pauseCoveredUIForm = opening.pauseCovered;
    e->errorMessage = errorMessage;
    e->userData = opening.userData;
    EventModule::FireOnBus(this, e);
}

void UIModule::OnTemplateLoaded(int serialId, const std::shared_ptr<eng::Asset>& asset) {
    // The instance is a copy: the template itself need not stay loaded.
    auto unload = [&] {
        if (ResourceModule* resources = Modules::Get<ResourceModule>()) resources->UnloadAsset(asset);
    };
    Opening* opening = FindOpening(serialId);
    auto tree = std::dynamic_pointer_cast<TemplateAsset>(asset);
    if (!opening || opening->cancelled || !tree) {
        // Three cases end here: with no record the asset is just unloaded, a cancelled record is
        // dropped without an event, and an asset of another type fails with one.
        if (opening && !opening->cancelled) Fail(TakeOpening(serialId), "The asset is not a template.");
        else if (opening) TakeOpening(serialId);
        unload();
        return;
    }
    // Not tested for null: OpenUIForm found the group, and groups are dropped in OnDestroy, which
    // clears the openings first.
    UIGroup* group = GetUIGroup(opening->groupName);
    eng::GameObject* instance = eng::Templates::Instantiate(tree->Tree(), group->Root() ? group->Root()->GetTransform() : nullptr);
    unload();
    if (!instance) {
        Fail(TakeOpening(serialId), "The template makes no object.");
        return;
    }
    Complete(serialId, instance, true);
}

void UIModule::OnTemplateFailed(int serialId, const std::string& errorMessage) {
    Opening* opening = FindOpening(serialId);
    if (!opening) return;
    Opening taken = TakeOpening(serialId);
    // A cancelled load that fails ends silently, since the form was already closed by its id.
    if (!taken.cancelled) Fail(taken, errorMessage);
}

void UIModule::Complete(int serialId, eng::GameObject* instance, bool isNew) {
    Opening opening = TakeOpening(serialId);
    // A new copy is destroyed, while a pooled one can serve a later open; neither fires an event.
    if (opening.cancelled) {
        if (isNew)
            eng::GameObject::Destroy(instance);
        else
            m_Pool.GiveBack(opening.assetName, instance);
        return;
    }
    UIGroup* group = GetUIGroup(opening.groupName);
    UIFormLogic* logic = instance->GetComponent<UIFormLogic>();
    if (!logic) {
        eng::GameObject::Destroy(instance);
        Fail(opening, "The template has no form logic on its root.");
        return;
    }
    // The pool goes by asset name, so a reused instance may last have lived under another group.
    if (group->Root() && instance->GetTransform()->Parent() != group->Root()->GetTransform())
        instance->GetTransform()->SetParent(group->Root()->GetTransform(), false);
    // A reused instance still carries the UIForm of its last open, so the fields below are written
    // afresh. This comes before OnInit and OnOpen so that both can read them.
    UIForm* form = instance->GetOrAddComponent<UIForm>();
    form->m_SerialId = serialId;
    form->m_AssetName = opening.assetName;
    form->m_PauseCovered = opening.pauseCovered;
    form->m_Logic = eng::Ref<UIFormLogic>(logic);
    form->m_Group = group;
    eng::Ref<UIForm> alive(form);
    if (isNew) Tell(logic, [&](UIFormLogic& l) { l.OnInit(opening.userData); });
    if (!alive) return;
    // Joins the list before OnOpen, so the form counts as open during it. Refresh waits until
    // after, so the new form is available when it hears its depth and has opened before the forms
    // below are covered or paused.
    group->Add(form);
    Tell(logic, [&](UIFormLogic& l) { l.OnOpen(opening.userData); });
    group->Refresh();
    auto* e = RecordPool::Acquire<OpenUIFormSuccessEventArgs>();
    e->serialId = serialId;
    e->uiFormAssetName = opening.assetName;
    e->uiGroupName = opening.groupName;
    e->pauseCoveredUIForm = opening.pauseCovered;
    e->duration = Seconds(eng::Time::RealTime() - opening.startRealTime);
    e->uiForm = alive;
    e->userData = std::move(opening.userData);
    EventModule::FireOnBus(this, e);
}

void UIModule::CloseUIForm(int serialId, std::any userData) {
    if (Opening* opening = FindOpening(serialId); opening && !opening->cancelled) {
        // A spare goes straight back; a loading template is dropped when it arrives.
        if (opening->spare) {
            Opening taken = TakeOpening(serialId);
            if (eng::GameObject* spare = taken.spare.Get()) m_Pool.GiveBack(taken.assetName, spare);
        } else {
            opening->cancelled = true;
        }
        return;
    }
    UIForm* form = GetUIForm(serialId);
    if (!form) {
        Log::Warning("There is no open UI form with serial id {0}; nothing is closed.", serialId);
        return;
    }
    CloseUIForm(form, std::move(userData));
}

void UIModule::CloseUIForm(UIForm* uiForm, std::any userData) {
    if (!IsOpen(uiForm)) {
        Log::Warning("UI form '{0}' is not open; nothing is closed.", uiForm ? uiForm->Name() : std::string("<null>"));
        return;
    }
    UIGroup* group = uiForm->m_Group;
    // Removed before OnClose, so closing the same form again from inside that step fails the
    // IsOpen test and does not recurse. Refresh then resumes or reveals the forms below.
    group->Remove(uiForm);
    eng::Ref<UIForm> alive(uiForm);
    Tell(uiForm->Logic(), [&](UIFormLogic& l) { l.OnClose(false, userData); });
    group->Refresh();
    // OnClose or a step run by Refresh may have destroyed the form.
    if (!alive) return;
    uiForm->m_Group = nullptr;
    // Opened again by its close: it stays out of the pool.
    if (IsOpen(uiForm)) return;
    m_Pool.GiveBack(uiForm->m_AssetName, uiForm->GetGameObject());
}

void UIModule::RefocusUIForm(UIForm* uiForm, std::any userData) {
    if (!IsOpen(uiForm)) {
        Log::Warning("UI form '{0}' is not open; it can not be refocused.", uiForm ? uiForm->Name() : std::string("<null>"));
        return;
    }
    UIGroup* group = uiForm->m_Group;
    group->MoveToTop(uiForm);
    // Refresh comes first, so the form has been resumed and revealed when OnRefocus arrives. A
    // step may close it meanwhile, hence the second test.
    group->Refresh();
    if (IsOpen(uiForm)) Tell(uiForm->Logic(), [&](UIFormLogic& l) { l.OnRefocus(userData); });
}

// Searches open forms alone: an id that is still loading or already closed gives null.
UIForm* UIModule::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups)
        for (const UIGroup::Entry& e : group->m_Entries)
            if (UIForm* form = e.form.Get(); form && form->SerialId() == serialId) return form;
    return nullptr;
}

std::vector<UIForm*> UIModule::GetAllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (const auto& group : m_Groups)
        for (UIForm* form : group->GetAllUIForms()) out.push_back(form);
    return out;
}

void UIModule::Recycle(eng::GameObject& instance) {
    if (UIFormLogic* logic = instance.GetComponent<UIFormLogic>()) logic->OnRecycle();
}

void UIModule::Tick() {
    int64_t frame = eng::Time::Frame();
    // Both lists are kept between frames so that a frame allocates nothing for them.
    std::vector<int> due = std::exchange(m_TickDue, {});
    due.clear();
    // A request made in frame 10 is skipped while the frame is 10 and completed in frame 11. Ids
    // are collected instead of pointers, as completing one form can run code that adds or removes
    // openings.
    for (const Opening& o : m_Openings)
        if (o.spare.IsSet() && o.requestFrame < frame) due.push_back(o.serialId);
    for (int serialId : due) {
        Opening* opening = FindOpening(serialId);
        // A form completed earlier in this loop may have closed this one.
        if (!opening) continue;
        eng::GameObject* spare = opening->spare.Get();
        if (!spare) {
            Fail(TakeOpening(serialId), "The pooled instance was destroyed.");
            continue;
        }
        Complete(serialId, spare, false);
    }
    float elapse = Seconds(eng::Time::GameDelta());
    float realElapse = Seconds(eng::Time::RealDelta());
    std::vector<eng::Ref<UIForm>> open = std::exchange(m_TickOpen, {});
    open.clear();
    // A snapshot, because OnUpdate may open or close forms: one that joins during the loop waits
    // for the next Tick, and one closed by an earlier form is skipped by the IsOpen test. Forms
    // completed above are already included.
    for (const auto& group : m_Groups)
        for (const UIGroup::Entry& e : group->m_Entries)
            if (!e.form.IsNull()) open.push_back(e.form);
    for (const eng::Ref<UIForm>& ref : open)
        if (IsOpen(ref.Get())) Tell(ref->Logic(), [&](UIFormLogic& l) { l.OnUpdate(elapse, realElapse); });
    open.clear();
    m_TickDue = std::move(due);
    m_TickOpen = std::move(open);
    m_Pool.Tick();
}

}  // namespace fw
