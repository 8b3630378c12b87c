/*
 * Reads the launcher scene from the source tree and takes test input from it, so that tests use
 * the scene's own objects and procedure list and not a copy kept by hand. AddStartupObjects
 * instantiates three of its objects, and StartupSetup combines its procedure names with generated
 * build data. Both parse the scene file again on each call.
 */
#include "tests/shell/StartupScene.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"

namespace shelltest {

// A file that can't be opened leaves the text empty, and parsing empty text throws, so callers
// never receive an empty scene.
nlohmann::ordered_json LauncherScene() {
    std::ifstream in(std::string(GM_SOURCE_DIR) + "/content/Assets/Launcher.scene");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

// The assertions return from this function only; a caller goes on after a failure unless it checks
// for one.
void AddStartupObjects(eng::GameObject* root) {
    nlohmann::ordered_json group = {{"name", "Startup"}, {"children", nlohmann::ordered_json::array()}};
    const nlohmann::ordered_json scene = LauncherScene();
    for (const auto& child : scene["roots"][0]["children"]) {
        std::string name = child["name"];
        if (name == "CheckVersion" || name == "Web" || name == "Cache") group["children"].push_back(child);
    }
    // Exactly one object of each name is expected, so a renamed or removed one fails here and not
    // later in a test.
    ASSERT_EQ(group["children"].size(), 3u);
    ASSERT_NE(eng::Templates::Instantiate(group, root->GetTransform()), nullptr);
}

testsupport::FrameworkSetup StartupSetup(const std::string& bridge) {
    std::vector<std::string> procedures;
    const nlohmann::ordered_json scene = LauncherScene();
    for (const auto& child : scene["roots"][0]["children"])
        if (child["name"] == "Procedure")
            procedures = child["components"][0]["fields"]["m_ProcedureTypeNames"].get<std::vector<std::string>>();
    const std::string buildInfo = "Assets/GameMain/Configs/BuildInfo.txt";
    testsupport::FrameworkSetup setup;
    setup.Procedures(procedures, "GameMain.Runtime.ProcedureLaunch")
        .File(buildInfo, nlohmann::ordered_json{{"GameVersion", "1.0.0"}, {"InternalGameVersion", 1}, {"Bridge", bridge}}.dump())
        .BuiltinData({{"m_BuildInfoTextAsset", {{"asset", buildInfo}}}});
    return setup;
}

std::string GoodBridgeJson() {
    return R"({"GameServerList":"https://servers.example.com/list.json",)"
           R"("AppStoreCheckServerList":"https://review.example.com/list.json","AppStoreCheckVersionCode":"9.9.9",)"
           R"("Hotfix":"https://cdn.example.com/hotfix","VideoHotfix":"http://127.0.0.1:9/video"})";
}

}  // namespace shelltest
