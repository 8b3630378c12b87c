#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/FrameworkHarness.h"
#include "tests/support/ScriptHarness.h"

namespace fw {
class UIForm;
class UIModule;
}  // namespace fw

namespace testsupport {

// A ScriptHarness whose UI component carries a root canvas with a raycaster and the groups
// "Default" (depth 0) and "Top" (depth 1), each with a UGuiGroupHelper. Form templates go to
// "Assets/UI/<name>.prefab"; View and Ctrl scripts into the cache under their module names.
class FormHarness {
public:
    explicit FormHarness(FrameworkSetup setup = {});
    // Destroys every form, open or pooled, before the script harness counts the references
    // still held: none may be left.
    ~FormHarness();
    FormHarness(const FormHarness&) = delete;
    FormHarness& operator=(const FormHarness&) = delete;

    ScriptHarness& Script() { return m_Script; }
    fw::UIModule& UI() const { return *m_UI; }
    void Step(int frames = 1, double dt = 1.0 / 60.0) { m_Script.Framework().Step(frames, dt); }

    static std::string FormPath(const std::string& name) { return "Assets/UI/" + name + ".prefab"; }
    void AddForm(const std::string& name, const nlohmann::ordered_json& tree);
    // "UI.Form.View.<name>View" and "UI.Form.Controller.<name>Ctrl".
    void AddView(const std::string& name, const std::string& source);
    void AddCtrl(const std::string& name, const std::string& source);
    // Opens the form and steps until it is open: its record, or null (a test failure) when it
    // did not open within 10 frames.
    fw::UIForm* Open(const std::string& name, const std::string& group = "Default", bool pauseCovered = false);

    // A form template: a LuaUGuiForm root with the extra components and children.
    static nlohmann::ordered_json LuaForm(const std::string& name,
                                          nlohmann::ordered_json components = nlohmann::ordered_json::array(),
                                          nlohmann::ordered_json children = nlohmann::ordered_json::array());
    // A Ctrl class whose every step appends "<Step>" (with its arguments after a space) to the
    // global list Calls.
    static const char* RecordingCtrl();

private:
    ScriptHarness m_Script;
    fw::UIModule* m_UI = nullptr;
};

}  // namespace testsupport
