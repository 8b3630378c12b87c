#pragma once
#include <cstdint>
#include <functional>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector4.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw {

// One tween, made by a creation call of Tweens and set up at once through the settings
// below (each returns the tween, for chaining). It first moves in the Tweens stage of the
// next frame; nothing completes inside the call that made it, not even a tween of 0 s.
// The reference is good only while the tween runs: keep Id(), not the reference.
class Tween {
public:
    // What the tween drives, as the creation call of Tweens said.
    enum class Kind : uint8_t {
        Position,
        LocalPosition,
        PositionAxis,
        LocalPositionAxis,
        AnchoredPosition,
        AnchoredAxis,
        Scale,
        ScaleAxis,
        RotationZ,
        Rotation,
        LocalRotation,
        Orbit,
        LocalOrbit,
        GraphicAlpha,
        GraphicColor,
        GroupAlpha,
        ObjectAlpha,
        ObjectColor,
        Float,
        Call,
    };
    // Only the tween store makes tweens that run; a default one is a free slot.
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Seconds before it starts (negative and NaN count as 0). When they are over, the
    // start values are read, OnStart runs and the time left over counts towards the tween.
    Tween& Delay(double seconds);
    // An ease number of Eases; any other number runs linear, with one warning.
    Tween& Ease(int kind);
    // n passes from start to end; n <= 0 repeats until cancelled.
    Tween& Repeat(int passes);
    // n round trips, there and back; n <= 0 goes on until cancelled. It ends where it started.
    Tween& PingPong(int roundTrips);
    Tween& OnStart(std::function<void()> fn);
    // Runs once the exact end value has been written.
    Tween& OnDone(std::function<void()> fn);
    // Runs when the tween is cancelled because its target was destroyed (at its next step).
    // Cancel and CancelAll never run it.
    Tween& OnTargetDestroyed(std::function<void()> fn);
    // On the real clock instead of the game clock.
    Tween& RealTime(bool on = true);
    // Never 0, and never that of another tween of this process.
    int32_t Id() const { return m_Id; }

private:
    friend class Tweens;
    friend class TweenStore;

    enum class State : uint8_t { Free, Live, Dead };

    Tween& operator=(Tween&&) = default;
    bool HasTarget() const { return m_Kind != Kind::Float && m_Kind != Kind::Call; }
    // The target's current values, when the delay is over.
    void ReadStart();
    // Writes the value at eased progress p (0 is the start value, 1 the end value, both exact).
    void Apply(float p);

    State m_State = State::Free;
    Kind m_Kind = Kind::Call;
    bool m_Started = false;
    bool m_PingPong = false;
    bool m_RealTime = false;
    uint8_t m_Axis = 0;
    int m_Ease = 0;
    int m_Loops = 1;
    int32_t m_Id = 0;
    int32_t m_OwnerId = 0;  // the target's object, for CancelAll (still known once it is destroyed)
    int64_t m_CreatedFrame = 0;
    int64_t m_Delay = 0;     // ns
    int64_t m_Duration = 0;  // ns, one pass
    int64_t m_Elapsed = 0;   // ns since the first step, delay included
    eng::Ref<eng::Component> m_Target;
    base::Vector4 m_From;
    base::Vector4 m_To;  // Orbit: the axis, and the degrees in w
    base::Quaternion m_StartRotation;
    std::function<void(float)> m_OnStep;
    std::function<void()> m_Call;
    std::function<void()> m_OnStart;
    std::function<void()> m_OnDone;
    std::function<void()> m_OnTargetDestroyed;
};

}  // namespace tw
