/*
 * Holds the framework's one log channel, constructed on first use.
 */
#include "platform/framework/Log.h"

namespace fw {

base::LogChannel& Log::Channel() {
    static base::LogChannel channel("Framework");
    return channel;
}

}  // namespace fw
