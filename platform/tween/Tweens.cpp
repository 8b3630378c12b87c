/*
 * Turns each creation call into a tween in the store: the arguments are checked, the end value is
 * packed into a four-component vector, and the kind is chosen by which the tween later casts its
 * target. Refused calls log a line and return null, so a caller that chains settings has to test
 * the result first. Calls with a target end in Make; the number tween and the delayed call have
 * none and go to the store directly.
 */
#include "platform/tween/Tweens.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/ObjectTint.h"
#include "platform/tween/TweenStore.h"

namespace tw {

using Kind = Tween::Kind;

namespace {
// The tween, or null with a line saying what was missing.
Tween* Make(const char* call, Kind kind, eng::Component* target, double seconds, base::Vector4 to, int axis = 0) {
    // The target must already be of the type its kind stands for: GraphicAlpha, for one, is later
    // cast to a Graphic without a check.
    if (!target) {
        eng::EngineLog::Warning(base::Format("Tweens.{0}: no target", call));
        return nullptr;
    }
    return TweenStore::Instance().Create(kind, target, seconds, to, axis);
}

bool AxisOk(const char* call, int axis, int axes) {
    // With axes = 3, 0 to 2 pass and 3 is refused; unchecked, a larger number would end up as z.
    if (axis >= 0 && axis < axes) return true;
    eng::EngineLog::Warning(base::Format("Tweens.{0}: axis {1} is not between 0 and {2}", call, axis, axes - 1));
    return false;
}

// The component a tween of the rectangle needs, or null with a line naming what is missing.
template <typename... Wanted>
eng::Graphic* GraphicOn(const char* call, eng::RectTransform* rect, const char* what) {
    if (!rect) return nullptr;  // Make says so
    // The types are tried in the order given and the first one found wins; the rest are then not
    // looked up.
    eng::Graphic* found = nullptr;
    ((found = found ? found : static_cast<eng::Graphic*>(rect->GetComponent<Wanted>())), ...);
    if (!found) eng::EngineLog::Warning(base::Format("Tweens.{0}: '{1}' has no {2}", call, rect->GetGameObject()->Path(), what));
    return found;
}

Tween* MakeTint(const char* call, Kind kind, eng::GameObject* target, double seconds, base::Vector4 to) {
    // Asked once now, so that a call with nothing to change is refused; a null target goes on to
    // Make for its message.
    if (target && !ObjectTint::Read(*target)) {
        eng::EngineLog::Warning(base::Format("Tweens.{0}: '{1}' has nothing to tint", call, target->Path()));
        return nullptr;
    }
    // The transform stands in for the object, since the store holds components; the tween gets
    // back to the object through it.
    return Make(call, kind, target ? target->GetTransform() : nullptr, seconds, to);
}
}  // namespace

Tween* Tweens::Position(eng::Transform* target, base::Vector3 to, double seconds) {
    return Make("Position", Kind::Position, target, seconds, {to, 0});
}

Tween* Tweens::LocalPosition(eng::Transform* target, base::Vector3 to, double seconds) {
    return Make("LocalPosition", Kind::LocalPosition, target, seconds, {to, 0});
}

Tween* Tweens::PositionAxis(eng::Transform* target, int axis, float to, double seconds, bool local) {
    // The axis is checked before the target, so with both wrong only the axis is logged.
    if (!AxisOk("PositionAxis", axis, 3)) return nullptr;
    return Make("PositionAxis", local ? Kind::LocalPositionAxis : Kind::PositionAxis, target, seconds, {to, 0, 0, 0},
                axis);
}

Tween* Tweens::AnchoredPosition(eng::RectTransform* target, base::Vector2 to, double seconds) {
    return Make("AnchoredPosition", Kind::AnchoredPosition, target, seconds, {to.x, to.y, 0, 0});
}

Tween* Tweens::AnchoredAxis(eng::RectTransform* target, int axis, float to, double seconds) {
    if (!AxisOk("AnchoredAxis", axis, 2)) return nullptr;
    return Make("AnchoredAxis", Kind::AnchoredAxis, target, seconds, {to, 0, 0, 0}, axis);
}

Tween* Tweens::Scale(eng::Transform* target, base::Vector3 to, double seconds) {
    return Make("Scale", Kind::Scale, target, seconds, {to, 0});
}

Tween* Tweens::ScaleAxis(eng::Transform* target, int axis, float to, double seconds) {
    if (!AxisOk("ScaleAxis", axis, 3)) return nullptr;
    return Make("ScaleAxis", Kind::ScaleAxis, target, seconds, {to, 0, 0, 0}, axis);
}

Tween* Tweens::RotationZ(eng::Transform* target, float degrees, double seconds) {
    // The degrees are an end value, not a turn to add: from 0, 720 makes two full turns.
    return Make("RotationZ", Kind::RotationZ, target, seconds, {degrees, 0, 0, 0});
}

Tween* Tweens::Rotation(eng::Transform* target, base::Vector3 degrees, double seconds) {
    return Make("Rotation", Kind::Rotation, target, seconds, {degrees, 0});
}

Tween* Tweens::LocalRotation(eng::Transform* target, base::Vector3 degrees, double seconds) {
    return Make("LocalRotation", Kind::LocalRotation, target, seconds, {degrees, 0});
}

Tween* Tweens::Orbit(eng::Transform* target, base::Vector3 axis, float degrees, double seconds, bool local) {
    // Here the degrees are a turn counted from the start rotation, put into w beside the axis.
    return Make("Orbit", local ? Kind::LocalOrbit : Kind::Orbit, target, seconds, {axis, degrees});
}

Tween* Tweens::ImageAlpha(eng::RectTransform* target, float to, double seconds) {
    eng::Graphic* graphic = GraphicOn<eng::Image, eng::RawImage>("ImageAlpha", target, "image");
    // GraphicOn has logged the missing image; a null target is let through so that Make logs that
    // instead.
    if (target && !graphic) return nullptr;
    return Make("ImageAlpha", Kind::GraphicAlpha, graphic, seconds, {to, 0, 0, 0});
}

Tween* Tweens::ObjectAlpha(eng::GameObject* target, float to, double seconds) {
    return MakeTint("ObjectAlpha", Kind::ObjectAlpha, target, seconds, {to, 0, 0, 0});
}

Tween* Tweens::ObjectColor(eng::GameObject* target, base::Color to, double seconds) {
    // The alpha of the given colour is not used; the object keeps its own.
    return MakeTint("ObjectColor", Kind::ObjectColor, target, seconds, {to.r, to.g, to.b, 0});
}

Tween* Tweens::GroupAlpha(eng::CanvasGroup* target, float to, double seconds) {
    return Make("GroupAlpha", Kind::GroupAlpha, target, seconds, {to, 0, 0, 0});
}

Tween* Tweens::GraphicColor(eng::RectTransform* target, base::Color to, double seconds) {
    eng::Graphic* graphic = GraphicOn<eng::Image, eng::RawImage>("GraphicColor", target, "image");
    if (target && !graphic) return nullptr;
    return Make("GraphicColor", Kind::GraphicColor, graphic, seconds, {to.r, to.g, to.b, 0});
}

Tween* Tweens::TextColor(eng::RectTransform* target, base::Color to, double seconds) {
    eng::Graphic* graphic = GraphicOn<eng::Text>("TextColor", target, "text");
    if (target && !graphic) return nullptr;
    return Make("TextColor", Kind::GraphicColor, graphic, seconds, {to.r, to.g, to.b, 0});
}

Tween* Tweens::Float(float from, float to, double seconds, std::function<void(float)> onStep) {
    Tween* t = TweenStore::Instance().Create(Kind::Float, nullptr, seconds, {to, 0, 0, 0});
    if (!t) return nullptr;
    // Filled in after Create, which is in time because the first step comes in a later frame.
    t->m_From = {from, 0, 0, 0};
    t->m_OnStep = std::move(onStep);
    return t;
}

Tween* Tweens::Delay(double seconds, std::function<void()> fn) {
    Tween* t = TweenStore::Instance().Create(Kind::Call, nullptr, seconds);
    // The wait is the tween's one pass and fn runs when the tween finishes: Repeat(3) on a delay
    // of 1 s gives one call after 3 s, not three calls.
    if (t) t->m_Call = std::move(fn);
    return t;
}

// An id that has already ended, or 0, is ignored.
void Tweens::Cancel(int32_t id) { TweenStore::Instance().Cancel(id); }

void Tweens::CancelAll(const eng::GameObject* object) {
    // Matches the object's own id only, so tweens on its children go on, as do number tweens and
    // delayed calls, which belong to no object.
    if (object) TweenStore::Instance().CancelAll(*object);
}

bool Tweens::IsRunning(int32_t id) { return TweenStore::Instance().IsRunning(id); }

}  // namespace tw
