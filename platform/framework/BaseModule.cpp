/*
 * Fills in the application's version when Awake finds no game version.
 */
#include "platform/framework/BaseModule.h"

#include "platform/engine/App.h"

namespace fw {

void BaseModule::Awake() {
    ModuleComponent::Awake();
    if (m_GameVersion.empty()) m_GameVersion = eng::App::Version();
}

}  // namespace fw
