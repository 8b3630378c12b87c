#pragma once
#include <string_view>
#include <vector>

#include "platform/base/Matrix4x4.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace eng {

// Place of an object: local position, rotation and scale relative to the parent, and the
// parent/child hierarchy. World values are computed from the chain of parents.
// Euler angles are degrees, applied Z, then X, then Y, read back in [0, 360).
class Transform : public Component {
public:
    base::Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(base::Vector3 p) { m_LocalPosition = p; }
    base::Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(base::Quaternion q) { m_LocalRotation = q.Normalized(); }
    base::Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(base::Vector3 degrees) { m_LocalRotation = base::Quaternion::Euler(degrees); }
    base::Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(base::Vector3 s) { m_LocalScale = s; }

    base::Vector3 Position() const;
    void SetPosition(base::Vector3 p);
    base::Quaternion Rotation() const;
    void SetRotation(base::Quaternion q);
    base::Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(base::Vector3 degrees) { SetRotation(base::Quaternion::Euler(degrees)); }
    // World scale read off the world matrix along the object's own axes (exact without skew).
    base::Vector3 LossyScale() const;

    base::Matrix4x4 LocalToWorld() const;
    base::Matrix4x4 WorldToLocal() const;
    base::Vector3 TransformPoint(base::Vector3 local) const;
    base::Vector3 InverseTransformPoint(base::Vector3 world) const;
    base::Vector3 TransformDirection(base::Vector3 local) const { return Rotation() * local; }
    base::Vector3 InverseTransformDirection(base::Vector3 world) const;
    base::Vector3 Right() const { return Rotation() * base::Vector3::Right(); }
    base::Vector3 Up() const { return Rotation() * base::Vector3::Up(); }
    base::Vector3 Forward() const { return Rotation() * base::Vector3::Forward(); }

    Transform* Parent() const { return m_Parent; }
    // keepWorld keeps the world position, rotation and scale; otherwise the local values
    // stay. Refused (logged, false) for a parent below this object or a destroyed one.
    bool SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    // Descendant by a path of child names, "a/b/c"; null when any step is missing.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void MoveToLastSibling();
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    // True for parent itself and everything below it.
    bool IsDescendantOf(const Transform* parent) const;

protected:
    // Made by the engine with every object; RectTransform replaces it on UI objects.
    Transform() = default;

private:
    friend class EngineState;
    friend class GameObject;
    // The sibling list this transform sits in: the parent's children or the scene roots.
    std::vector<Transform*>* SiblingList() const;

    base::Vector3 m_LocalPosition;
    base::Quaternion m_LocalRotation;
    base::Vector3 m_LocalScale = base::Vector3::One();
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

}  // namespace eng
