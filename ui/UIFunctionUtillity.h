#pragma once
#include <string>
#include <vector>

#include "platform/base/Vector2.h"

namespace eng {
class Dropdown;
class GameObject;
}  // namespace eng
namespace video {
class VideoPlayer;
}

namespace GameMain::Runtime {

// Drop-downs, videos and the 2D physics object under a point, for scripts.
class UIFunctionUtillity {
public:
    // The texts become the drop-down's options, in order, in place of the old ones.
    static void SetDropDownOptions(eng::Dropdown* dropdown, const std::vector<std::string>& texts);
    // The clip's length in seconds; 0 without a player, a clip or a frame rate.
    static float GetVideoPlayerTime(const video::VideoPlayer* videoPlayer);
    // Plays the local video named url (VideoComponent::GetVideoPath); a refused name, or no
    // video component, leaves the player as it was.
    static void PlayVideoPlayerWithLocal(video::VideoPlayer* videoPlayer, const std::string& url);
    // The object of the first box on layer 10 within 5 units above `direction`. The first
    // argument plays no part: scripts pass anything there.
    static eng::GameObject* GetPhysics2DRaycast(base::Vector2 orgin, base::Vector2 direction);
};

}  // namespace GameMain::Runtime
