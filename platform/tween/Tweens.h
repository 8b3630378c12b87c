#pragma once
#include <cstdint>
#include <functional>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/tween/Tween.h"

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

namespace tw {

// Tweens of the current engine, advanced in its Tweens stage. Each creation call runs from
// the target's value when the delay is over to the given value over `seconds` (negative
// and NaN count as 0), and returns the tween to set up, or null (logged) when the target or
// the component it needs is missing. A destroyed target cancels its tweens at their next
// step, and only their OnTargetDestroyed runs. Axes are 0 (x), 1 (y) and 2 (z).
class Tweens {
public:
    static Tween* Position(eng::Transform* target, base::Vector3 to, double seconds);
    static Tween* LocalPosition(eng::Transform* target, base::Vector3 to, double seconds);
    // One axis of the world position (or of the local one); the other axes stay free.
    static Tween* PositionAxis(eng::Transform* target, int axis, float to, double seconds, bool local = false);
    static Tween* AnchoredPosition(eng::RectTransform* target, base::Vector2 to, double seconds);
    // Axis 0 or 1 of the anchored position.
    static Tween* AnchoredAxis(eng::RectTransform* target, int axis, float to, double seconds);
    // The local scale.
    static Tween* Scale(eng::Transform* target, base::Vector3 to, double seconds);
    static Tween* ScaleAxis(eng::Transform* target, int axis, float to, double seconds);
    // The local Euler angle about z, in degrees; x and y stay. Angles are not wrapped: 0 to
    // 360 is a whole turn.
    static Tween* RotationZ(eng::Transform* target, float degrees, double seconds);
    // World (or local) Euler angles, each interpolated on its own from the angles read back.
    static Tween* Rotation(eng::Transform* target, base::Vector3 degrees, double seconds);
    static Tween* LocalRotation(eng::Transform* target, base::Vector3 degrees, double seconds);
    // Turns the object by degrees about an axis through its own position: a world axis,
    // or with local one of its own axes.
    static Tween* Orbit(eng::Transform* target, base::Vector3 axis, float degrees, double seconds, bool local = false);
    // The alpha of the image on the rectangle, else of its raw image.
    static Tween* ImageAlpha(eng::RectTransform* target, float to, double seconds);
    // The object's tint (ObjectTint): its alpha, or its red, green and blue.
    static Tween* ObjectAlpha(eng::GameObject* target, float to, double seconds);
    static Tween* ObjectColor(eng::GameObject* target, base::Color to, double seconds);
    static Tween* GroupAlpha(eng::CanvasGroup* target, float to, double seconds);
    // Red, green and blue of the image on the rectangle (else its raw image), or of its
    // text; the alpha stays, for the alpha tweens.
    static Tween* GraphicColor(eng::RectTransform* target, base::Color to, double seconds);
    static Tween* TextColor(eng::RectTransform* target, base::Color to, double seconds);
    // onStep gets the value of every step, the exact end value last.
    static Tween* Float(float from, float to, double seconds, std::function<void(float)> onStep);
    // fn runs once the seconds are over (before OnDone).
    static Tween* Delay(double seconds, std::function<void()> fn);

    // Runs no callback; unknown and ended ids are ignored. Safe inside any callback.
    static void Cancel(int32_t id);
    // Every tween whose target is on this object (Float and Delay have none).
    static void CancelAll(const eng::GameObject* object);
    // From creation until it completes or is cancelled.
    static bool IsRunning(int32_t id);
};

}  // namespace tw
