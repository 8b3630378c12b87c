#include "shell/VersionUtility.h"

#include "platform/framework/BaseModule.h"
#include "platform/framework/ResourceModule.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

// The resource manager whose versions count: none in editor resource mode, where resources are
// read from the project folders and carry no version.
const fw::ResourceModule* VersionedResources() {
    if (GameEntry::Base() && GameEntry::Base()->EditorResourceMode()) return nullptr;
    return GameEntry::Resource();
}

}  // namespace

std::string VersionUtility::GetApplicableGameVersion() {
    const fw::ResourceModule* resource = VersionedResources();
    return resource ? resource->ApplicableGameVersion() : std::string();
}

int32_t VersionUtility::GetInternalResourceVersion() {
    const fw::ResourceModule* resource = VersionedResources();
    return resource ? resource->InternalResourceVersion() : 0;
}

}  // namespace GameMain::Runtime
