/*
 * Runs a small state machine on game time: Play moves Stopped to Preparing, a later Update moves
 * on to Playing, and Stop leads back from either. While playing, Update advances the time, handles
 * the clip's end, then reports a changed frame. Handlers may call Stop themselves, so the state is
 * tested again after prepareCompleted and loopPointReached.
 */
#include "platform/video/VideoPlayer.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace video {

void VideoPlayer::Play() {
    if (m_State != State::Stopped) return;
    m_State = State::Preparing;
    m_PlayFrame = eng::Time::Frame();
}

void VideoPlayer::Stop() {
    m_State = State::Stopped;
    m_Prepared.reset();
    m_Time = 0;
    m_LastFrame = -1;
}

void VideoPlayer::SetTime(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, becomes 0 too.
    if (!(seconds >= 0)) seconds = 0;
    m_Time = seconds;
    if (m_State == State::Playing && clockResyncOccurred) clockResyncOccurred(*this, seconds);
}

int64_t VideoPlayer::frame() const {
    if (!m_Prepared || m_State != State::Playing) return -1;
    return static_cast<int64_t>(std::floor(m_Time * m_Prepared->frameRate()));
}

void VideoPlayer::Prepare() {
    std::shared_ptr<VideoClip> source = clip ? clip : (Url.empty() ? nullptr : VideoClip::LoadFile(Url));
    if (!source) {
        m_State = State::Stopped;
        if (errorReceived) errorReceived(*this, Url.empty() ? "no clip and no url" : "cannot open '" + Url + "'");
        return;
    }
    m_Prepared = std::move(source);
    m_Time = 0;
    m_State = State::Playing;
    if (prepareCompleted) prepareCompleted(*this);
    if (m_State == State::Playing && started) started(*this);
}

void VideoPlayer::Update() {
    if (m_State == State::Preparing) {
        // The strict comparison leaves the rest of Play's own frame for attaching handlers.
        if (eng::Time::Frame() > m_PlayFrame) Prepare();
        return;
    }
    if (m_State != State::Playing) return;
    m_Time += eng::Time::ToSeconds(eng::Time::GameDelta());
    double length = m_Prepared->Length();
    if (m_Time >= length) {
        if (loopPointReached) loopPointReached(*this);
        if (m_State != State::Playing) return;  // a handler stopped it
        if (!isLooping) {
            Stop();
            return;
        }
        // The overshoot carries into the next round: 2.03 s into a 2 s clip goes on at 0.03. A
        // length of 0 would make fmod return NaN.
        m_Time = length > 0 ? std::fmod(m_Time, length) : 0;
        // Forgetting the last frame lets a one-frame clip report frame 0 in every round.
        m_LastFrame = -1;
    }
    if (sendFrameReadyEvents && frameReady && frame() != m_LastFrame) {
        m_LastFrame = frame();
        frameReady(*this, m_LastFrame);
    }
}

void VideoPlayer::RegisterType() {
    eng::ComponentTypes::Register<VideoPlayer>("VideoPlayer")
        .Field("Url", &VideoPlayer::Url)
        .Field("clip", &VideoPlayer::clip)
        .Field("isLooping", &VideoPlayer::isLooping);
}

}  // namespace video
