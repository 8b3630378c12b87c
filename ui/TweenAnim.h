#pragma once
#include <cstdint>

#include "platform/engine/ScriptComponent.h"

namespace tw {
class Tween;
}

namespace GameMain::Runtime {

// A small one-shot tween of one element of a form (see TweenProxy). Each member snaps its
// element to `begin` when its object becomes active; Play tweens the element from where it
// stands to `end` over `time` seconds after `delay`, with the ease `type`; Reset cancels that
// tween and puts `begin` back. A member whose target is missing at Play destroys itself.
class TweenAnim : public eng::ScriptComponent {
public:
    virtual void Play() = 0;
    virtual void Reset() = 0;
    // The tween the last Play started; 0 before any.
    int32_t TweenId() const { return tweenId; }

    // The fields every member has, on a member's template entry.
    template <typename Builder>
    static Builder& TimingFields(Builder& builder) {
        return builder.Field("delay", &TweenAnim::delay).Field("time", &TweenAnim::time).Field("type", &TweenAnim::type);
    }

protected:
    TweenAnim() = default;
    // Cancels the tween of the last Play (a second Play would otherwise orphan it).
    void CancelTween();
    // Cancels the earlier tween, sets up the new one and keeps its id.
    void Start(tw::Tween* tween);

    float delay = 0;
    float time = 0;
    int type = 1;  // linear
    int32_t tweenId = 0;
};

}  // namespace GameMain::Runtime
