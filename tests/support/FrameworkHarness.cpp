/*
 * Boots the framework inside an EngineHarness. BootTree turns a FrameworkSetup into a JSON object
 * tree with one child per component, and the constructor instantiates that tree once the types are
 * registered and the content files are written. The components then run as the test steps frames.
 * StepUntilNetwork alternates frames with waits on the main-thread queue for work that finishes on
 * other threads.
 */
#include "tests/support/FrameworkHarness.h"

#include <algorithm>

#include "platform/base/MainThreadQueue.h"
#include "platform/crash/CrashAgent.h"
#include "platform/engine/templates/Templates.h"
#include "platform/framework/Log.h"
#include "scripting/bind/RegisterGameTypes.h"

namespace testsupport {

namespace {

struct Child {
    const char* name;
    const char* type;
};

// The name goes on the child object; the type is the key for FrameworkSetup's without and fields
// and for DefaultFields.
constexpr Child kChildren[] = {
    {"Base", "BaseModule"},
    {"Config", "ConfigModule"},
    {"DataNode", "DataNodeModule"},
    {"DataTable", "DataTableModule"},
    {"Debugger", "DebuggerModule"},
    {"Download", "DownloadModule"},
    {"Entity", "EntityModule"},
    {"Event", "EventModule"},
    {"Fsm", "FsmModule"},
    {"Localization", "LocalizationModule"},
    {"Network", "NetworkModule"},
    {"ObjectPool", "ObjectPoolModule"},
    {"Procedure", "ProcedureModule"},
    {"Resource", "ResourceModule"},
    {"Scene", "SceneModule"},
    {"Setting", "SettingModule"},
    {"Sound", "SoundModule"},
    {"UI", "UIModule"},
    {"WebRequest", "WebRequestModule"},
    {"BuiltinData", "BuiltinDataComponent"},
};

nlohmann::ordered_json DefaultFields(const std::string& type) {
    using Json = nlohmann::ordered_json;
    if (type == "LocalizationModule") return {{"m_DictionaryParserType", "JsonLocalizationHelper"}};
    if (type == "SoundModule") {
        auto group = [](const char* name, int agents) {
            return Json{{"name", name}, {"agentCount", agents}, {"keepOnEqualPriority", false},
                        {"mute", false}, {"volume", 1.0}};
        };
        return {{"m_SoundGroups", Json::array({group("Music", 2), group("Sound", 4), group("UISound", 4)})}};
    }
    // An empty object, not null, so that the caller's fields can be merged into it.
    return Json::object();
}

}  // namespace

bool FrameworkHarness::StepUntilNetwork(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Step();
        // Tested again before blocking: if the frame itself met the condition, there may be no
        // further post, and the wait would last until the deadline.
        if (pred()) return true;
        base::MainThreadQueue::Instance().WaitForPost(deadline);
    }
    return true;
}

nlohmann::ordered_json FrameworkHarness::BootTree(const FrameworkSetup& setup) {
    using Json = nlohmann::ordered_json;
    auto left_out = [&](const std::string& type) {
        return std::find(setup.without.begin(), setup.without.end(), type) != setup.without.end();
    };
    Json root = {{"name", "GameEntry"}, {"components", Json::array()}, {"children", Json::array()}};
    if (setup.gameEntry) root["components"].push_back({{"type", "GameEntry"}});
    for (const Child& child : kChildren) {
        if (left_out(child.type)) continue;
        Json fields = DefaultFields(child.type);
        // Whole members are replaced: giving m_SoundGroups drops all the default groups and does
        // not add to them.
        if (auto given = setup.fields.find(child.type); given != setup.fields.end()) fields.update(given->second);
        if (std::string(child.type) == "ProcedureModule") {
            // Written after the merge, so the setup's procedures and entrance win over the same
            // members given through Fields.
            fields["m_ProcedureTypeNames"] = setup.procedures;
            fields["m_EntranceTypeName"] = setup.entrance;
        } else if (std::string(child.type) == "BuiltinDataComponent") {
            fields.update(setup.builtinData);
        }
        root["children"].push_back(
            {{"name", child.name}, {"components", Json::array({{{"type", child.type}, {"fields", fields}}})}});
    }
    return root;
}

FrameworkHarness::FrameworkHarness(FrameworkSetup setup) {
    // The boot tree names its components by type, so the types have to be registered before it is
    // instantiated.
    GameMain::Runtime::RegisterGameTypes();
    m_Logs = std::make_unique<LogCapture>(fw::Log::Channel());
    m_Engine = std::make_unique<EngineHarness>(setup.configure);
    for (const auto& [path, text] : setup.files) Content().AddText(path, text);
    m_Root = eng::Templates::Instantiate(BootTree(setup), nullptr);
}

FrameworkHarness::~FrameworkHarness() {
    // Reset by hand and not left to member destruction, so that the crash agent is reset only
    // after the engine is gone. The framework log is still being captured meanwhile.
    m_Engine.reset();
    crash::CrashAgent::ResetForTests();
}

}  // namespace testsupport
