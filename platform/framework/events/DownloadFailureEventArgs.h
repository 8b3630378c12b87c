#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A download failed: no answer, a status outside 2xx, a failed check or write. Its path keeps
// whatever was there before.
class DownloadFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.DownloadFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        serialId = 0;
        downloadPath.clear();
        downloadUri.clear();
        errorMessage.clear();
        userData.reset();
    }

    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
