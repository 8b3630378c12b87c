#pragma once
#include <optional>
#include <vector>

#include "platform/framework/Json.h"
#include "shell/VideoVersion.h"

namespace GameMain::Runtime {

// The video list "VideoVersion.json"; a list without "list" is unreadable.
struct VideoVersionJson {
    std::optional<std::vector<VideoVersion>> list;

    JSON_RECORD(list)

    // The list's entries with safe names, each name once (the first wins); the others are
    // logged to the engine log.
    std::vector<VideoVersion> UsableEntries() const;
};

}  // namespace GameMain::Runtime
