/*
 * Holds a tween's settings and turns progress into a value on its target. The setters only store
 * what they are given; the tween store later calls ReadStart once, when the delay is over, and
 * then Apply with the progress of the step. Both switch on the same kind and cast the target to
 * the type that kind implies, so a new kind needs a matching case in each. Start and end values
 * travel in four-component vectors, with single numbers in x.
 */
#include "platform/tween/Tween.h"

#include "platform/base/Format.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/tween/Eases.h"
#include "platform/tween/ObjectTint.h"

namespace tw {

namespace {
// Any index but 0 and 1 gives z, so the axis has to be checked before it gets here.
float& At(base::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float& At(base::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
template <typename V>
float AxisOf(V v, int axis) {
    return At(v, axis);
}
template <typename V>
V WithAxis(V v, int axis, float value) {
    At(v, axis) = value;
    return v;
}

// Exact at both ends: 0 gives a, 1 gives b.
base::Vector4 Mix(base::Vector4 a, base::Vector4 b, float p) { return a * (1 - p) + b * p; }

// The alpha is only a filler: the colour kinds take the alpha from the target when they write.
base::Color Rgb(base::Vector4 v) { return {v.x, v.y, v.z, 0}; }
base::Vector4 Rgb(base::Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

Tween& Tween::Delay(double seconds) {
    m_Delay = eng::Time::FromSeconds(seconds);
    return *this;
}

Tween& Tween::Ease(int kind) {
    if (!Eases::IsKnown(kind)) {
        eng::EngineLog::Warning(base::Format("Tween {0}: ease {1} is not known, it runs linear", m_Id, kind));
        kind = 1;
    }
    m_Ease = kind;
    return *this;
}

Tween& Tween::Repeat(int passes) {
    // Clears ping-pong, so of Repeat and PingPong the later call decides.
    m_Loops = passes;
    m_PingPong = false;
    return *this;
}

Tween& Tween::PingPong(int roundTrips) {
    // Counts round trips, which the store doubles into passes: 3 here means 6 passes.
    m_Loops = roundTrips;
    m_PingPong = true;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    m_OnStart = std::move(fn);
    return *this;
}

Tween& Tween::OnDone(std::function<void()> fn) {
    m_OnDone = std::move(fn);
    return *this;
}

// Has no effect on number tweens and delayed calls, which have no target to lose.
Tween& Tween::OnTargetDestroyed(std::function<void()> fn) {
    m_OnTargetDestroyed = std::move(fn);
    return *this;
}

Tween& Tween::RealTime(bool on) {
    m_RealTime = on;
    return *this;
}

// Runs after the delay, so a target moved during the wait is tweened from where it is by then. The
// store has just checked that the target exists, and it is not tested again here.
void Tween::ReadStart() {
    eng::Component* target = m_Target.Get();
    // The kind says what the target is.
    auto transform = [target] { return static_cast<eng::Transform*>(target); };
    auto rect = [target] { return static_cast<eng::RectTransform*>(target); };
    auto graphic = [target] { return static_cast<eng::Graphic*>(target); };
    switch (m_Kind) {
        case Kind::Position: m_From = {transform()->Position(), 0}; break;
        case Kind::LocalPosition: m_From = {transform()->LocalPosition(), 0}; break;
        case Kind::PositionAxis: m_From.x = AxisOf(transform()->Position(), m_Axis); break;
        case Kind::LocalPositionAxis: m_From.x = AxisOf(transform()->LocalPosition(), m_Axis); break;
        case Kind::AnchoredPosition: m_From = {base::Vector3(rect()->AnchoredPosition()), 0}; break;
        case Kind::AnchoredAxis: m_From.x = AxisOf(rect()->AnchoredPosition(), m_Axis); break;
        case Kind::Scale: m_From = {transform()->LocalScale(), 0}; break;
        case Kind::ScaleAxis: m_From.x = AxisOf(transform()->LocalScale(), m_Axis); break;
        // Angles are blended as plain numbers, not by the shortest way: from 350 to 10 the halfway
        // value is 180.
        case Kind::RotationZ: m_From.x = transform()->LocalEulerAngles().z; break;
        case Kind::Rotation: m_From = {transform()->EulerAngles(), 0}; break;
        case Kind::LocalRotation: m_From = {transform()->LocalEulerAngles(), 0}; break;
        // The orbits keep the whole rotation instead of angles, and every step turns from it anew,
        // so no rounding builds up.
        case Kind::Orbit: m_StartRotation = transform()->Rotation(); break;
        case Kind::LocalOrbit: m_StartRotation = transform()->LocalRotation(); break;
        case Kind::GraphicAlpha: m_From.x = graphic()->Color().a; break;
        case Kind::GraphicColor: m_From = Rgb(graphic()->Color()); break;
        case Kind::GroupAlpha: m_From.x = static_cast<eng::CanvasGroup*>(target)->Alpha(); break;
        // The object had a tint when the tween was made but may have lost it since; a default
        // colour then stands in.
        case Kind::ObjectAlpha: m_From.x = ObjectTint::Read(*target->GetGameObject()).value_or(base::Color()).a; break;
        case Kind::ObjectColor: m_From = Rgb(ObjectTint::Read(*target->GetGameObject()).value_or(base::Color())); break;
        case Kind::Float:
        case Kind::Call: break;  // Float starts where it was told to
    }
}

void Tween::Apply(float p) {
    eng::Component* target = m_Target.Get();
    if (HasTarget() && !target) return;  // destroyed by a callback: cancelled at the next step
    // The kind says what the target is.
    auto transform = [target] { return static_cast<eng::Transform*>(target); };
    auto rect = [target] { return static_cast<eng::RectTransform*>(target); };
    auto graphic = [target] { return static_cast<eng::Graphic*>(target); };
    // From 2 to 10 at p = 0.25 this gives 2 * 0.75 + 10 * 0.25 = 4. The orbits do not use it,
    // their m_To being an axis and an angle.
    base::Vector4 v = Mix(m_From, m_To, p);
    switch (m_Kind) {
        case Kind::Position: transform()->SetPosition(v.XYZ()); break;
        case Kind::LocalPosition: transform()->SetLocalPosition(v.XYZ()); break;
        // The other axes are read afresh at each write, so an x tween and a y tween can run on one
        // target together.
        case Kind::PositionAxis: transform()->SetPosition(WithAxis(transform()->Position(), m_Axis, v.x)); break;
        case Kind::LocalPositionAxis:
            transform()->SetLocalPosition(WithAxis(transform()->LocalPosition(), m_Axis, v.x));
            break;
        case Kind::AnchoredPosition: rect()->SetAnchoredPosition({v.x, v.y}); break;
        case Kind::AnchoredAxis: rect()->SetAnchoredPosition(WithAxis(rect()->AnchoredPosition(), m_Axis, v.x)); break;
        case Kind::Scale: transform()->SetLocalScale(v.XYZ()); break;
        case Kind::ScaleAxis: transform()->SetLocalScale(WithAxis(transform()->LocalScale(), m_Axis, v.x)); break;
        case Kind::RotationZ: transform()->SetLocalEulerAngles(WithAxis(transform()->LocalEulerAngles(), 2, v.x)); break;
        case Kind::Rotation: transform()->SetEulerAngles(v.XYZ()); break;
        case Kind::LocalRotation: transform()->SetLocalEulerAngles(v.XYZ()); break;
        case Kind::Orbit:
            // The turn is multiplied on the left here and on the right for LocalOrbit; swapping
            // the order changes the frame in which the axis is taken.
            transform()->SetRotation(base::Quaternion::AngleAxis(m_To.w * p, m_To.XYZ()) * m_StartRotation);
            break;
        case Kind::LocalOrbit:
            transform()->SetLocalRotation(m_StartRotation * base::Quaternion::AngleAxis(m_To.w * p, m_To.XYZ()));
            break;
        case Kind::GraphicAlpha: {
            base::Color c = graphic()->Color();
            graphic()->SetColor({c.r, c.g, c.b, v.x});
            break;
        }
        case Kind::GraphicColor: graphic()->SetColor({v.x, v.y, v.z, graphic()->Color().a}); break;
        case Kind::GroupAlpha: static_cast<eng::CanvasGroup*>(target)->SetAlpha(v.x); break;
        case Kind::ObjectAlpha:
            ObjectTint::Write(*target->GetGameObject(), {0, 0, 0, v.x}, ObjectTint::Part::Alpha);
            break;
        case Kind::ObjectColor: ObjectTint::Write(*target->GetGameObject(), Rgb(v), ObjectTint::Part::Rgb); break;
        case Kind::Float:
            // v is captured by reference, which relies on Dispatch running the function before it
            // returns.
            if (m_OnStep) eng::Dispatch(eng::DispatchContext(nullptr, "tween step"), [this, &v] { m_OnStep(v.x); });
            break;
        case Kind::Call: break;
    }
}

}  // namespace tw
