/*
 * Passes restart and quit requests to the framework's shutdown, which differ only in the type
 * given.
 */
#include "shell/BaseUtility.h"

#include "platform/framework/Modules.h"

namespace GameMain::Runtime {

void BaseUtility::ReStart() { fw::Modules::Shutdown(fw::ShutdownType::Restart); }

void BaseUtility::Quit() { fw::Modules::Shutdown(fw::ShutdownType::Quit); }

}  // namespace GameMain::Runtime
