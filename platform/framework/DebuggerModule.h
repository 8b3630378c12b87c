#pragma once

#include "platform/framework/ModuleComponent.h"

namespace fw {

// Registered so that its getter finds it; it does nothing yet.
class DebuggerModule final : public ModuleComponent {};

}  // namespace fw
