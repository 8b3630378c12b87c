#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"

namespace eng {

class GameObject;
class ScriptComponent;
class Transform;

// Something attached to a GameObject. Components are made only through
// GameObject::AddComponent and live as long as their object (or until destroyed alone).
class Component : public Object {
public:
    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    // A component is named after its object.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    // Creation order over the whole engine.
    uint64_t CreationSeq() const { return m_Seq; }
    // This component as a ScriptComponent, or null: the engine's life-cycle walks ask this
    // rather than cast every component they pass.
    ScriptComponent* AsScript() const { return m_Script; }

    // Shortcuts to the object's lookups (defined in GameObject.h).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* FindInChildren(bool includeInactive = false) const;
    template <typename T>
    T* FindInParents(bool includeInactive = false) const;

protected:
    Component() = default;
    explicit Component(ScriptComponent* self) : m_Script(self) {}

private:
    friend class GameObject;
    friend class EngineState;
    GameObject* m_GameObject = nullptr;
    ScriptComponent* m_Script = nullptr;
    uint64_t m_Seq = 0;
};

}  // namespace eng
