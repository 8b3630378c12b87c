#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Object.h"

namespace eng {

class Transform;

// An object in the scene: a name, an activation flag, a layer, a Transform that places it
// in the hierarchy, and components. Made with Create or Instantiate, ended with Destroy.
class GameObject final : public Object {
public:
    // A new active object, under parent (or a root of the active scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    Transform* GetTransform() const { return m_Transform; }
    void SetActive(bool active);
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);
    // Scene the object's root belongs to (see Scenes); -1 for persistent objects.
    int SceneHandle() const;
    // "Root/Child/This".
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // First component that is a T (derived classes and interfaces too).
    template <typename T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Pre-order, this object first; inactive objects are skipped unless asked for.
    template <typename T>
    T* FindInChildren(bool includeInactive = false) const {
        return ComponentCast<T>(FindComponentInChildren(&Matches<T>, includeInactive));
    }
    template <typename T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectComponentsInChildren(&Matches<T>, includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(ComponentCast<T>(c));
        return out;
    }
    // This object first, then its parents upwards.
    template <typename T>
    T* FindInParents(bool includeInactive = false) const {
        return ComponentCast<T>(FindComponentInParents(&Matches<T>, includeInactive));
    }

    // Lookups by a class known only at run time (a script class, a template type name).
    using ComponentMatch = std::function<bool(const Component*)>;
    // The first component on this object that match accepts, or null.
    Component* FindComponent(const ComponentMatch& match) const;
    // The same in pre-order, this object first; inactive objects are skipped unless asked for.
    Component* FindComponentInChildren(const ComponentMatch& match, bool includeInactive = false) const;

    size_t ComponentCount() const { return m_Components.size(); }
    Component* ComponentAt(size_t i) const { return i < m_Components.size() ? m_Components[i].get() : nullptr; }

    // Takes ownership and runs the life-cycle hooks that are due. Null (logged) when this
    // object is destroyed or component is null.
    Component* Attach(std::unique_ptr<Component> component);

    // First active object with this name, searching the roots in order, pre-order; a name
    // with '/' is a path from a root ("/Root/Child" or "Root/Child").
    static GameObject* Find(std::string_view nameOrPath);
    // First component of class T on an active object, in hierarchy order.
    template <typename T>
    static T* FindFirst() {
        return ComponentCast<T>(FindFirstComponent(&Matches<T>));
    }
    // Keeps a root object (and its subtree) alive across scene unloads; a child's root is
    // marked instead.
    static void MarkPersistent(GameObject* object);
    bool IsPersistent() const;
    // Copy of original with its registered components and fields, named "<name>(Clone)";
    // references inside the copy point into the copy. Null for a null or destroyed original.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // Destroys a GameObject (with its subtree) or a component; see Engine for the stages.
    static void Destroy(Object* object);

private:
    friend class EngineState;
    friend class Transform;
    template <typename T>
    static bool Matches(const Component* c) {
        return ComponentCast<T>(c) != nullptr;
    }

    explicit GameObject(std::string name);
    void CollectComponentsInChildren(const ComponentMatch& match, bool includeInactive,
                                     std::vector<Component*>& out) const;
    Component* FindComponentInParents(const ComponentMatch& match, bool includeInactive) const;
    static Component* FindFirstComponent(const ComponentMatch& match);

    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    int m_Layer = 0;
    int m_Scene = 0;  // meaningful on roots
};

template <typename T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::FindInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->FindInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::FindInParents(bool includeInactive) const {
    return m_GameObject ? m_GameObject->FindInParents<T>(includeInactive) : nullptr;
}

}  // namespace eng
