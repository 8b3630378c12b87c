#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A web request failed: no answer, a status outside 2xx, or a time-out.
class WebRequestFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.WebRequestFailureEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        serialId = 0;
        webRequestUri.clear();
        errorMessage.clear();
        userData.reset();
    }

    int serialId = 0;
    std::string webRequestUri;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
