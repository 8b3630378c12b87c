#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// Bytes of a running download so far; merged, so at most one per download and frame.
class DownloadUpdateEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.DownloadUpdateEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        serialId = 0;
        downloadPath.clear();
        downloadUri.clear();
        currentLength = 0;
        userData.reset();
    }

    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    std::any userData;
};

}  // namespace fw
