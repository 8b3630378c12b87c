/*
 * Builds the bridge lazily; after a statics reset the next Instance call makes a new one, so
 * callers should not keep the reference.
 */
#include "shell/SDKInterface.h"

#include "platform/engine/StaticsRegistry.h"
#include "shell/SDKInterfaceDefault.h"

namespace GameMain::Runtime {

std::unique_ptr<SDKInterface> SDKInterface::_instance;

SDKInterface& SDKInterface::Instance() {
    static const bool resets = eng::StaticsRegistry::Add([] { _instance.reset(); });
    (void)resets;
    if (!_instance) _instance = std::make_unique<SDKInterfaceDefault>();
    return *_instance;
}

}  // namespace GameMain::Runtime
