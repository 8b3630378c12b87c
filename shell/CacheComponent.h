#pragma once
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/framework/ModuleComponent.h"

namespace eng {
class Image;
}

namespace GameMain::Runtime {

// Reads the game configuration file from the streaming assets and keeps its text for the
// scripts; CacheSuccessEventArgs tells that it has arrived.
class CacheComponent final : public fw::ModuleComponent {
public:
    static constexpr const char* GameConfigPath = "/gameconfig/GameConfig.cfg";

    // The start-up background, set in the scene.
    eng::Ref<eng::Image> bgImg;
    // Empty until the read has completed.
    std::optional<std::string> GameConfig;

    // Makes the background opaque white and starts the read.
    void OnEnter();
    void OnLeave() {}

private:
    eng::Task LoadCameConfig();
};

}  // namespace GameMain::Runtime
