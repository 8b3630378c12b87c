#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A dictionary asset was read and every entry of the current language added.
class LoadDictionarySuccessEventArgs final
    : public EventArgs<LoadDictionarySuccessEventArgs, "fw.LoadDictionarySuccessEventArgs"> {
public:
    std::string dictionaryAssetName;
    float duration = 0;
    std::any userData;
};

}  // namespace fw
