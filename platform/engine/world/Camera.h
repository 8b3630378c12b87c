#pragma once
#include "platform/base/Ray.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

// A view of the scene over the whole screen, looking along its object's forward (+Z) with
// its up (+Y); the object's scale plays no part. Orthographic cameras see a box
// 2 x orthographicSize high; perspective ones a pyramid of fieldOfView degrees, top to
// bottom. Screen points are pixels from the lower left; their z is the depth in world units
// in front of the camera. Nothing is drawn.
class Camera final : public ScriptComponent {
public:
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool v) { m_Orthographic = v; }
    float OrthographicSize() const { return m_OrthographicSize; }
    // Refused (logged) unless > 0.
    void SetOrthographicSize(float v);
    float FieldOfView() const { return m_FieldOfView; }
    // Refused (logged) unless strictly between 0 and 180 degrees.
    void SetFieldOfView(float v);
    float NearClipPlane() const { return m_Near; }
    // Refused (logged) unless > 0 and below the far plane.
    void SetNearClipPlane(float v);
    float FarClipPlane() const { return m_Far; }
    // Refused (logged) unless beyond the near plane.
    void SetFarClipPlane(float v);
    // Tagged as the main camera.
    bool IsMain() const { return m_Main; }
    void SetMain(bool v) { m_Main = v; }

    // Screen width over height (1 without a screen).
    static float Aspect();
    // x, y in pixels and z the depth; a point with z <= 0 is not in front of the camera, and
    // at z == 0 a perspective camera gives the screen centre.
    base::Vector3 WorldToScreenPoint(base::Vector3 world) const;
    // From the near plane through the screen point, away from the camera.
    base::Ray ScreenToRay(base::Vector2 screen) const;

    // The first active and enabled camera tagged main in hierarchy order, else the first
    // active and enabled one; null when there is none.
    static Camera* Main();

    // Half the view's width and height at depth 1 (perspective) or at any depth (orthographic).
    base::Vector2 HalfExtent() const;

    static void RegisterType();

protected:
    // Cameras join the visibility pass when they wake and leave it when destroyed.
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_Near = 0.3f;
    float m_Far = 1000;
    bool m_Main = false;
};

}  // namespace eng
