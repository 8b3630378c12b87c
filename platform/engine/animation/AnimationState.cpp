/*
 * Moves a clip's time by the game delta while it plays, counting in whole nanoseconds and
 * converting to seconds only at the interface.
 */
#include "platform/engine/animation/AnimationState.h"

#include "platform/engine/Time.h"

namespace eng {

double AnimationState::Time() const { return eng::Time::ToSeconds(m_Time); }
void AnimationState::SetTime(double seconds) { m_Time = eng::Time::FromSeconds(seconds); }

double AnimationState::NormalizedTime() const {
    float length = Length();
    return length > 0 ? Time() / length : 0.0;
}

void AnimationState::Play() {
    // Keeps the old m_PlayFrame; otherwise calling Play every frame would hold the time still.
    if (m_Playing) return;
    m_Playing = true;
    m_PlayFrame = eng::Time::Frame();
}

void AnimationState::Stop() {
    m_Playing = false;
    m_Time = 0;
}

void AnimationState::Advance(int64_t gameDelta) {
    // Skips the starting frame whether Play came before or after this call.
    if (!m_Playing || m_PlayFrame == eng::Time::Frame()) return;
    m_Time += gameDelta;
    if (m_Time >= eng::Time::FromSeconds(Length())) Stop();
}

}  // namespace eng
