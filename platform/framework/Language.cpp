/*
 * Converts between Language values, their numbers and their names through one table indexed by the
 * enumerator's number. Names go out by direct index and come back by a linear search, so the
 * table's order has to match the enumeration.
 */
#include "platform/framework/Language.h"

#include <array>

namespace fw {

namespace {

// The array size catches extra names but not missing ones: with too few, the tail would be empty
// views. A new language needs its name at the same position here.
constexpr std::array<std::string_view, LanguageCount> kNames = {
    "Unspecified", "Afrikaans", "Albanian", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan",
    "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech", "Danish", "Dutch", "English", "Estonian",
    "Faroese", "Finnish", "French", "Georgian", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Macedonian", "Malayalam",
    "Norwegian", "Persian", "Polish", "PortugueseBrazil", "PortuguesePortugal", "Romanian", "Russian",
    "SerbianCyrillic", "SerbianLatin", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese",
};

// These pin the enumerators' numbers only; the order of kNames is not checked.
static_assert(static_cast<int>(Language::ChineseSimplified) == 8);
static_assert(static_cast<int>(Language::ChineseTraditional) == 9);
static_assert(static_cast<int>(Language::English) == 14);
static_assert(static_cast<int>(Language::French) == 18);
static_assert(static_cast<int>(Language::Korean) == 28);

}  // namespace

std::string_view LanguageName(Language language) {
    auto i = static_cast<int>(language);
    return i >= 0 && i < LanguageCount ? kNames[static_cast<size_t>(i)] : kNames[0];
}

std::optional<Language> ParseLanguage(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        // Case-sensitive, and "Unspecified" itself parses to Language::Unspecified, not nullopt.
        if (kNames[i] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}

std::optional<Language> LanguageFromInt(int value) {
    if (value < 0 || value >= LanguageCount) return std::nullopt;
    return static_cast<Language>(value);
}

}  // namespace fw
