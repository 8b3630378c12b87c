#include "shell/JsonLocalizationHelper.h"

#include <string>

#include "platform/framework/Json.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

bool JsonLocalizationHelper::ParseData(fw::LocalizationModule& manager, std::string_view dictionaryText,
                                       const std::any&) {
    std::string_view language = manager.LanguageText();
    std::optional<nlohmann::ordered_json> tree = fw::Json::Parse(dictionaryText);
    auto exception = [&](const std::string& what) {
        fw::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", dictionaryText, what);
        return false;
    };
    if (!tree) return exception("malformed JSON");
    if (!tree->is_object()) return exception("the dictionary is not an object");
    // The whole text must be a map of maps of texts, whichever language a member is for.
    for (const auto& [name, member] : tree->items()) {
        bool texts = member.is_object();
        for (const auto& [key, value] : member.items()) texts = texts && value.is_string();
        if (!texts) return exception("member '" + name + "' is not a map of texts");
    }
    auto current = tree->find(language);
    if (current == tree->end()) {
        fw::Log::Warning("Can not parse dictionary '{0}' has not currentLanguage:'{1}'.", dictionaryText, language);
        return false;
    }
    for (const auto& [key, value] : current->items()) {
        if (!manager.AddRawString(key, value.get<std::string>())) {
            fw::Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
            return false;
        }
    }
    return true;
}

}  // namespace GameMain::Runtime
