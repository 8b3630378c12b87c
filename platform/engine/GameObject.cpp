/*
 * Hands creation, attachment, activation and destruction to the current EngineState, and answers
 * lookups itself by walking the Transform tree and the component lists. The downward walks are
 * depth first, parent before children, and leave out inactive objects by the cached
 * m_ActiveInHierarchy flag unless told otherwise. The templates in the header pass a match
 * predicate to the untyped searches here and cast what comes back. Copies are made by capturing
 * the original as a JSON tree and building a new object from it.
 */
#include "platform/engine/GameObject.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
// Used where a missing engine is worth an error line; Find, FindFirstComponent and Destroy ask for
// the state directly and stay silent without one.
EngineState* StateOrLog(const char* what) {
    EngineState* state = EngineState::Current();
    if (!state) EngineLog::Error(base::Format("{0}: no engine is running", what));
    return state;
}

// Matches one path segment per level and backtracks: with two active roots named "A" of which only
// the second has a child "B", "A/B" fails under the first and is then found under the second.
const Transform* FindActivePath(const std::vector<Transform*>& level, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const Transform* t : level) {
        if (!t->GetGameObject()->ActiveInHierarchy() || t->Name() != head) continue;
        if (slash == std::string_view::npos) return t;
        if (const Transform* found = FindActivePath(t->Children(), path.substr(slash + 1))) return found;
    }
    return nullptr;
}

const Transform* FindActiveName(const std::vector<Transform*>& level, std::string_view name) {
    for (const Transform* t : level) {
        if (!t->GetGameObject()->ActiveInHierarchy()) continue;
        if (t->Name() == name) return t;
        if (const Transform* found = FindActiveName(t->Children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    EngineState* state = StateOrLog("GameObject::Create");
    return state ? state->CreateObject(std::move(name), parent) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (EngineState* state = StateOrLog("SetActive")) state->SetActive(*this, active);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        EngineLog::Error(base::Format("Layer {0} of '{1}' is out of 0..31", layer, Name()));
        return;
    }
    m_Layer = layer;
}

// Only the root's m_Scene is read, so an object moved under another root answers with that root's
// scene at once, with nothing to update in the subtree.
int GameObject::SceneHandle() const { return m_Transform->Root()->GetGameObject()->m_Scene; }

bool GameObject::IsPersistent() const { return SceneHandle() < 0; }

std::string GameObject::Path() const {
    std::string path = Name();
    // Prepends while climbing: for C under B under A the string grows from "C" to "B/C" to
    // "A/B/C".
    for (Transform* p = m_Transform->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    EngineState* state = StateOrLog("AddComponent");
    return state ? state->Attach(*this, std::move(component)) : nullptr;
}

Component* GameObject::FindComponent(const ComponentMatch& match) const {
    for (auto& c : m_Components)
        if (match(c.get())) return c.get();
    return nullptr;
}

Component* GameObject::FindComponentInChildren(const ComponentMatch& match, bool includeInactive) const {
    // An inactive object ends the search of its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (Component* own = FindComponent(match)) return own;
    for (Transform* child : m_Transform->Children())
        if (Component* found = child->GetGameObject()->FindComponentInChildren(match, includeInactive)) return found;
    return nullptr;
}

void GameObject::CollectComponentsInChildren(const ComponentMatch& match, bool includeInactive,
                                             std::vector<Component*>& out) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (auto& c : m_Components)
        if (match(c.get())) out.push_back(c.get());
    for (Transform* child : m_Transform->Children())
        child->GetGameObject()->CollectComponentsInChildren(match, includeInactive, out);
}

Component* GameObject::FindComponentInParents(const ComponentMatch& match, bool includeInactive) const {
    for (const Transform* t = m_Transform; t; t = t->Parent()) {
        const GameObject* go = t->GetGameObject();
        // Skips this object but keeps climbing, because an inactive object can still have active
        // parents.
        if (!includeInactive && !go->m_ActiveInHierarchy) continue;
        for (auto& c : go->m_Components)
            if (match(c.get())) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    EngineState* state = EngineState::Current();
    if (!state || nameOrPath.empty()) return nullptr;
    const Transform* found = nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        found = FindActiveName(state->Roots(), nameOrPath);
    } else {
        // Drops one leading slash, so "/Root/Child" and "Root/Child" search alike. "/Root" still
        // takes the path search and matches roots only, while plain "Root" matches at any depth.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        found = FindActivePath(state->Roots(), nameOrPath);
    }
    return found ? found->GetGameObject() : nullptr;
}

Component* GameObject::FindFirstComponent(const ComponentMatch& match) {
    EngineState* state = EngineState::Current();
    if (!state) return nullptr;
    for (Transform* root : state->Roots())
        if (Component* c = root->GetGameObject()->FindComponentInChildren(match, false)) return c;
    return nullptr;
}

void GameObject::MarkPersistent(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Marks whichever root the object has now; a child later moved to a different root follows
    // that root's handle instead.
    object->m_Transform->Root()->GetGameObject()->m_Scene = -1;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        EngineLog::Error("Instantiate: the original is null or destroyed");
        return nullptr;
    }
    Templates::Json tree = Templates::Capture(*original);
    // Renames the captured tree, not the original, so the copy is built under its final name.
    tree["name"] = original->Name() + "(Clone)";
    return Templates::Instantiate(tree, parent);
}

void GameObject::Destroy(Object* object) {
    if (EngineState* state = EngineState::Current()) state->Destroy(object);
}

}  // namespace eng
