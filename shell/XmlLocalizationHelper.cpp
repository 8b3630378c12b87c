/*
 * Loads the current language's strings from an XML dictionary into the localization module.
 * Parsing comes first, then the root check, then one pass in document order that adds each String
 * as it is met. A failure on the way logs a warning and returns false.
 */
#include "shell/XmlLocalizationHelper.h"

#include <string>

#include "platform/base/XmlDocument.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

bool XmlLocalizationHelper::ParseData(fw::LocalizationModule& manager, std::string_view dictionaryText,
                                      const std::any&) {
    auto exception = [&](const std::string& what) {
        fw::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", dictionaryText, what);
        return false;
    };
    base::XmlDocument document;
    if (!document.Parse(dictionaryText)) return exception(document.Error());
    const base::XmlElement& root = document.Root();
    if (root.name != "Dictionaries") return exception("the root element is not 'Dictionaries'");
    std::string_view language = manager.LanguageText();
    for (const base::XmlElement& dictionary : root.children) {
        if (dictionary.name != "Dictionary") continue;
        const std::string* name = dictionary.Attribute("Language");
        // Checked before the language is compared, so a Dictionary without the attribute fails the
        // whole parse, whatever was read before it.
        if (!name) return exception("a 'Dictionary' element has no 'Language' attribute");
        if (*name != language) continue;
        for (const base::XmlElement& entry : dictionary.children) {
            if (entry.name != "String") continue;
            const std::string* key = entry.Attribute("Key");
            const std::string* value = entry.Attribute("Value");
            if (!key || !value) return exception("a 'String' element lacks its 'Key' or 'Value' attribute");
            // Entries added before a failure stay in the manager; nothing here takes them back.
            if (!manager.AddRawString(*key, *value)) {
                fw::Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", *key);
                return false;
            }
        }
    }
    // Also reached when no Dictionary has the language: nothing is added, yet the parse succeeds.
    return true;
}

}  // namespace GameMain::Runtime
