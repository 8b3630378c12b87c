#pragma once
#include <optional>
#include <string_view>

namespace fw {

// Sorted by English name; the numbers are persisted in the settings, so never reorder.
enum class Language {
    Unspecified = 0,
    Afrikaans,
    Albanian,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,  // 8
    ChineseTraditional,  // 9
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,  // 14
    Estonian,
    Faroese,
    Finnish,
    French,  // 18
    Georgian,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,  // 28
    Latvian,
    Lithuanian,
    Macedonian,
    Malayalam,
    Norwegian,
    Persian,
    Polish,
    PortugueseBrazil,
    PortuguesePortugal,
    Romanian,
    Russian,
    SerbianCyrillic,
    SerbianLatin,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

inline constexpr int LanguageCount = static_cast<int>(Language::Vietnamese) + 1;

// The enumerator's name, "Unspecified" for a number outside the enumeration.
std::string_view LanguageName(Language language);
// By exact name; nullopt for anything else.
std::optional<Language> ParseLanguage(std::string_view name);
// By number; nullopt outside the enumeration.
std::optional<Language> LanguageFromInt(int value);

}  // namespace fw
