#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// Bytes of one resource's download so far.
class ResourceUpdateChangedEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.ResourceUpdateChangedEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        name.clear();
        downloadUri.clear();
        downloadPath.clear();
        currentLength = 0;
        zipLength = 0;
    }

    std::string name;
    std::string downloadUri;
    std::string downloadPath;
    int64_t currentLength = 0;
    int64_t zipLength = 0;
};

}  // namespace fw
