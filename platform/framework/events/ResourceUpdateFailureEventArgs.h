#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// One attempt at a resource failed; it is tried again while retryCount is below
// totalRetryCount. The previous file, if any, stays in place.
class ResourceUpdateFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.ResourceUpdateFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        name.clear();
        downloadUri.clear();
        errorMessage.clear();
        retryCount = 0;
        totalRetryCount = 0;
    }

    std::string name;
    std::string downloadUri;
    std::string errorMessage;
    int retryCount = 0;
    int totalRetryCount = 0;
};

}  // namespace fw
