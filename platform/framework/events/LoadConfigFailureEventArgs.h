#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A configuration asset could not be read or parsed.
class LoadConfigFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadConfigFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        configAssetName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string configAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
