#pragma once
#include <string>
#include <string_view>

#include "platform/framework/Json.h"

namespace GameMain::Runtime {

// The bridge description: server lists and hot-update bases. Members missing from the JSON
// stay empty, and the derived addresses then start with nothing.
struct BridgeInfo {
    static constexpr std::string_view Platform = "/Android";
    static constexpr std::string_view VersionText = "/Android/version.txt";

    std::string GameServerList;
    std::string AppStoreCheckServerList;
    std::string AppStoreCheckVersionCode;
    std::string Hotfix;
    std::string VideoHotfix;

    JSON_RECORD(GameServerList, AppStoreCheckServerList, AppStoreCheckVersionCode, Hotfix, VideoHotfix)

    // The running game version is the one under store review. An empty code never is, so a
    // description without one cannot switch to the review servers.
    bool IsAppStoreCheck() const;
    const std::string& GetServerList() const;
    // Plain concatenations: Hotfix must not end with "/".
    std::string HotfixRes() const { return Hotfix + std::string(Platform); }
    std::string HotfixVersion() const { return Hotfix + std::string(VersionText); }
    const std::string& VideoHotfixVersion() const { return VideoHotfix; }
};

}  // namespace GameMain::Runtime
