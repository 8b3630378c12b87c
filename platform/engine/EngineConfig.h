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
    // Layer names by number (0..31); empty names are unused layers.
    NetworkReachability reachability = NetworkReachability::LocalAreaNetwork;
    std::vector<std::string> layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
                                       "Targetable Object"};
};

}  // namespace eng
