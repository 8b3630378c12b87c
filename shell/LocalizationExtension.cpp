#include "shell/LocalizationExtension.h"

#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

void LocalizationExtension::LoadDictionary(fw::LocalizationModule* localizationComponent,
                                           std::string_view dictionaryName, std::any userData) {
    if (dictionaryName.empty()) {
        fw::Log::Warning("Dictionary name is invalid.");
        return;
    }
    if (!localizationComponent) {
        fw::Log::Error("Can not load dictionary '{0}' without a localization component.", dictionaryName);
        return;
    }
    localizationComponent->ReadData(AssetUtility::GetDictionaryAsset(dictionaryName),
                                    Constant::AssetPriority::DictionaryAsset, std::move(userData));
}

std::string LocalizationExtension::GetString(std::string_view key, const std::vector<std::string>& args) {
    fw::LocalizationModule* localization = GameEntry::Localization();
    if (!localization) {
        fw::Log::Error("Can not get string '{0}' without a localization component.", key);
        return {};
    }
    return localization->GetString(key, args);
}

}  // namespace GameMain::Runtime
