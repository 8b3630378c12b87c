#pragma once
#include <any>
#include <string_view>

#include "platform/framework/LocalizationHelperBase.h"

namespace GameMain::Runtime {

// Reads the system's dictionaries: a JSON object of language names, each an object of
// key/text pairs. Only the current language's member is added; a refused key stops the
// read with the keys before it kept.
class JsonLocalizationHelper final : public fw::LocalizationHelperBase {
public:
    bool ParseData(fw::LocalizationModule& manager, std::string_view dictionaryText, const std::any& userData) override;
};

}  // namespace GameMain::Runtime
