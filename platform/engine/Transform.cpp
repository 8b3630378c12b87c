/*
 * Stores only local values and parent links, and works out world values on demand by walking up
 * the parents, so moving a parent needs no update of its children. The setters go the other way,
 * turning a world value into the parent's space before storing it. SetParent and SetSiblingIndex
 * edit the list that SiblingList picks, which depends on m_Parent, so a transform must stay in
 * exactly the list its m_Parent names.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"

namespace eng {

using base::Matrix4x4;
using base::Quaternion;
using base::Vector3;

namespace {
// A zero divisor gives 0, so a flattened parent axis never puts an infinity or NaN into a local
// scale.
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
}  // namespace

Matrix4x4 Transform::LocalToWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    // Recurses to the root, so the cost grows with depth; the parent's matrix stands on the left
    // because the local one applies first.
    return m_Parent ? m_Parent->LocalToWorld() * local : local;
}

Matrix4x4 Transform::WorldToLocal() const { return LocalToWorld().Inverse(); }

Vector3 Transform::Position() const {
    // The local position is a point in the parent's space, so the parent's matrix is used, not
    // this object's own.
    return m_Parent ? m_Parent->LocalToWorld().MultiplyPoint3x4(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 p) {
    m_LocalPosition = m_Parent ? m_Parent->WorldToLocal().MultiplyPoint3x4(p) : p;
}

Quaternion Transform::Rotation() const {
    return m_Parent ? (m_Parent->Rotation() * m_LocalRotation).Normalized() : m_LocalRotation;
}

void Transform::SetRotation(Quaternion q) {
    q = q.Normalized();
    // World rotation is parent * local, so local is inverse(parent) * world. Normalizing keeps
    // rounding errors from building up.
    m_LocalRotation = m_Parent ? (Quaternion::Inverse(m_Parent->Rotation()) * q).Normalized() : q;
}

Vector3 Transform::LossyScale() const {
    Matrix4x4 m = LocalToWorld();
    Quaternion r = Rotation();
    // Each local axis goes through the matrix and is measured along the same axis merely rotated.
    // With no rotation, a parent scale of 2 and an own scale of 3, Right becomes (6, 0, 0) and the
    // dot product is 6; a mirrored axis comes out negative.
    return {Vector3::Dot(m.MultiplyVector(Vector3::Right()), r * Vector3::Right()),
            Vector3::Dot(m.MultiplyVector(Vector3::Up()), r * Vector3::Up()),
            Vector3::Dot(m.MultiplyVector(Vector3::Forward()), r * Vector3::Forward())};
}

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint3x4(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint3x4(world); }

// Undoes the rotation only: position and scale have no effect on a direction.
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    EngineState* state = EngineState::Current();
    if (!state || !IsAlive()) return false;
    if (parent == m_Parent) return true;
    // IsDescendantOf also accepts the object itself, so this refuses self-parenting along with
    // cycles, which would make every walk up m_Parent endless.
    if (parent && (!parent->IsAlive() || parent->IsDescendantOf(this))) {
        EngineLog::Error(base::Format("SetParent: '{0}' cannot go under '{1}'", GetGameObject()->Path(),
                                      parent->IsAlive() ? parent->GetGameObject()->Path() : std::string("(destroyed)")));
        return false;
    }
    // The world values have to be read while m_Parent is still the old one, since they are
    // computed from it.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    int scene = GetGameObject()->SceneHandle();

    // Must come before m_Parent changes, or SiblingList would name the new list and the old one
    // would keep this pointer.
    std::erase(*SiblingList(), this);
    m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(this);
    } else {
        state->Roots().push_back(this);
        GetGameObject()->m_Scene = scene;
    }
    if (keepWorld) {
        // Divides the parent's scale out: a world scale of 6 under a parent scale of 2 is stored
        // as 3.
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        SetPosition(position);
        SetRotation(rotation);
        m_LocalScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                        SafeDivide(scale.z, parentScale.z)};
    }
    state->HierarchyChanged(*GetGameObject());
    return true;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? m_Children[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" finds the same as "a/b", and an empty path gives this
        // transform itself.
        if (head.empty()) continue;
        // The first child of that name wins; there is no going back to try a later one of the same
        // name.
        auto it = std::find_if(t->m_Children.begin(), t->m_Children.end(),
                               [&](const Transform* c) { return c->Name() == head; });
        if (it == t->m_Children.end()) return nullptr;
        t = *it;
    }
    return const_cast<Transform*>(t);
}

std::vector<Transform*>* Transform::SiblingList() const {
    if (m_Parent) return &m_Parent->m_Children;
    EngineState* state = EngineState::Current();
    return state && IsAlive() ? &state->Roots() : nullptr;
}

int Transform::SiblingIndex() const {
    std::vector<Transform*>* list = SiblingList();
    if (!list) return -1;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = SiblingList();
    int current = SiblingIndex();
    if (!list || current < 0) return;
    // The index is the place after the move, as removal comes first: in [a, b, c], moving a to 1
    // gives [b, a, c].
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, this);
}

// Any index past the end is clamped to the last place.
void Transform::MoveToLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsDescendantOf(const Transform* parent) const {
    if (!parent) return false;
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == parent) return true;
    return false;
}

}  // namespace eng
