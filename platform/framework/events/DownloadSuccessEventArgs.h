#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A download finished, passed its checks and was moved to its path.
class DownloadSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.DownloadSuccessEventArgs");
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
