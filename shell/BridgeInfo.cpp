/*
 * Chooses between the review and the normal server list by comparing the configured review version
 * with the running one.
 */
#include "shell/BridgeInfo.h"

#include "platform/framework/BaseModule.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

bool BridgeInfo::IsAppStoreCheck() const {
    if (AppStoreCheckVersionCode.empty()) return false;
    fw::BaseModule* base = GameEntry::Base();
    // The texts must match exactly: "1.2" is not "1.2.0". Without a base component the normal list
    // is used.
    return base && AppStoreCheckVersionCode == base->GameVersion();
}

const std::string& BridgeInfo::GetServerList() const {
    return IsAppStoreCheck() ? AppStoreCheckServerList : GameServerList;
}

}  // namespace GameMain::Runtime
