#pragma once
#include <functional>

namespace GameMain::Runtime {

class IAnimationProxy;

// A callback without arguments; a chain of them runs in the order they were added.
using Action = std::function<void()>;

// What every animation of the family offers its owner. The owner resets an animation before
// each play, chains its own callbacks before Play, and never sees an animation end inside
// Play: the end comes on a later frame at the earliest.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    // The owner hands itself over once its script table is bound.
    virtual void OnInit(IAnimationProxy* form) = 0;
    // Add a start or an end callback (an empty one changes nothing) and return the animation.
    virtual IAnimation& OnStart(Action onStart) = 0;
    virtual IAnimation& OnEnd(Action onEnd) = 0;
    virtual IAnimation& Play() = 0;
    // Puts the animated objects back to their starting state; fires nothing.
    virtual void AnimationReset() = 0;
    virtual bool IsPlaying() const = 0;
    // Fires nothing.
    virtual IAnimation& Stop() = 0;
};

}  // namespace GameMain::Runtime
