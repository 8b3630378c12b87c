#pragma once
#include <any>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Format.h"
#include "platform/engine/Ref.h"
#include "platform/framework/Language.h"
#include "platform/framework/ModuleComponent.h"

namespace fw {

class LocalizationHelperBase;

// The current language and the dictionary of texts by key. Dictionaries are parsed by the
// helper component whose registered type name the scene gives (m_DictionaryParserType),
// made on this object in Awake; a helper already on the object is used as it is.
class LocalizationModule final : public ModuleComponent {
public:
    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    std::string_view LanguageText() const { return LanguageName(m_Language); }
    // The device's language; Unspecified when the engine names one we do not know.
    Language SystemLanguage() const;

    // Loads a text asset and hands it to the helper; answers on the event bus with
    // LoadDictionarySuccessEventArgs, or LoadDictionaryFailureEventArgs when the asset does
    // not load or the helper refuses it (entries added before the refusal stay).
    void ReadData(std::string dictionaryAssetName, int priority, std::any userData = {});
    // Hands the text to the helper. False (logged) without a helper or when it refuses.
    bool ParseData(std::string_view dictionaryText, const std::any& userData = {});
    // Null when there is none.
    LocalizationHelperBase* Helper() const;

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
    // Arguments given as texts (scripts pass an array of values).
    std::string GetString(std::string_view key, const std::vector<std::string>& args) const;

protected:
    void Awake() override;

private:
    friend class ModuleTypes;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string m_DictionaryParserType;
    eng::Ref<LocalizationHelperBase> m_Helper;
    Language m_Language = Language::Unspecified;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_Dictionary;
};

}  // namespace fw
