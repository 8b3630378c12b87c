/*
 * Turns a camera's settings and its object's position and rotation into conversions between world
 * and screen, and picks the main camera. HalfExtent gives the half size of the view that both
 * conversions and Visibility's test build on. The setters refuse zero and negative sizes and
 * angles, which WorldToScreenPoint relies on when it divides by that half size. Awake and
 * OnDestroy tie the camera to Visibility's list for its whole life, enabled or not.
 */
#include "platform/engine/world/Camera.h"

#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Device.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/world/Visibility.h"

namespace eng {

using base::Vector2;
using base::Vector3;

namespace {
void Refuse(const Camera& camera, const char* what, float value) {
    EngineLog::Error(base::Format("Camera '{0}': {1} {2} refused", camera.GetGameObject()->Path(), what, value));
}
}  // namespace

void Camera::SetOrthographicSize(float v) {
    // Written as !(v > 0) so that NaN is refused too; infinity passes that test and needs its own.
    if (!(v > 0) || !std::isfinite(v)) return Refuse(*this, "orthographic size", v);
    m_OrthographicSize = v;
}

void Camera::SetFieldOfView(float v) {
    if (!(v > 0 && v < 180)) return Refuse(*this, "field of view", v);
    m_FieldOfView = v;
}

void Camera::SetNearClipPlane(float v) {
    // The current far plane is the upper bound, so the order of calls matters: with far at 1000, a
    // near plane of 2000 is refused until the far plane has been moved beyond it.
    if (!(v > 0 && v < m_Far)) return Refuse(*this, "near clip plane", v);
    m_Near = v;
}

void Camera::SetFarClipPlane(float v) {
    if (!(v > m_Near) || !std::isfinite(v)) return Refuse(*this, "far clip plane", v);
    m_Far = v;
}

float Camera::Aspect() {
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtent() const {
    // At 60 degrees this is tan(30), about 0.577 for depth 1; a perspective caller multiplies it
    // by the depth it needs.
    float halfHeight = m_Orthographic ? m_OrthographicSize : std::tan(m_FieldOfView * 0.5f * base::Mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    Vector3 view = base::Quaternion::Inverse(t->Rotation()) * (world - t->Position());
    Vector2 half = HalfExtent();
    float scale = 1;
    if (!m_Orthographic) {
        // Leaving x and y at zero gives the screen centre without dividing by zero. A negative
        // depth is still divided by, which mirrors the point, so callers have to check the
        // returned z.
        if (view.z == 0) view.x = view.y = 0;
        else scale = 1 / view.z;
    }
    float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    // Moves -1..1 to 0..size: with an orthographic size of 5 and a screen 1000 high, a view.y of
    // 2.5 gives (0.5 + 1) * 0.5 * 1000 = 750.
    return {(view.x * scale / half.x + 1) * 0.5f * w, (view.y * scale / half.y + 1) * 0.5f * h, view.z};
}

base::Ray Camera::ScreenToRay(Vector2 screen) const {
    const Transform* t = GetTransform();
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    // -1..1 across the screen.
    float nx = w > 0 ? screen.x / static_cast<float>(w) * 2 - 1 : 0;
    float ny = h > 0 ? screen.y / static_cast<float>(h) * 2 - 1 : 0;
    Vector2 half = HalfExtent();
    base::Quaternion rotation = t->Rotation();
    if (m_Orthographic) {
        Vector3 origin{nx * half.x, ny * half.y, m_Near};
        return {t->Position() + rotation * origin, rotation * Vector3::Forward()};
    }
    // With z at 1, direction * m_Near is exactly the point at depth m_Near, so the ray starts on
    // the near plane.
    Vector3 direction{nx * half.x, ny * half.y, 1};
    return {t->Position() + rotation * (direction * m_Near), rotation * direction};
}

void Camera::Awake() { Visibility::Add(this); }

void Camera::OnDestroy() { Visibility::Remove(this); }

Camera* Camera::Main() {
    EngineState* state = EngineState::Current();
    if (!state) return nullptr;
    Camera* first = nullptr;
    for (Transform* root : state->Roots()) {
        for (Camera* camera : root->GetGameObject()->FindAllInChildren<Camera>()) {
            if (!camera->IsActiveAndEnabled()) continue;
            // A tagged camera ends the search; an untagged one is only remembered, since a tagged
            // one may still follow.
            if (camera->m_Main) return camera;
            if (!first) first = camera;
        }
    }
    return first;
}

void Camera::RegisterType() {
    // The far plane is written before the near one, so that a copy of a camera whose near
    // plane lies beyond the default far plane reads back.
    ComponentTypes::Register<Camera>("Camera")
        .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property("main", &Camera::IsMain, &Camera::SetMain);
}

}  // namespace eng
