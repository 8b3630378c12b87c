#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A dictionary asset was read and every entry of the current language added.
class LoadDictionarySuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadDictionarySuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        dictionaryAssetName.clear();
        duration = 0;
        userData.reset();
    }

    std::string dictionaryAssetName;
    float duration = 0;
    std::any userData;
};

}  // namespace fw
