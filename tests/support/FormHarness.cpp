/*
 * Opens UI forms from templates and Lua scripts that a test supplies as text. The constructor adds
 * the UI groups to the framework setup, puts a canvas on the UI module's object and steps one
 * frame to start everything. A test then adds templates and scripts before calling Open, which
 * steps until the form exists. The destructor removes the forms while the script side is still
 * alive.
 */
#include "tests/support/FormHarness.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/framework/Modules.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIModule.h"

namespace testsupport {

namespace {

// Fields merges by member: the groups and helper set here replace the caller's values, while other
// UIModule fields the caller gave are kept.
FrameworkSetup WithForms(FrameworkSetup setup) {
    setup.Fields("UIModule", {{"m_UIGroups", {{{"name", "Default"}, {"depth", 0}}, {{"name", "Top"}, {"depth", 1}}}},
                              {"m_UIGroupHelperTypeName", "UGuiGroupHelper"}});
    return setup;
}

}  // namespace

FormHarness::FormHarness(FrameworkSetup setup) : m_Script(WithForms(std::move(setup))) {
    m_UI = fw::Modules::Get<fw::UIModule>();
    eng::GameObject* root = m_UI->GetGameObject();
    // These are added before the first step, so the components are already on the object when the
    // UI module starts.
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>();
    root->AddComponent<eng::UiRaycaster>();
    m_Script.Step();
}

FormHarness::~FormHarness() {
    // m_Script is a member and is destroyed after this body, so the forms are gone before its own
    // checks run.
    for (fw::UIForm* form : m_UI->GetAllLoadedUIForms()) eng::GameObject::Destroy(form->GetGameObject());
    m_UI->Pool().DestroyAll();
    Step();
}

void FormHarness::AddForm(const std::string& name, const nlohmann::ordered_json& tree) {
    m_Script.Framework().Content().AddText(FormPath(name), tree.dump(2));
}

void FormHarness::AddView(const std::string& name, const std::string& source) {
    m_Script.AddScript("UI/Form/View/" + name + "View.lua", source);
}

void FormHarness::AddCtrl(const std::string& name, const std::string& source) {
    m_Script.AddScript("UI/Form/Controller/" + name + "Ctrl.lua", source);
}

fw::UIForm* FormHarness::Open(const std::string& name, const std::string& group, bool pauseCovered) {
    int serial = m_UI->OpenUIForm(FormPath(name), group, 0, pauseCovered);
    // The lookup goes by serial, so another open form made from the same template cannot be
    // mistaken for this one.
    for (int i = 0; i < 10 && !m_UI->GetUIForm(serial); ++i) Step();
    fw::UIForm* form = m_UI->GetUIForm(serial);
    // EXPECT does not stop the test, so the caller can still receive null.
    EXPECT_NE(form, nullptr) << name << " did not open";
    return form;
}

nlohmann::ordered_json FormHarness::LuaForm(const std::string& name, nlohmann::ordered_json components,
                                            nlohmann::ordered_json children) {
    using Json = nlohmann::ordered_json;
    Json all = Json::array({{{"type", "RectTransform"}}});
    for (auto& c : components) all.push_back(c);
    // A caller can pass its own LuaUGuiForm entry with fields; the plain one is added only when
    // there is none. A lone Canvas gives RectTransform, Canvas, LuaUGuiForm.
    bool hasLogic = false;
    for (auto& c : all) hasLogic = hasLogic || c["type"] == "LuaUGuiForm";
    if (!hasLogic) all.push_back({{"type", "LuaUGuiForm"}});
    return {{"name", name}, {"id", 1}, {"components", all}, {"children", std::move(children)}};
}

// note counts arguments with select('#'), so nil ones are recorded too: OnInit without user data
// gives "OnInit nil". OnOpen and OnClose record only whether an animation was passed. OnUpdate
// counts in the global Updates instead, which keeps Calls free of an entry per frame.
const char* FormHarness::RecordingCtrl() {
    return R"(
local Ctrl = {}
Ctrl.__index = Ctrl
function Ctrl.New() return setmetatable({}, Ctrl) end
local function note(step, ...)
    Calls = Calls or {}
    local parts = {step}
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    Calls[#Calls + 1] = table.concat(parts, ' ')
end
function Ctrl:OnInit(view, form, userData) self.view = view self.form = form note('OnInit', userData) end
function Ctrl:OnAddListener() note('OnAddListener') end
function Ctrl:OnOpen(animation, userData) note('OnOpen', animation ~= nil, userData) end
function Ctrl:OnRemoveListener() note('OnRemoveListener') end
function Ctrl:OnClose(animation, userData) note('OnClose', animation ~= nil, userData) end
function Ctrl:OnPause() note('OnPause') end
function Ctrl:OnResume() note('OnResume') end
function Ctrl:OnCover() note('OnCover') end
function Ctrl:OnReveal() note('OnReveal') end
function Ctrl:OnRefocus(userData) note('OnRefocus', userData) end
function Ctrl:OnUpdate(elapse, realElapse) Updates = (Updates or 0) + 1 end
function Ctrl:OnDepthChanged(group, depth) note('OnDepthChanged', group, depth) end
function Ctrl:OnValidate() note('OnValidate') end
function Ctrl:OnDestroy() note('OnDestroy') end
return Ctrl
)";
}

}  // namespace testsupport
