#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/Format.h"
#include "platform/framework/Language.h"
#include "platform/framework/ModuleComponent.h"

namespace fw {

// The current language and the dictionary of texts by key.
class LocalizationModule final : public ModuleComponent {
public:
    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    std::string_view LanguageText() const { return LanguageName(m_Language); }
    // The device's language; Unspecified when the engine names one we do not know.
    Language SystemLanguage() const;

    // Reads a dictionary: a JSON object of language names, each an object of key/text
    // pairs; only the current language's member is added. False (logged) when that member
    // is missing, a key is refused or the text is malformed; keys added before stay.
    bool ParseData(std::string_view dictionaryText);

    // False for an empty or a duplicate key.
    bool AddRawString(std::string key, std::string value);
    bool HasRawString(std::string_view key) const;
    // "" when the key is absent.
    std::string GetRawString(std::string_view key) const;
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { m_Dictionary.clear(); }
    int DictionaryCount() const { return static_cast<int>(m_Dictionary.size()); }

    // The text for the key, "<NoKey>key" when it is absent.
    std::string GetString(std::string_view key) const;
    template <typename A, typename... Args>
    std::string GetString(std::string_view key, const A& a, const Args&... args) const {
        if (!HasRawString(key)) return GetString(key);
        return base::Format(GetRawString(key), a, args...);
    }

protected:
    void Awake() override;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Language m_Language = Language::Unspecified;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_Dictionary;
};

}  // namespace fw
