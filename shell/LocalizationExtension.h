#pragma once
#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace fw {
class LocalizationModule;
}

namespace GameMain::Runtime {

class LocalizationExtension {
public:
    // Reads the current language's dictionary asset of that name with the component's parser.
    static void LoadDictionary(fw::LocalizationModule* localizationComponent, std::string_view dictionaryName,
                               std::any userData = {});
    // The text for the key, formatted with the arguments; "" (logged) without a localization component.
    static std::string GetString(std::string_view key, const std::vector<std::string>& args = {});
};

}  // namespace GameMain::Runtime
