#include "shell/VideoVersionJson.h"

#include <set>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "shell/VideoComponent.h"

namespace GameMain::Runtime {

std::vector<VideoVersion> VideoVersionJson::UsableEntries() const {
    std::vector<VideoVersion> usable;
    if (!list) return usable;
    std::set<std::string> seen;
    for (const VideoVersion& video : *list) {
        if (!VideoComponent::IsSafeVideoName(video.name)) {
            eng::EngineLog::Error(base::Format("Video name '{0}' is refused: it must be a plain file name.", video.name));
            continue;
        }
        if (!seen.insert(video.name).second) {
            eng::EngineLog::Warning(base::Format("Video '{0}' is listed twice; the first entry is used.", video.name));
            continue;
        }
        usable.push_back(video);
    }
    return usable;
}

}  // namespace GameMain::Runtime
