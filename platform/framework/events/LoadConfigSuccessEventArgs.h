#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A configuration asset was read and parsed.
class LoadConfigSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadConfigSuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        configAssetName.clear();
        duration = 0;
        userData.reset();
    }

    std::string configAssetName;
    float duration = 0;
    std::any userData;
};

}  // namespace fw
