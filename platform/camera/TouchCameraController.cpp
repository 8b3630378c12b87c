/*
 * Drives a camera from touches through one engine hook, held from OnEnable to OnDisable. Each Step
 * picks a single action: nothing, following the lock target, panning or zooming. Panning projects
 * finger positions onto the ground through GroundPoint, while zooming needs only the distance
 * between the fingers. No gesture state is kept between frames, since each touch carries its own
 * delta.
 */
#include "platform/camera/TouchCameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/UiInput.h"
#include "platform/engine/world/Camera.h"

namespace cam {

using base::Vector2;
using base::Vector3;

namespace {
bool OverUi(const eng::Touch& touch) { return eng::UiInput::IsPointerOverUi(touch.fingerId); }
}  // namespace

void TouchCameraController::OnEnable() {
    // A hook after the LateUpdate pass rather than LateUpdate itself: the map's late step
    // must see the camera where the last frame left it, whichever was made first.
    if (eng::Engine* engine = eng::Engine::Current())
        m_Hook = engine->AddStageHook(eng::Stage::LateUpdate, 0, [this] { Step(); }, "camera controller");
}

void TouchCameraController::OnDisable() {
    // The hook's lambda holds this, so it must not outlive the component. An id of 0 means that no
    // hook is held.
    if (eng::Engine* engine = eng::Engine::Current(); engine && m_Hook != 0) engine->RemoveStageHook(m_Hook);
    m_Hook = 0;
}

void TouchCameraController::Step() {
    if (!HasStarted() || giveUpControl) return;
    eng::Transform* self = GetTransform();
    // A lock without a target falls through to touch control. The locked position is not held to
    // the pan bounds; the next pan that takes effect brings it back inside them.
    if (locked) {
        if (eng::GameObject* target = lockTarget.Get()) {
            Vector3 p = target->GetTransform()->Position();
            self->SetPosition({p.x, kLockHeight, p.z});
            return;
        }
    }
    eng::Camera* camera = GetComponent<eng::Camera>();
    if (!camera) return;
    if (eng::Input::TouchCount() == 1)
        Pan(*camera);
    else if (eng::Input::TouchCount() == 2)
        Zoom(*camera);
}

void TouchCameraController::Pan(eng::Camera& camera) {
    eng::Touch touch = eng::Input::Touch(0);
    if (touch.phase != eng::TouchPhase::Moved || OverUi(touch)) return;
    // Both points are cast through the camera as it stands now, so their difference is the
    // finger's travel on the ground. If the point goes from x = 5 to x = 7, the camera moves by -2
    // and the ground seems to stick to the finger.
    std::optional<Vector3> from = GroundPoint(camera, touch.position - touch.delta);
    std::optional<Vector3> to = GroundPoint(camera, touch.position);
    if (!from || !to) return;
    eng::Transform* self = GetTransform();
    Vector3 p = self->Position() + (*from - *to);
    // The axes are clamped separately, so a pan against one edge still slides along it.
    p.x = base::Mathf::Clamp(p.x, boundsMin.x, boundsMax.x);
    p.z = base::Mathf::Clamp(p.z, boundsMin.y, boundsMax.y);
    self->SetPosition(p);
}

void TouchCameraController::Zoom(eng::Camera& camera) {
    eng::Touch a = eng::Input::Touch(0);
    eng::Touch b = eng::Input::Touch(1);
    // One moving finger is enough: the other may rest and contributes its own delta.
    if (a.phase != eng::TouchPhase::Moved && b.phase != eng::TouchPhase::Moved) return;
    if (OverUi(a) || OverUi(b)) return;
    float before = Vector2::Distance(a.position - a.delta, b.position - b.delta);
    float now = Vector2::Distance(a.position, b.position);
    // Written as a negated test so that NaN is refused along with zero, before the division.
    if (!(before > 0) || !(now > 0)) return;
    // Fingers moving apart bring the ground closer.
    float factor = before / now;
    if (camera.Orthographic()) {
        camera.SetOrthographicSize(base::Mathf::Clamp(camera.OrthographicSize() * factor, zoomMin, zoomMax));
        return;
    }
    // Fingers going from 100 to 200 apart give a factor of 0.5, so a height of 20 becomes 10. Only
    // y changes; the camera does not move along its view direction.
    eng::Transform* self = GetTransform();
    Vector3 p = self->Position();
    p.y = base::Mathf::Clamp(p.y * factor, zoomMin, zoomMax);
    self->SetPosition(p);
}

std::optional<Vector3> TouchCameraController::GroundPoint(const eng::Camera& camera, Vector2 screen) const {
    base::Ray ray = camera.ScreenToRay(screen);
    // A ray almost parallel to the ground would divide by nearly zero and land extremely far away.
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    // Solves origin.y + t * direction.y = 0: from height 10 with direction.y = -0.5, t is 20. A
    // negative t means the ground lies behind the ray, as when looking up from above it.
    float t = -ray.origin.y / ray.direction.y;
    if (t < 0) return std::nullopt;
    return ray.GetPoint(t);
}

void TouchCameraController::RegisterType() {
    eng::ComponentTypes::Register<TouchCameraController>("TouchCameraController")
        .Field("giveUpControl", &TouchCameraController::giveUpControl)
        .Field("locked", &TouchCameraController::locked)
        .Field("lockTarget", &TouchCameraController::lockTarget)
        .Field("boundsMin", &TouchCameraController::boundsMin)
        .Field("boundsMax", &TouchCameraController::boundsMax)
        .Field("zoomMin", &TouchCameraController::zoomMin)
        .Field("zoomMax", &TouchCameraController::zoomMax);
}

}  // namespace cam
