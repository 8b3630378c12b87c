/*
 * Turns a config name into an asset path and has the config module read it at the config load
 * priority; an empty name or a null module is logged and nothing is read.
 */
#include "shell/ConfigExtension.h"

#include "platform/framework/ConfigModule.h"
#include "platform/framework/Log.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"

namespace GameMain::Runtime {

void ConfigExtension::LoadConfig(fw::ConfigModule* configComponent, std::string_view configName, std::any userData) {
    if (configName.empty()) {
        fw::Log::Warning("Config name is invalid.");
        return;
    }
    // The name is checked before this, so the message always has one to show.
    if (!configComponent) {
        fw::Log::Error("Can not load config '{0}' without a config component.", configName);
        return;
    }
    configComponent->ReadData(AssetUtility::GetConfigAsset(configName), Constant::AssetPriority::ConfigAsset,
                              std::move(userData));
}

}  // namespace GameMain::Runtime
