#include "platform/framework/LocalizationModule.h"

#include "platform/engine/App.h"
#include "platform/framework/Json.h"
#include "platform/framework/Log.h"

namespace fw {

void LocalizationModule::Awake() {
    ModuleComponent::Awake();
    m_Language = SystemLanguage();
}

Language LocalizationModule::SystemLanguage() const {
    return ParseLanguage(eng::App::SystemLanguage()).value_or(Language::Unspecified);
}

bool LocalizationModule::ParseData(std::string_view dictionaryText) {
    std::string text(dictionaryText);
    std::string_view language = LanguageText();
    std::optional<nlohmann::ordered_json> tree = Json::Parse(text);
    if (!tree || !tree->is_object()) {
        Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", text,
                     tree ? "the dictionary is not an object" : "malformed JSON");
        return false;
    }
    // Every member must be a map of texts, whichever language it is for.
    for (const auto& [name, member] : tree->items()) {
        bool texts = member.is_object();
        for (const auto& [key, value] : member.items()) texts = texts && value.is_string();
        if (!texts) {
            Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", text,
                         "member '" + name + "' is not a map of texts");
            return false;
        }
    }
    auto current = tree->find(language);
    if (current == tree->end()) {
        Log::Warning("Can not parse dictionary '{0}' has not currentLanguage:'{1}'.", text, language);
        return false;
    }
    for (const auto& [key, value] : current->items()) {
        if (!AddRawString(key, value.get<std::string>())) {
            Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
            return false;
        }
    }
    return true;
}

bool LocalizationModule::AddRawString(std::string key, std::string value) {
    if (key.empty() || HasRawString(key)) return false;
    m_Dictionary.emplace(std::move(key), std::move(value));
    return true;
}

bool LocalizationModule::HasRawString(std::string_view key) const { return m_Dictionary.find(key) != m_Dictionary.end(); }

std::string LocalizationModule::GetRawString(std::string_view key) const {
    auto it = m_Dictionary.find(key);
    return it == m_Dictionary.end() ? std::string() : it->second;
}

bool LocalizationModule::RemoveRawString(std::string_view key) {
    auto it = m_Dictionary.find(key);
    if (it == m_Dictionary.end()) return false;
    m_Dictionary.erase(it);
    return true;
}

std::string LocalizationModule::GetString(std::string_view key) const {
    auto it = m_Dictionary.find(key);
    if (it == m_Dictionary.end()) return "<NoKey>" + std::string(key);
    return it->second;
}

}  // namespace fw
