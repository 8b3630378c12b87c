#pragma once
#include <any>
#include <string_view>

#include "platform/engine/ScriptComponent.h"

namespace fw {

class LocalizationModule;

// The dictionary parser of a localization component, a component on the same object (the
// component names its class in the scene).
class LocalizationHelperBase : public eng::ScriptComponent {
public:
    // Adds the entries of the manager's current language; true when every one was added.
    virtual bool ParseData(LocalizationModule& manager, std::string_view dictionaryText, const std::any& userData) = 0;

protected:
    LocalizationHelperBase() = default;
};

}  // namespace fw
