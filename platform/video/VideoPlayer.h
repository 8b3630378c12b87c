#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ScriptComponent.h"
#include "platform/video/VideoClip.h"

namespace video {

// Plays a clip, or the file at Url, in game time; nothing is decoded or drawn. Play prepares
// on a later frame (Update), then raises prepareCompleted and started; reaching the clip's
// length raises loopPointReached, then the player loops or stops. A clip that cannot be had
// raises errorReceived and never starts.
class VideoPlayer final : public eng::ScriptComponent {
public:
    using EventHandler = std::function<void(VideoPlayer&)>;
    using ErrorEventHandler = std::function<void(VideoPlayer&, const std::string& message)>;
    using FrameReadyEventHandler = std::function<void(VideoPlayer&, int64_t frame)>;
    using TimeEventHandler = std::function<void(VideoPlayer&, double seconds)>;

    std::string Url;  // used when no clip is set
    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    // frameReady is raised only when this is set.
    bool sendFrameReadyEvents = false;

    EventHandler prepareCompleted;
    EventHandler started;
    EventHandler loopPointReached;
    ErrorEventHandler errorReceived;
    FrameReadyEventHandler frameReady;
    // Raised when time is set while playing: the player's clock jumped.
    TimeEventHandler clockResyncOccurred;

    void Play();
    void Stop();
    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsPrepared() const { return m_Prepared != nullptr; }
    double time() const { return m_Time; }
    void SetTime(double seconds);
    int64_t frame() const;

    static void RegisterType();

protected:
    void Update() override;

private:
    enum class State { Stopped, Preparing, Playing };
    void Prepare();

    State m_State = State::Stopped;
    int64_t m_PlayFrame = 0;  // the frame Play was called in
    std::shared_ptr<VideoClip> m_Prepared;
    double m_Time = 0;
    int64_t m_LastFrame = -1;
};

}  // namespace video
