#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A dictionary asset could not be read, or its parser refused it (entries added before
// the refusal stay).
class LoadDictionaryFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.LoadDictionaryFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        dictionaryAssetName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string dictionaryAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
