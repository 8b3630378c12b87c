/*
 * Static helpers that check their pointers and then act on the drop-down, video or physics object
 * they are given. They keep no state between calls.
 */
#include "ui/UIFunctionUtillity.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/world/BoxCollider2D.h"
#include "platform/engine/world/Physics2D.h"
#include "platform/video/VideoPlayer.h"
#include "shell/GameEntry.h"
#include "shell/VideoComponent.h"

namespace GameMain::Runtime {

void UIFunctionUtillity::SetDropDownOptions(eng::Dropdown* dropdown, const std::vector<std::string>& texts) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->SetOptions(texts);
}

float UIFunctionUtillity::GetVideoPlayerTime(const video::VideoPlayer* videoPlayer) {
    if (!videoPlayer || !videoPlayer->clip) return 0;
    return static_cast<float>(videoPlayer->clip->Length());
}

void UIFunctionUtillity::PlayVideoPlayerWithLocal(video::VideoPlayer* videoPlayer, const std::string& url) {
    VideoComponent* videos = GameEntry::Video();
    if (!videoPlayer || !videos) {
        eng::EngineLog::Error("PlayVideoPlayerWithLocal: no video player or no video component.");
        return;
    }
    std::string path = videos->GetVideoPath(url);
    // Returns before the player is touched, so its old clip and address stay.
    if (path.empty()) return;
    // With the clip gone, GetVideoPlayerTime gives 0 for this player until it has a clip again.
    videoPlayer->clip.reset();  // the address is the source now
    videoPlayer->Url = path;
    videoPlayer->Play();
}

eng::GameObject* UIFunctionUtillity::GetPhysics2DRaycast(base::Vector2, base::Vector2 direction) {
    // The second argument serves as the ray's start: (3, 2) tests upwards from there to (3, 7).
    // The mask 1024 is 1 shifted left by 10, which selects layer 10 alone.
    eng::Physics2D::Hit hit = eng::Physics2D::RayCast(direction, {0, 1}, 5, 1024);
    return hit.collider ? hit.collider->GetGameObject() : nullptr;
}

}  // namespace GameMain::Runtime
