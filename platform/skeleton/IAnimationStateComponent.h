#pragma once
#include <string_view>

namespace skel {

// A component that runs an animation state; what the skeleton registry asks of it.
class IAnimationStateComponent {
public:
    virtual ~IAnimationStateComponent() = default;
    virtual void ClearTracks() = 0;
    // False (nothing changed) for an animation the data lacks.
    virtual bool SetAnimation(int track, std::string_view animation, bool loop) = 0;
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace skel
