#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "shell/BridgeInfo.h"
#include "tests/support/FrameworkHarness.h"

namespace eng {
class GameObject;
}

namespace shelltest {

// The boot scene of the content folder.
nlohmann::ordered_json LauncherScene();
// Makes the boot scene's update screen, web and cache objects (with their references)
// under `root`, as the boot scene has them; call before the first frame.
void AddStartupObjects(eng::GameObject* root);

// A setup whose build data names `bridge` and whose procedures are the boot scene's.
testsupport::FrameworkSetup StartupSetup(const std::string& bridge);
// A bridge description whose bases all follow the transport rule.
std::string GoodBridgeJson();

}  // namespace shelltest
