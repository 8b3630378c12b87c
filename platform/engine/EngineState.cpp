/*
 * Holds the objects, components, stage hooks and queues of one engine and runs its frames. Changes
 * to the tree and its flags take effect at once, with Sync and Destroy firing the enable and
 * disable callbacks, while OnDestroy and the freeing of memory wait for RunDestruction. Step walks
 * the stages; StartPass moves components from the unstarted list into the per-pass lists that
 * RunPass works through. These lists hold raw pointers, so RunDestruction must erase the dead ones
 * before it frees anything. Script callbacks go through Dispatch, so one that throws a
 * std::exception does not stop the frame.
 */
#include "platform/engine/EngineState.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "platform/base/Format.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/world/Visibility.h"

namespace eng {

namespace {
// Caps the FixedUpdate passes of one frame, so that a long frame does not cause an even longer
// one.
constexpr int kMaxFixedPasses = 5;
}  // namespace

EngineState::EngineState(const EngineConfig&) { m_Scenes.push_back({1, "Initial", ""}); }

EngineState::~EngineState() { Shutdown(); }

// DestroyAll only queues the objects; RunDestruction then calls OnDestroy and frees them. The
// destructor runs this again and handles just what is left.
void EngineState::Shutdown() {
    DestroyAll(true);
    RunDestruction();
    m_Tasks.Clear();
}

EngineState* EngineState::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->State() : nullptr;
}

void EngineState::AssertMainThread() const { assert(std::this_thread::get_id() == m_MainThread); }

// ---- objects -------------------------------------------------------------------------

GameObject* EngineState::CreateObject(std::string name, Transform* parent) {
    AssertMainThread();
    if (parent && !parent->IsAlive()) {
        EngineLog::Error(base::Format("Cannot create '{0}' under a destroyed parent", name));
        return nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // Each object gets a plain Transform as its first component, so the other methods use
    // m_Transform without a null check.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->m_GameObject = go;
    transform->m_Seq = ++m_Seq;
    go->m_Transform = transform.get();
    go->m_Components.push_back(std::move(transform));
    m_Objects.emplace(go, std::move(owned));
    if (parent) {
        go->m_Transform->m_Parent = parent;
        parent->m_Children.push_back(go->m_Transform);
    } else {
        go->m_Scene = m_ActiveScene;
        m_Roots.push_back(go->m_Transform);
    }
    UpdateActiveFlags(*go);
    return go;
}

// Takes ownership: a refused component is deleted and null returned. A Transform replaces the
// object's existing one instead of becoming a second.
Component* EngineState::Attach(GameObject& go, std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (!go.IsAlive()) {
        EngineLog::Error(base::Format("Cannot add {0} to a destroyed object '{1}'", component->TypeName(), go.Name()));
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) return ReplaceTransform(go, std::move(component));
    component->m_GameObject = &go;
    // Sequence numbers grow with each creation and later set the order of components within a
    // pass.
    component->m_Seq = ++m_Seq;
    Component* raw = component.get();
    go.m_Components.push_back(std::move(component));
    if (ScriptComponent* script = raw->AsScript()) {
        m_Behaviours.push_back(script);
        m_Unstarted.push_back(script);
        // While hooks are suspended, Awake and OnEnable wait until ResumeHooks runs them for a
        // whole tree.
        if (m_HookSuspend == 0) Sync(*script);
    }
    // Awake may already have destroyed the component, but the pointer stays valid until
    // RunDestruction frees it.
    return raw;
}

// Swaps a plain Transform for an instance of a derived class. Asking for the type that is already
// there returns the existing one and drops the new; an object whose Transform was swapped before
// refuses a different type.
Component* EngineState::ReplaceTransform(GameObject& go, std::unique_ptr<Component> component) {
    Transform* old = go.m_Transform;
    if (typeid(*old) == typeid(*component)) return old;
    if (typeid(*old) != typeid(Transform)) {
        EngineLog::Error(base::Format("'{0}' already has a {1}; {2} not added", go.Path(), old->TypeName(),
                                      component->TypeName()));
        return nullptr;
    }
    auto* fresh = static_cast<Transform*>(component.get());
    fresh->m_GameObject = &go;
    fresh->m_Seq = old->m_Seq;
    fresh->m_LocalPosition = old->m_LocalPosition;
    fresh->m_LocalRotation = old->m_LocalRotation;
    fresh->m_LocalScale = old->m_LocalScale;
    fresh->m_Parent = old->m_Parent;
    fresh->m_Children = std::move(old->m_Children);
    // The children still point at the old parent, which will be freed, so each one is redirected.
    for (Transform* child : fresh->m_Children) child->m_Parent = fresh;
    // The new Transform takes the old one's index among its siblings, which keeps the child order.
    std::vector<Transform*>& siblings = old->m_Parent ? old->m_Parent->m_Children : m_Roots;
    std::replace(siblings.begin(), siblings.end(), old, fresh);
    go.m_Transform = fresh;
    auto slot = std::find_if(go.m_Components.begin(), go.m_Components.end(),
                             [&](const auto& c) { return c.get() == old; });
    // The old one is freed in the Destroy stage, so pointers held for this frame stay valid.
    Pending pending{nullptr, std::move(*slot)};
    *slot = std::move(component);
    old->MarkDestroyed();
    m_Pending.push_back(std::move(pending));
    // The old local position becomes the offset from the anchor point (none for a fresh
    // object, which then sits on its anchors, as templates expect).
    if (auto* rect = ComponentCast<RectTransform>(fresh)) rect->SetAnchoredPosition(fresh->m_LocalPosition.XY());
    return fresh;
}

// Setting the same value again does nothing, so no hooks run twice. Below an inactive parent the
// flag is only remembered and shows its effect once the parent becomes active.
void EngineState::SetActive(GameObject& go, bool active) {
    if (!go.IsAlive() || go.m_ActiveSelf == active) return;
    go.m_ActiveSelf = active;
    HierarchyChanged(go);
}

void EngineState::SetEnabled(ScriptComponent& c, bool enabled) {
    if (c.m_Enabled == enabled) return;
    c.m_Enabled = enabled;
    if (m_HookSuspend == 0) Sync(c);
}

// The flags of the whole subtree are settled before the first hook runs, so a callback that looks
// at other objects in it sees their new state.
void EngineState::HierarchyChanged(GameObject& go) {
    UpdateActiveFlags(go);
    if (m_HookSuspend == 0) RunHooks(go);
}

// Suspensions nest. With a count of 2, the first call leaves 1 and runs nothing; the second
// reaches 0 and runs the hooks of its root, if that is still alive.
void EngineState::ResumeHooks(GameObject* root) {
    if (--m_HookSuspend == 0 && root && root->IsAlive()) RunHooks(*root);
}

// Works from the top down, because each child reads the flag just set on its parent. If a parent
// is switched off, a child with its own flag on becomes inactive too, and returns with the parent
// since its own flag was not touched.
void EngineState::UpdateActiveFlags(GameObject& go) {
    Transform* parent = go.m_Transform->m_Parent;
    bool parentActive = parent ? parent->m_GameObject->m_ActiveInHierarchy : true;
    go.m_ActiveInHierarchy = go.IsAlive() && go.m_ActiveSelf && parentActive;
    for (Transform* child : go.m_Transform->m_Children) UpdateActiveFlags(*child->m_GameObject);
}

void EngineState::RunHooks(GameObject& go) {
    // Hooks may add, remove or move objects: work on copies and re-check as we go. The copies
    // sit on two scratch stacks that nested runs grow above ours and shrink back, so that
    // activating and moving objects allocates nothing once the stacks have grown.
    size_t firstScript = m_ScriptScratch.size();
    for (auto& c : go.m_Components)
        if (ScriptComponent* s = c->AsScript()) m_ScriptScratch.push_back(s);
    // Access is by index and the end is fixed beforehand, because a nested run may grow the vector
    // and move its storage.
    for (size_t i = firstScript, end = m_ScriptScratch.size(); i < end; ++i) {
        ScriptComponent* s = m_ScriptScratch[i];
        // A hook called earlier in this loop may have destroyed the component or removed it.
        if (s->IsAlive() && s->m_GameObject == &go) Sync(*s);
    }
    m_ScriptScratch.resize(firstScript);
    size_t firstChild = m_ChildScratch.size();
    m_ChildScratch.insert(m_ChildScratch.end(), go.m_Transform->m_Children.begin(), go.m_Transform->m_Children.end());
    for (size_t i = firstChild, end = m_ChildScratch.size(); i < end; ++i) {
        Transform* child = m_ChildScratch[i];
        // A child that a hook has moved elsewhere is skipped; its new place in the hierarchy
        // decides its hooks.
        if (child->IsAlive() && child->m_Parent == go.m_Transform) RunHooks(*child->m_GameObject);
    }
    m_ChildScratch.resize(firstChild);
}

// Brings one component in line with its flags. Awake runs once, when the object is first active,
// even if the component itself is disabled; OnEnable and OnDisable run only when m_Notified
// differs from the wanted state, so they alternate.
void EngineState::Sync(ScriptComponent& c) {
    GameObject& go = *c.m_GameObject;
    if (!c.IsAlive()) return;
    if (go.m_ActiveInHierarchy && !c.m_Awoken) {
        // Set before the call, so that a nested Sync started from Awake does not run it a second
        // time.
        c.m_Awoken = true;
        Dispatch(&c, [&] { c.Awake(); });
    }
    // Worked out after Awake, which may have disabled or destroyed the component or deactivated
    // its object; OnEnable is then left out.
    bool want = c.IsAlive() && c.m_Enabled && go.m_ActiveInHierarchy;
    if (want && !c.m_Notified) {
        c.m_Notified = true;
        Dispatch(&c, [&] { c.OnEnable(); });
    } else if (!want && c.m_Notified) {
        c.m_Notified = false;
        Dispatch(&c, [&] { c.OnDisable(); });
    }
    // Only an inactive object stops the tasks; disabling just the component leaves them running.
    if (!go.m_ActiveInHierarchy && c.m_TaskCount > 0) m_Tasks.StopAll(c);
}

// Takes the object out of use at once and queues the rest for RunDestruction. A repeated call
// finds it no longer alive and returns.
void EngineState::Destroy(Object* object) {
    AssertMainThread();
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole tree is marked before the first OnDisable, so a callback that tries to add to
        // it or destroy part of it again is turned away.
        DetachFromSiblings(*go->m_Transform);
        MarkTreeDestroyed(*go);
        DisableTree(*go);
        // An object is queued as a bare pointer because m_Objects still owns it; a lone component
        // is queued together with its ownership.
        m_Pending.push_back({go, nullptr});
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (!component) {
        object->MarkDestroyed();
        return;
    }
    if (dynamic_cast<Transform*>(component)) {
        EngineLog::Error(base::Format("Cannot destroy the Transform of '{0}'; destroy the GameObject instead",
                                      component->GetGameObject()->Path()));
        return;
    }
    GameObject& go = *component->m_GameObject;
    auto it = std::find_if(go.m_Components.begin(), go.m_Components.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it == go.m_Components.end()) return;
    // The pending entry takes over ownership first, so the component outlives its own OnDisable
    // although its object no longer lists it.
    Pending pending{nullptr, std::move(*it)};
    go.m_Components.erase(it);
    component->MarkDestroyed();
    if (ScriptComponent* script = component->AsScript()) {
        if (script->m_TaskCount > 0) m_Tasks.StopAll(*script);
        if (script->m_Notified) {
            script->m_Notified = false;
            Dispatch(script, [&] { script->OnDisable(); });
        }
    }
    m_Pending.push_back(std::move(pending));
}

void EngineState::DetachFromSiblings(Transform& t) {
    std::vector<Transform*>& list = t.m_Parent ? t.m_Parent->m_Children : m_Roots;
    std::erase(list, &t);
    t.m_Parent = nullptr;
}

void EngineState::MarkTreeDestroyed(GameObject& go) {
    go.MarkDestroyed();
    go.m_ActiveInHierarchy = false;
    for (auto& c : go.m_Components) c->MarkDestroyed();
    for (Transform* child : go.m_Transform->m_Children) MarkTreeDestroyed(*child->m_GameObject);
}

void EngineState::DisableTree(GameObject& go) {
    for (auto& c : go.m_Components) {
        ScriptComponent* s = c->AsScript();
        if (!s) continue;
        if (s->m_TaskCount > 0) m_Tasks.StopAll(*s);
        if (s->m_Notified) {
            s->m_Notified = false;
            Dispatch(s, [&] { s->OnDisable(); });
        }
    }
    std::vector<Transform*> children = go.m_Transform->m_Children;
    for (Transform* child : children) DisableTree(*child->m_GameObject);
}

// Walks a copy, since Destroy removes entries from m_Roots. Roots with a negative m_Scene are the
// persistent ones.
void EngineState::DestroyAll(bool includePersistent) {
    std::vector<Transform*> roots = m_Roots;
    for (Transform* root : roots)
        if (includePersistent || root->m_GameObject->m_Scene >= 0) Destroy(root->m_GameObject);
}

// Parents are called before their children. A component that never had Awake gets no OnDestroy
// either.
void EngineState::CallOnDestroyTree(GameObject& go) {
    for (auto& c : go.m_Components) {
        ScriptComponent* s = c->AsScript();
        if (s && s->m_Awoken) Dispatch(s, [&] { s->OnDestroy(); });
    }
    for (Transform* child : go.m_Transform->m_Children) CallOnDestroyTree(*child->m_GameObject);
}

void EngineState::RunDestruction() {
    // OnDestroy may destroy more: repeat until nothing new is pending.
    while (!m_Pending.empty()) {
        std::vector<Pending> batch = std::move(m_Pending);
        m_Pending.clear();
        for (Pending& p : batch) {
            if (p.go) {
                CallOnDestroyTree(*p.go);
            } else if (ScriptComponent* s = p.component->AsScript(); s && s->m_Awoken) {
                Dispatch(s, [&] { s->OnDestroy(); });
            }
            // Nothing is freed until each pending OnDestroy has run, so these callbacks can still
            // reach other objects of the batch.
            m_Freeing.push_back(std::move(p));
        }
    }
    if (m_Freeing.empty()) return;
    // The test reads a flag inside the component, so the lists must be cleaned while the memory
    // still exists.
    auto dead = [](const ScriptComponent* c) { return !c->IsAlive(); };
    std::erase_if(m_Behaviours, dead);
    std::erase_if(m_Unstarted, dead);
    for (auto& members : m_PassMembers) std::erase_if(members, dead);
    m_Tasks.Compact();
    // Lone components are freed when this local list goes out of scope; objects need FreeTree,
    // which erases them from their owner.
    std::vector<Pending> freeing = std::move(m_Freeing);
    m_Freeing.clear();
    for (Pending& p : freeing)
        if (p.go) FreeTree(*p.go);
}

// Children go first, because the erase frees this object together with the Transform that lists
// them.
void EngineState::FreeTree(GameObject& go) {
    for (Transform* child : go.m_Transform->m_Children) FreeTree(*child->m_GameObject);
    m_Objects.erase(&go);
}

// ---- frame ---------------------------------------------------------------------------

// The list only grows between compactions (RunDestruction), so walking the first n entries is a
// snapshot without a copy: components added meanwhile wait for the next pass.
template <typename F>
void EngineState::ForEachBehaviour(F&& fn) {
    const size_t n = m_Behaviours.size();
    // Indexed, because a component added by the callback may make the list move its storage.
    for (size_t i = 0; i < n; ++i) fn(m_Behaviours[i]);
}

void EngineState::Step(double dt) {
    AssertMainThread();
    if (m_Stage != Stage::None) {
        EngineLog::Error("Engine::Step called inside a frame; ignored");
        return;
    }
    if (m_Quit) return;
    if (!(dt > 0)) dt = 0;  // negative and NaN

    RunStage(Stage::Time, [dt] { Time::BeginFrame(Time::FromSeconds(dt)); });
    // A component added after this pass has begun, even by another's Start, waits for the next
    // frame.
    RunStage(Stage::Start, [this] { StartPass(); });
    RunStage(Stage::Input, [this] { DeliverInput(); });
    RunStage(Stage::Queue, [this] {
        DrainMainThreadQueue();
        m_Loads.RunDue();
    });
    RunStage(Stage::Procedure, [] {});  // the procedure module's hook
    RunStage(Stage::Update, [this] {
        FixedPasses();
        UpdatePass();
    });
    RunStage(Stage::Tasks, [this] { m_Tasks.ResumeReady(); });
    RunStage(Stage::Tweens, [] {});  // the tween package's hook
    RunStage(Stage::LateUpdate, [this] { LateUpdatePass(); });
    RunStage(Stage::Gui, [this] { GuiPass(); });
    RunStage(Stage::EndOfFrame, [this] { m_Tasks.ResumeEndOfFrame(); });
    RunStage(Stage::Destroy, [this] { RunDestruction(); });
    // Still counts as the Destroy stage, so a Quit called by one of the requests sets the flag
    // that is checked right after them.
    RunEndOfFrameRequests();
    m_Tasks.Compact();
    m_Stage = Stage::None;
}

template <typename F>
void EngineState::RunStage(Stage stage, F&& work) {
    m_Stage = stage;
    RunStageHooks(stage, true);
    work();
    RunStageHooks(stage, false);
}

void EngineState::DrainMainThreadQueue() {
    base::MainThreadQueue::Instance().Drain(
        [](std::function<void()>& item) { Dispatch(DispatchContext(nullptr, "MainThreadQueue"), item); });
}

// Calls one hook on each enabled member and learns on the way: if the pass's bit in m_Unused is
// set after the call, the class is noted in m_LeftAlone and its components leave this pass.
void EngineState::RunPass(ScriptComponent::Pass pass, void (ScriptComponent::*hook)()) {
    std::vector<ScriptComponent*>& members = m_PassMembers[pass];
    // One bit for each pass: pass 2 gives the mask 4, so a class can drop out of one pass and stay
    // in the others.
    const unsigned bit = 1u << pass;
    bool learned = false;
    for (size_t i = 0, n = members.size(); i < n; ++i) {
        ScriptComponent* c = members[i];
        // m_Notified is cleared on disabling and on destruction, so members hit by an earlier
        // callback of this pass are skipped.
        if (!c->m_Notified) continue;
        Dispatch(c, [c, hook] { (c->*hook)(); });
        if (c->m_Unused & bit) {
            m_LeftAlone[&typeid(*c)] |= bit;
            learned = true;
        }
    }
    if (!learned) return;
    // What one component showed holds for its whole class: its members that did not run the
    // pass (inactive ones) go as well.
    std::erase_if(members, [&](ScriptComponent* c) {
        if (auto known = m_LeftAlone.find(&typeid(*c)); known != m_LeftAlone.end()) c->m_Unused |= known->second;
        return (c->m_Unused & bit) != 0;
    });
}

void EngineState::UpdatePass() { RunPass(ScriptComponent::kUpdatePass, &ScriptComponent::Update); }

void EngineState::LateUpdatePass() { RunPass(ScriptComponent::kLateUpdatePass, &ScriptComponent::LateUpdate); }

void EngineState::GuiPass() {
    Visibility::Pass();
    // The scripts' GUI calls must fall between BeginPass and EndPass. RunPass dispatches each
    // call, so a std::exception in one does not skip EndPass.
    ImmediateGui::BeginPass();
    RunPass(ScriptComponent::kGuiPass, &ScriptComponent::OnImmediateGui);
    ImmediateGui::EndPass();
}

// Shutdown and restart requests, after this frame's destruction; what they destroy goes too.
void EngineState::RunEndOfFrameRequests() {
    // The list is taken first, so a request made by a running request waits for the next frame.
    std::vector<std::function<void()>> requests = std::move(m_EndOfFrame);
    m_EndOfFrame.clear();
    for (auto& fn : requests) Dispatch(DispatchContext(nullptr, "end-of-frame request"), fn);
    RunDestruction();
    if (m_QuitRequested) DoQuit();
}

void EngineState::StartPass() {
    std::vector<ScriptComponent*> started;
    for (size_t i = 0, n = m_Unstarted.size(); i < n; ++i) {
        ScriptComponent* c = m_Unstarted[i];
        // Components that are not enabled and active yet stay in the list and are tried again in
        // each frame.
        if (c->m_Notified && c->m_Awoken && !c->m_Started) {
            c->m_Started = true;
            // A new instance takes over what its class has already shown and so does not enter
            // those passes at all.
            if (auto known = m_LeftAlone.find(&typeid(*c)); known != m_LeftAlone.end()) c->m_Unused |= known->second;
            started.push_back(c);
            Dispatch(c, [c] { c->Start(); });
        }
    }
    if (started.empty()) return;
    std::erase_if(m_Unstarted, [](const ScriptComponent* c) { return c->m_Started; });
    // From now on they take part in the passes, in creation order, as far as their class may.
    for (int pass = 0; pass < ScriptComponent::kPassCount; ++pass) {
        std::vector<ScriptComponent*>& members = m_PassMembers[pass];
        auto old = static_cast<std::ptrdiff_t>(members.size());
        for (ScriptComponent* c : started)
            if (!(c->m_Unused & (1u << pass))) members.push_back(c);
        // The merge needs both halves sorted; the new half is, because m_Unstarted fills up in
        // sequence order. Members 3 and 8 joined by a late starter 5 become 3, 5, 8.
        std::inplace_merge(members.begin(), members.begin() + old, members.end(),
                           [](const ScriptComponent* a, const ScriptComponent* b) { return a->m_Seq < b->m_Seq; });
    }
}

// Posted messages are delivered first, then focus and pause events, and UI input is processed
// last.
void EngineState::DeliverInput() {
    Input::BeginFrame();
    // Taking the list first means that a message posted by a handler arrives in the next frame.
    std::vector<Message> messages = std::move(m_Messages);
    m_Messages.clear();
    for (Message& m : messages) {
        // The name is looked up on delivery, so the object may be created after the message was
        // posted.
        GameObject* target = GameObject::Find(m.object);
        if (!target) {
            EngineLog::Warning(base::Format("SendMessage {0}: object '{1}' not found", m.method, m.object));
            continue;
        }
        // Being awoken is enough here, so disabled components get messages too, while the app
        // events below go only to enabled ones.
        for (ScriptComponent* s : target->GetComponents<ScriptComponent>())
            if (s->IsAlive() && s->m_Awoken) Dispatch(s, [&] { s->OnMessage(m.method, m.text); });
    }
    std::vector<AppEvent> events = std::move(m_AppEvents);
    m_AppEvents.clear();
    for (AppEvent e : events) {
        ForEachBehaviour([e](ScriptComponent* c) {
            if (!c->m_Notified) return;
            if (e.focus) Dispatch(c, [c, e] { c->OnAppFocus(e.value); });
            else Dispatch(c, [c, e] { c->OnAppPause(e.value); });
        });
    }
    UiInput::Process();
}

void EngineState::FixedPasses() {
    // Time left over carries to the next frame. With a fixed step of 20, a sum of 45 gives two
    // passes and keeps 5; a sum of 135 stops after five passes with 35 left, of which the
    // remainder keeps 15.
    m_FixedAccum += Time::GameDelta();
    int passes = 0;
    while (m_FixedAccum >= Time::FixedDelta() && passes < kMaxFixedPasses) {
        m_FixedAccum -= Time::FixedDelta();
        ++passes;
        RunPass(ScriptComponent::kFixedUpdatePass, &ScriptComponent::FixedUpdate);
    }
    // Passes beyond the cap are dropped rather than piled onto later frames.
    m_FixedAccum %= Time::FixedDelta();
}

void EngineState::RunStageHooks(Stage stage, bool before) {
    // Hooks may add and remove hooks: run a copy, kept in a buffer that outlives the frame.
    // Those removed meanwhile (the running one too) are kept until the copy is done.
    HookList& hooks = Hooks(stage, before);
    if (hooks.empty()) return;
    // A hook added during the run is not in the copy and first runs when the stage comes round
    // again.
    for (auto& h : hooks) m_HookRun.push_back(h.get());
    for (Hook* h : m_HookRun)
        if (!h->removed) Dispatch(DispatchContext(nullptr, h->name.empty() ? "stage hook" : h->name.c_str()), h->fn);
    m_HookRun.clear();
    m_RemovedHooks.clear();
}

int EngineState::AddHook(Stage stage, int order, std::function<void()> fn, std::string name) {
    if (stage < Stage::Time || stage > Stage::Destroy || !fn) {
        EngineLog::Error(base::Format("AddStageHook: bad stage {0} or empty function", static_cast<int>(stage)));
        return 0;
    }
    auto hook = std::make_unique<Hook>(Hook{++m_NextHook, order, std::move(fn), std::move(name)});
    int hookId = hook->id;
    HookList& hooks = Hooks(stage, order < 0);
    // upper_bound places a hook behind those of equal order, so equals run in the order they were
    // added: a new 5 among 1, 5, 9 goes between 5 and 9.
    auto pos = std::upper_bound(hooks.begin(), hooks.end(), order, [](int o, const auto& h) { return o < h->order; });
    hooks.insert(pos, std::move(hook));
    return hookId;
}

// An id that is unknown or already removed does nothing.
void EngineState::RemoveHook(int id) {
    for (HookList& hooks : m_Hooks)
        for (auto it = hooks.begin(); it != hooks.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            if (!m_HookRun.empty()) m_RemovedHooks.push_back(std::move(*it));
            hooks.erase(it);
            return;
        }
}

void EngineState::PostMessage(std::string objectName, std::string method, std::string text) {
    m_Messages.push_back({std::move(objectName), std::move(method), std::move(text)});
}

// Focus and pause share one list, so they are delivered in the order they were queued.
void EngineState::QueueFocus(bool focused) { m_AppEvents.push_back({true, focused}); }
void EngineState::QueuePause(bool paused) { m_AppEvents.push_back({false, paused}); }

// Between frames the quit runs at once; inside a frame it is only noted, and RunEndOfFrameRequests
// carries it out once the frame's destruction is done.
void EngineState::RequestQuit() {
    if (m_Quit) return;
    m_QuitRequested = true;
    if (m_Stage == Stage::None) DoQuit();
}

// Enabled components hear OnAppQuit before DestroyAll takes the objects down. m_Quit is set last;
// from then on Step and RequestQuit return at once.
void EngineState::DoQuit() {
    m_QuitRequested = false;
    ForEachBehaviour([](ScriptComponent* c) {
        if (c->m_Notified) Dispatch(c, [c] { c->OnAppQuit(); });
    });
    DestroyAll(true);
    RunDestruction();
    m_Quit = true;
}

void EngineState::RequestEndOfFrame(std::function<void()> fn) {
    if (fn) m_EndOfFrame.push_back(std::move(fn));
}

}  // namespace eng
