#pragma once
#include <any>
#include <string>

#include "platform/framework/events/EventArgs.h"

namespace fw {

// A dictionary asset could not be read, or its parser refused it (entries added before
// the refusal stay).
class LoadDictionaryFailureEventArgs final
    : public EventArgs<LoadDictionaryFailureEventArgs, "fw.LoadDictionaryFailureEventArgs"> {
public:
    std::string dictionaryAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace fw
