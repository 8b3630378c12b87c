#pragma once
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/framework/ModuleComponent.h"
#include "shell/CacheLoadFormType.h"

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

    // The background-image cache routine's settings; they have no effect on start-up.
    CacheLoadFormType LoadFormType = CacheLoadFormType::LOCAL;
    std::string BgUrl;     // address of the image on the web
    std::string BgName;    // file name of the cached copy
    std::string savePath;  // folder of the cached copy
    std::string urlPath;   // the cached copy's path, set by the routine

    // Makes the background opaque white and starts the read.
    void OnEnter();
    void OnLeave() {}

    // Background-image cache: WEB downloads BgUrl into savePath/BgName; LOCAL uses the copy
    // already there. Nothing in the system starts it.
    void StartBgImageCache();
    // Writes the device's model, screen and game version to the log. Nothing calls it.
    void ReportDevice() const;

private:
    eng::Task LoadCameConfig();
    eng::Task CacheBgImage();
};

}  // namespace GameMain::Runtime
