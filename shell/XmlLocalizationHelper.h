#pragma once
#include <any>
#include <string_view>

#include "platform/framework/LocalizationHelperBase.h"

namespace GameMain::Runtime {

// Reads XML dictionaries: <Dictionaries><Dictionary Language="..."><String Key="..."
// Value="..."/></Dictionary></Dictionaries>. Only the current language's Dictionary is read
// and other elements are skipped. Documents with a DOCTYPE are refused and no entity is
// expanded: dictionaries come with downloaded resources.
class XmlLocalizationHelper final : public fw::LocalizationHelperBase {
public:
    bool ParseData(fw::LocalizationModule& manager, std::string_view dictionaryText, const std::any& userData) override;
};

}  // namespace GameMain::Runtime
