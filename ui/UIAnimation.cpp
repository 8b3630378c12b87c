/*
 * Registers an animation with its owner and keeps its start and end callbacks. A derived class
 * fires the chains itself, or uses EndNextFrame when there is nothing to wait for. That deferred
 * end is tracked by one id, so at most one is pending.
 */
#include "ui/UIAnimation.h"

#include <exception>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/lua/ScriptError.h"
#include "platform/tween/Tweens.h"
#include "scripting/LuaComponent.h"
#include "ui/IAnimationProxy.h"

namespace GameMain::Runtime {

void UIAnimation::Awake() {
    IAnimationProxy* owner = GetGameObject()->FindInParents<IAnimationProxy>(true);
    if (!owner) {
        SetEnabled(false);
        return;
    }
    switch (animationType) {
        case AnimationType::OpenAnimation: owner->SetOpenAnimation(this); break;
        case AnimationType::CloseAnimation: owner->SetCloseAnimation(this); break;
        case AnimationType::OtherAnimation: owner->otherAnimationList().emplace_back(this); break;
        case AnimationType::ActivationAnimation:
        case AnimationType::PassivationAnimation: break;
    }
}

IAnimation& UIAnimation::OnStart(Action onStart) {
    if (onStart) _onStart.push_back(std::move(onStart));
    return *this;
}

IAnimation& UIAnimation::OnEnd(Action onEnd) {
    if (onEnd) _onEnd.push_back(std::move(onEnd));
    return *this;
}

void UIAnimation::OnStart() { Fire(_onStart); }

void UIAnimation::OnEnd() { Fire(_onEnd); }

void UIAnimation::ClearCallbacks() {
    _onStart.clear();
    _onEnd.clear();
}

void UIAnimation::Fire(std::vector<Action>& chain) {
    // If the first of two callbacks adds a third, this run still makes two calls and the third
    // stays in the chain.
    std::vector<Action> firing = std::exchange(chain, {});
    for (const Action& callback : firing) {
        try {
            callback();
        } catch (const luab::ScriptError& e) {
            LuaComponent::LogException(e.what(), e.Traceback());
        } catch (const std::exception& e) {
            LuaComponent::LogException(e.what(), "");
        }
    }
}

void UIAnimation::EndNextFrame() {
    // Without this, two calls before the next frame would fire the end chain twice.
    CancelDeferredEnd();
    // The reference, not this, is captured, so the call does nothing if the animation is destroyed
    // before it runs.
    eng::Ref<UIAnimation> self(this);
    tw::Tween* call = tw::Tweens::Delay(0, [self] {
        if (UIAnimation* animation = self.Get()) {
            // Cleared before OnEnd, because an end callback may schedule a new deferred end whose
            // id must not be lost.
            animation->m_DeferredEnd = 0;
            animation->OnEnd();
        }
    });
    m_DeferredEnd = call ? call->Id() : 0;
}

void UIAnimation::CancelDeferredEnd() {
    // Zero means nothing is pending, so repeated cancels are harmless.
    if (m_DeferredEnd != 0) tw::Tweens::Cancel(std::exchange(m_DeferredEnd, 0));
}

}  // namespace GameMain::Runtime
