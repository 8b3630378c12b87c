/*
 * Keeps one process-wide default configuration under a mutex and hands out copies, so a later
 * change leaves earlier copies alone.
 */
#include "platform/net/TlsConfig.h"

#include <mutex>

namespace pnet {
namespace {
std::mutex g_Mutex;
TlsConfig g_Default;
}  // namespace

void TlsConfig::SetDefault(TlsConfig config) {
    std::lock_guard lock(g_Mutex);
    g_Default = std::move(config);
}

TlsConfig TlsConfig::Default() {
    std::lock_guard lock(g_Mutex);
    return g_Default;
}

}  // namespace pnet
