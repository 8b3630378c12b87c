/*
 * Adds speed times frame time to a card animation's progress and applies the result.
 */
#include "cards/CardAnimationBase.h"

#include "platform/framework/Log.h"

namespace GameMain::Runtime {

void CardAnimationBase::SetSpeed(float speed) {
    // The negated comparison also catches NaN, which a test for `speed <= 0` would let through.
    if (!(speed > 0))
        fw::Log::Warning("Card animation speed {0} is not above 0: the animation ends at once.", speed);
    Speed = speed;
}

void CardAnimationBase::Advance(float seconds) {
    float speed = GetSpeed();
    SetProgress(speed > 0 ? GetProgress() + speed * seconds : 1.0f);
}

}  // namespace GameMain::Runtime
