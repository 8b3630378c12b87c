#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/ScriptComponent.h"
#include "ui/AnimationType.h"
#include "ui/IAnimation.h"

namespace GameMain::Runtime {

// Base of the form and page animations. When it is created (Awake) it registers with the
// nearest IAnimationProxy on its own object or above it, by its animationType: open and
// close animations replace what the owner held, other animations are appended, activation
// and passivation animations are not registered. Without an owner it disables itself.
//
// The start and end chains: OnStart/OnEnd(callback) add to them; a derived class fires one
// with OnStart()/OnEnd(). Firing takes the chain out first, then runs each callback on its
// own: a failing one is logged ("Lua exception : {0}\n {1}") and the others still run, and a
// callback added while the chain fires waits for the next firing.
class UIAnimation : public eng::ScriptComponent, public IAnimation {
public:
    AnimationType GetAnimationType() const { return animationType; }
    void SetAnimationType(AnimationType type) { animationType = type; }

    IAnimation& OnStart(Action onStart) final;
    IAnimation& OnEnd(Action onEnd) final;
    // Callbacks waiting in each chain.
    int StartCallbackCount() const { return static_cast<int>(_onStart.size()); }
    int EndCallbackCount() const { return static_cast<int>(_onEnd.size()); }

    // Registers animationType on a derived type's template entry.
    template <typename Builder>
    static Builder& AnimationFields(Builder& builder) {
        return builder.Field("animationType", &UIAnimation::animationType);
    }

protected:
    UIAnimation() = default;
    // Derived classes that override it call this one first.
    void Awake() override;
    void OnStart();
    void OnEnd();
    void ClearCallbacks();
    // Fires the end chain on the next frame (in its Tweens stage): the end of an animation
    // that has nothing to run. A later Stop or reset drops it with CancelDeferredEnd.
    void EndNextFrame();
    void CancelDeferredEnd();

private:
    static void Fire(std::vector<Action>& chain);

    std::vector<Action> _onStart;
    std::vector<Action> _onEnd;
    AnimationType animationType = AnimationType::OpenAnimation;
    int32_t m_DeferredEnd = 0;
};

}  // namespace GameMain::Runtime
