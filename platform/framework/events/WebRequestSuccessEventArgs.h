#pragma once
#include <any>
#include <string>

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A web request answered with a 2xx status.
class WebRequestSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = GameEventArgs::IdOf("fw.WebRequestSuccessEventArgs");
    int Id() const override { return EventId; }
    void Clear() override {
        serialId = 0;
        webRequestUri.clear();
        bytes.clear();
        userData.reset();
    }

    int serialId = 0;
    std::string webRequestUri;
    std::string bytes;
    std::any userData;
};

}  // namespace fw
