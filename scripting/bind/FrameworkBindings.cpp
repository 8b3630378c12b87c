/*
 * Registers the framework's module classes with the script registrar, along with the record and
 * logic base of UI forms. The common base comes first, and the nineteen modules derive from it.
 * Most modules are registered as bare types; the configuration, scene and UI modules also get
 * methods, whose lambdas fill in arguments that were left out and turn script values into std::any
 * before the framework sees them.
 */
#include "scripting/bind/FrameworkBindings.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/ScriptComponent.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/ConfigModule.h"
#include "platform/framework/DataNodeModule.h"
#include "platform/framework/DataTableModule.h"
#include "platform/framework/DebuggerModule.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/FsmModule.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/ModuleComponent.h"
#include "platform/framework/NetworkModule.h"
#include "platform/framework/ObjectPoolModule.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SceneModule.h"
#include "platform/framework/SettingModule.h"
#include "platform/framework/SoundModule.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIModule.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Registrar.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;

namespace {

// Registers a module type with its base and no members of its own. When scripts need a call on
// such a module, its line in BindFramework is replaced by a written-out class, as was done for
// ConfigModule.
template <typename M>
void BindModule(Registrar& r, std::string_view name) {
    r.BeginClass<M, fw::ModuleComponent>(name).EndClass();
}

}  // namespace

// Nothing is looked up or created here: the function only describes types, so it needs no running
// module.
void BindFramework(Registrar& r) {
    r.BeginClass<fw::ModuleComponent, eng::ScriptComponent>("ModuleComponent").EndClass();
    BindModule<fw::BaseModule>(r, "BaseModule");
    // Each getter has a shape with a fallback and one without. GetInt("lives", 3) passes the 3 on,
    // while GetInt("lives") leaves it to the module what a missing entry gives. The name is a
    // string_view, which owns no text, so it is only good for the length of the call.
    r.BeginClass<fw::ConfigModule, fw::ModuleComponent>("ConfigModule")
        .Method("GetBool", [](fw::ConfigModule& c, std::string_view name) { return c.GetBool(name); },
                [](fw::ConfigModule& c, std::string_view name, bool fallback) { return c.GetBool(name, fallback); })
        .Method("GetInt", [](fw::ConfigModule& c, std::string_view name) { return c.GetInt(name); },
                [](fw::ConfigModule& c, std::string_view name, int fallback) { return c.GetInt(name, fallback); })
        .Method("GetFloat", [](fw::ConfigModule& c, std::string_view name) { return c.GetFloat(name); },
                [](fw::ConfigModule& c, std::string_view name, float fallback) { return c.GetFloat(name, fallback); })
        .Method("GetString", [](fw::ConfigModule& c, std::string_view name) { return c.GetString(name); },
                [](fw::ConfigModule& c, std::string_view name, std::string fallback) {
                    // The fallback is owned by the lambda and moved on, which spares a second copy
                    // of the text.
                    return c.GetString(name, std::move(fallback));
                })
        .EndClass();
    BindModule<fw::DataNodeModule>(r, "DataNodeModule");
    BindModule<fw::DataTableModule>(r, "DataTableModule");
    BindModule<fw::DebuggerModule>(r, "DebuggerModule");
    BindModule<fw::DownloadModule>(r, "DownloadModule");
    BindModule<fw::EntityModule>(r, "EntityModule");
    BindModule<fw::EventModule>(r, "EventModule");
    BindModule<fw::FsmModule>(r, "FsmModule");
    BindModule<fw::LocalizationModule>(r, "LocalizationModule");
    BindModule<fw::NetworkModule>(r, "NetworkModule");
    BindModule<fw::ObjectPoolModule>(r, "ObjectPoolModule");
    BindModule<fw::ProcedureModule>(r, "ProcedureModule");
    BindModule<fw::ResourceModule>(r, "ResourceModule");
    // Loading always needs a priority; only the user data may be left out. Each shape without it
    // calls the native function with fewer arguments, so the module's own default applies.
    r.BeginClass<fw::SceneModule, fw::ModuleComponent>("SceneModule")
        .Method("LoadScene",
                [](fw::SceneModule& m, std::string path, int priority) { m.LoadScene(std::move(path), priority); },
                [](fw::SceneModule& m, std::string path, int priority, LuaRef userData) {
                    // The framework carries user data as std::any, so the script value is wrapped
                    // before it is handed over.
                    m.LoadScene(std::move(path), priority, userData.ToAny());
                })
        .Method("UnloadScene", [](fw::SceneModule& m, std::string path) { m.UnloadScene(std::move(path)); },
                [](fw::SceneModule& m, std::string path, LuaRef userData) {
                    // The same wrapping as for loading.
                    m.UnloadScene(std::move(path), userData.ToAny());
                })
        .StaticFunction("GetSceneName", &fw::SceneModule::GetSceneName)
        .EndClass();
    BindModule<fw::SettingModule>(r, "SettingModule");
    BindModule<fw::SoundModule>(r, "SoundModule");
    // Forms: the module scripts open forms with, the record of an open form, the logic base.
    r.BeginClass<fw::UIModule, fw::ModuleComponent>("UIModule")
        .Method("OpenUIForm",
                [](fw::UIModule& m, std::string path, std::string group, std::optional<int> priority,
                   std::optional<bool> pauseCovered, std::optional<LuaRef> userData) {
                    // Arguments left out get their defaults here: OpenUIForm(path, "Main") becomes
                    // priority 0, pauseCovered false and an empty any. The native result is
                    // returned to the script.
                    return m.OpenUIForm(std::move(path), group, priority.value_or(0), pauseCovered.value_or(false),
                                        userData ? userData->ToAny() : std::any());
                })
        .Method("CloseUIForm",
                [](fw::UIModule& m, int serialId, std::optional<LuaRef> userData) {
                    // Closes by number; the overload below takes the form object instead. In both,
                    // user data that was left out becomes an empty any.
                    m.CloseUIForm(serialId, userData ? userData->ToAny() : std::any());
                },
                [](fw::UIModule& m, fw::UIForm* form, std::optional<LuaRef> userData) {
                    m.CloseUIForm(form, userData ? userData->ToAny() : std::any());
                })
        .Method("RefocusUIForm", [](fw::UIModule& m, fw::UIForm* form, std::optional<LuaRef> userData) {
            // Refocusing takes the form object only; there is no shape for a serial number.
            m.RefocusUIForm(form, userData ? userData->ToAny() : std::any());
        })
        .EndClass();
    // The properties have no setters, so a script can read the record but not change it. Logic
    // leads from the form to its logic object.
    r.BeginClass<fw::UIForm, eng::ScriptComponent>("UIForm")
        .Property("SerialId", &fw::UIForm::SerialId)
        .Property("UIFormAssetName", [](fw::UIForm& f) { return f.UIFormAssetName(); })
        .Property("DepthInUIGroup", &fw::UIForm::DepthInUIGroup)
        .Property("Logic", &fw::UIForm::Logic)
        .EndClass();
    // The UIForm property leads the other way, from the logic back to its form.
    r.BeginClass<fw::UIFormLogic, eng::ScriptComponent>("UIFormLogic")
        .Property("UIForm", &fw::UIFormLogic::GetUIForm)
        .EndClass();
    BindModule<fw::WebRequestModule>(r, "WebRequestModule");
}

}  // namespace GameMain::Runtime
