#pragma once
#include <cstdint>

#include "platform/engine/ScriptComponent.h"

namespace fx {

// The dissolve effect of an interface element. Only its factor is kept: it goes from 0 to 1
// over `duration` seconds of game time, after `initialDelay`; nothing is drawn.
class UiDissolve final : public eng::ScriptComponent {
public:
    // Runs the effect; UiDissolve advances it each frame in its Update.
    class EffectPlayer {
    public:
        // From the start: the delay and the factor begin again.
        void Play();
        // Where it is: the factor stays.
        void Stop();
        // Back to the start, stopped.
        void Reset();
        bool IsPlaying() const { return m_Playing; }
        float Duration() const { return m_Duration; }
        float InitialDelay() const { return m_InitialDelay; }
        float Factor() const { return m_Factor; }
        // Negative and NaN read as 0.
        void SetDuration(float seconds);
        void SetInitialDelay(float seconds);
        void Advance(int64_t gameDeltaNs);

    private:
        float m_Duration = 1;
        float m_InitialDelay = 0;
        float m_Factor = 0;
        double m_Elapsed = 0;  // seconds since Play, the delay included
        bool m_Playing = false;
    };

    EffectPlayer effectPlayer;

    static void RegisterType();

protected:
    void Update() override;
};

}  // namespace fx
