#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineConfig.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

namespace testsupport {

// What the boot object of a FrameworkHarness carries.
struct FrameworkSetup {
    std::function<void(eng::EngineConfig&)> configure;
    // Procedure type names (registered with fw::ProcedureTypes) and the entrance.
    std::vector<std::string> procedures;
    std::string entrance;
    // Component type names left off the boot object, e.g. "SoundModule".
    std::vector<std::string> without;
    bool gameEntry = true;
    // Fields of the BuiltinDataComponent child.
    nlohmann::ordered_json builtinData = nlohmann::ordered_json::object();
    // Content files written before the boot object is made (its Awake may read them).
    std::vector<std::pair<std::string, std::string>> files;
    // Scene fields per component type, over the harness's defaults (see BootTree).
    std::map<std::string, nlohmann::ordered_json> fields;

    FrameworkSetup& Configure(std::function<void(eng::EngineConfig&)> fn) {
        configure = std::move(fn);
        return *this;
    }
    FrameworkSetup& Procedures(std::vector<std::string> names, std::string entranceName) {
        procedures = std::move(names);
        entrance = std::move(entranceName);
        return *this;
    }
    FrameworkSetup& Without(std::string type) {
        without.push_back(std::move(type));
        return *this;
    }
    FrameworkSetup& NoGameEntry() {
        gameEntry = false;
        return *this;
    }
    FrameworkSetup& File(std::string path, std::string text) {
        files.emplace_back(std::move(path), std::move(text));
        return *this;
    }
    FrameworkSetup& BuiltinData(nlohmann::ordered_json fieldValues) {
        builtinData = std::move(fieldValues);
        return *this;
    }
    // e.g. Fields("WebRequestModule", {{"m_Timeout", 0.2}}); merged member by member.
    FrameworkSetup& Fields(const std::string& type, const nlohmann::ordered_json& fieldValues) {
        fields[type].update(fieldValues);
        return *this;
    }
};

// An engine whose boot object "GameEntry" holds GameEntry and, on children named after
// their getters, the nineteen framework components and BuiltinDataComponent; the framework
// log is captured. Nothing has started until the first Step. As in the boot scene, the
// localization component parses with JsonLocalizationHelper and the sound component has
// the groups "Music" (2 agents), "Sound" and "UISound" (4 agents each).
class FrameworkHarness {
public:
    explicit FrameworkHarness(FrameworkSetup setup = {});
    ~FrameworkHarness();
    FrameworkHarness(const FrameworkHarness&) = delete;
    FrameworkHarness& operator=(const FrameworkHarness&) = delete;

    EngineHarness& Engine() { return *m_Engine; }
    TempContent& Content() { return m_Engine->Content(); }
    LogCapture& Logs() { return *m_Logs; }
    eng::GameObject* Root() const { return m_Root; }
    void Step(int frames = 1, double dt = 1.0 / 60.0) { m_Engine->Step(frames, dt); }
    // Steps, and between frames waits for network completions (base::MainThreadQueue), until
    // pred holds; false when the limit of wall-clock time ran out.
    bool StepUntilNetwork(const std::function<bool()>& pred,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

    // The boot object's template, as the harness builds it.
    static nlohmann::ordered_json BootTree(const FrameworkSetup& setup);

private:
    std::unique_ptr<LogCapture> m_Logs;
    std::unique_ptr<EngineHarness> m_Engine;
    eng::GameObject* m_Root = nullptr;
};

}  // namespace testsupport
