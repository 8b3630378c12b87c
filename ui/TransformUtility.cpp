#include "ui/TransformUtility.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/SizeFitter.h"

namespace GameMain::Runtime {

namespace {
using base::Vector3;

// Reads a value, replaces one axis (0 x, 1 y, 2 z) and writes it back.
template <typename Get, typename Set>
void SetAxis(eng::Transform* t, int axis, float value, Get get, Set set) {
    if (!t) return;
    Vector3 v = (t->*get)();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    (t->*set)(v);
}
}  // namespace

void TransformUtility::SetPostion(eng::Transform* t, float x, float y, float z) {
    if (t) t->SetPosition({x, y, z});
}
void TransformUtility::SetPositionX(eng::Transform* t, float x) {
    SetAxis(t, 0, x, &eng::Transform::Position, &eng::Transform::SetPosition);
}
void TransformUtility::SetPositionY(eng::Transform* t, float y) {
    SetAxis(t, 1, y, &eng::Transform::Position, &eng::Transform::SetPosition);
}
void TransformUtility::SetPositionZ(eng::Transform* t, float z) {
    SetAxis(t, 2, z, &eng::Transform::Position, &eng::Transform::SetPosition);
}
void TransformUtility::SetEuler(eng::Transform* t, float x, float y, float z) {
    if (t) t->SetEulerAngles({x, y, z});
}
void TransformUtility::SetEulerX(eng::Transform* t, float x) {
    SetAxis(t, 0, x, &eng::Transform::EulerAngles, &eng::Transform::SetEulerAngles);
}
void TransformUtility::SetEulerY(eng::Transform* t, float y) {
    SetAxis(t, 1, y, &eng::Transform::EulerAngles, &eng::Transform::SetEulerAngles);
}
void TransformUtility::SetEulerZ(eng::Transform* t, float z) {
    SetAxis(t, 2, z, &eng::Transform::EulerAngles, &eng::Transform::SetEulerAngles);
}
void TransformUtility::SetLocalPosition(eng::Transform* t, float x, float y, float z) {
    if (t) t->SetLocalPosition({x, y, z});
}
void TransformUtility::SetLocalEulerAngles(eng::Transform* t, float x, float y, float z) {
    if (t) t->SetLocalEulerAngles({x, y, z});
}
void TransformUtility::SetLocalEulerAnglesX(eng::Transform* t, float x) {
    SetAxis(t, 0, x, &eng::Transform::LocalEulerAngles, &eng::Transform::SetLocalEulerAngles);
}
void TransformUtility::SetLocalEulerAnglesY(eng::Transform* t, float y) {
    SetAxis(t, 1, y, &eng::Transform::LocalEulerAngles, &eng::Transform::SetLocalEulerAngles);
}
void TransformUtility::SetLocalEulerAnglesZ(eng::Transform* t, float z) {
    SetAxis(t, 2, z, &eng::Transform::LocalEulerAngles, &eng::Transform::SetLocalEulerAngles);
}
void TransformUtility::SetScale(eng::Transform* t, float x, float y, float z) {
    if (t) t->SetLocalScale({x, y, z});
}

void TransformUtility::SetSizeWithCurrentAnchors(eng::RectTransform* t, int dir, float number) {
    if (!t || (dir != 0 && dir != 1)) return;
    t->SetSizeAlongAxis(dir == 0 ? eng::RectTransform::Axis::Horizontal : eng::RectTransform::Axis::Vertical, number);
}

void TransformUtility::SetContentHorizontalFit(eng::SizeFitter* fitter, int fitMode) {
    if (!fitter || fitMode < 0 || fitMode > 2) return;
    fitter->SetHorizontalFit(static_cast<eng::SizeFitter::FitMode>(fitMode));
}

void TransformUtility::SetRectTransformPos(eng::RectTransform* t, float x, float y) {
    if (t) t->SetAnchoredPosition({x, y});
}

}  // namespace GameMain::Runtime
