#pragma once
#include <string>
#include <vector>

#include "platform/engine/NetworkReachability.h"

namespace eng {

// Settings of one engine run.
struct EngineConfig {
    std::string contentRoot;     // holds Assets/ and StreamingAssets/
    std::string persistentRoot;  // the read-write folder
    std::string deviceModel = "Desktop";
    std::string language = "English";
    bool isEditor = false;
    std::string version = "1.0.0";
    int screenWidth = 1280;
    int screenHeight = 720;
    NetworkReachability reachability = NetworkReachability::LocalAreaNetwork;
    // Layer names by number (0..31); empty names are unused layers. Layer 4 holds what the
    // map's tap ray hits (mask 16).
    std::vector<std::string> layers = {"Default", "", "", "", "Map", "UI", "", "", "Targetable Object"};
};

}  // namespace eng
