#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// One resource was downloaded, checked and moved into the read-write folder.
class ResourceUpdateSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.ResourceUpdateSuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        name.clear();
        downloadUri.clear();
        downloadPath.clear();
        length = 0;
        zipLength = 0;
    }

    std::string name;
    std::string downloadUri;
    std::string downloadPath;
    int64_t length = 0;
    int64_t zipLength = 0;
};

}  // namespace fw
