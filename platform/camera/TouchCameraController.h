#pragma once
#include <optional>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {
class Camera;
}

namespace cam {

// Moves the camera on its own object over the ground plane (y = 0) from touches, once a
// frame after every component's LateUpdate, so that whatever else moves in LateUpdate has
// moved first:
// - giveUpControl set: nothing at all that frame;
// - locked with a lock target: the object goes to (target x, 10, target z);
// - otherwise one finger pans, keeping the ground point under the finger under it, and two
//   fingers pinch-zoom (a perspective camera's height, an orthographic camera's size).
// Touches over the UI do neither. The pan keeps the object's x and z within the
// bounds, the zoom within [zoomMin, zoomMax].
class TouchCameraController final : public eng::ScriptComponent {
public:
    static constexpr float kLockHeight = 10;

    bool giveUpControl = false;
    bool locked = false;
    eng::Ref<eng::GameObject> lockTarget;
    // Lowest and highest x (in x) and z (in y) of the object while panning.
    base::Vector2 boundsMin{-1000, -1000};
    base::Vector2 boundsMax{1000, 1000};
    float zoomMin = 2;
    float zoomMax = 40;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step();
    void Pan(eng::Camera& camera);
    void Zoom(eng::Camera& camera);
    // Where the ray through the screen point meets the ground, if it does.
    std::optional<base::Vector3> GroundPoint(const eng::Camera& camera, base::Vector2 screen) const;

    eng::Engine::HookId m_Hook = 0;
};

}  // namespace cam
