#pragma once
#include "platform/engine/ScriptError.h"

namespace luab {

// A script failure carried into C++ (message, traceback): the engine's own type, so the
// dispatcher prints the script's traceback.
using ScriptError = eng::ScriptError;

}  // namespace luab
