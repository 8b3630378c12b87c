/*
 * Times a dissolve: Update passes each frame's game time in nanoseconds to the player, which turns
 * the time since Play into a factor from 0 to 1. The player stops itself on reaching 1 and then
 * keeps that factor.
 */
#include "platform/effects/UiDissolve.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace fx {

namespace {
float NonNegative(float seconds) { return std::isnan(seconds) || seconds < 0 ? 0.0f : seconds; }
}  // namespace

void UiDissolve::EffectPlayer::Play() {
    m_Elapsed = 0;
    m_Factor = 0;
    m_Playing = true;
}

// There is no resuming: Play is what sets the player running, and it starts from zero.
void UiDissolve::EffectPlayer::Stop() { m_Playing = false; }

void UiDissolve::EffectPlayer::Reset() {
    m_Playing = false;
    m_Elapsed = 0;
    m_Factor = 0;
}

void UiDissolve::EffectPlayer::SetDuration(float seconds) { m_Duration = NonNegative(seconds); }

void UiDissolve::EffectPlayer::SetInitialDelay(float seconds) { m_InitialDelay = NonNegative(seconds); }

void UiDissolve::EffectPlayer::Advance(int64_t gameDeltaNs) {
    if (!m_Playing) return;
    m_Elapsed += static_cast<double>(gameDeltaNs) / 1e9;
    double run = m_Elapsed - m_InitialDelay;
    // During the delay the factor keeps the 0 that Play gave it.
    if (run < 0) return;
    // A zero duration jumps to 1 as soon as the delay is over, and is caught here before the
    // division.
    if (m_Duration <= 0 || run >= m_Duration) {
        m_Factor = 1;
        m_Playing = false;
        return;
    }
    // With a delay of 1 and a duration of 2, an elapsed time of 2 gives 0.5. Both settings are
    // read afresh each time, so changing one during a run can make the factor jump.
    m_Factor = static_cast<float>(run / m_Duration);
}

void UiDissolve::Update() { effectPlayer.Advance(eng::Time::GameDelta()); }

void UiDissolve::RegisterType() {
    eng::ComponentTypes::Register<UiDissolve>("UiDissolve")
        .Property(
            "duration", [](const UiDissolve& d) { return d.effectPlayer.Duration(); },
            [](UiDissolve& d, float v) { d.effectPlayer.SetDuration(v); })
        .Property(
            "initialDelay", [](const UiDissolve& d) { return d.effectPlayer.InitialDelay(); },
            [](UiDissolve& d, float v) { d.effectPlayer.SetInitialDelay(v); });
}

}  // namespace fx
