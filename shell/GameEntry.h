/*
 * Gives static access to the framework modules and the shell's own components, so that callers
 * need no GameEntry instance. Each component has a private static slot and a public getter that
 * only reads it. The slots are written in two places: the lookups made by Start, and ResetStatics.
 * A getter may be called at any time, but its result is useful only between those two.
 */
#pragma once
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace fw {
// Forward declarations are enough because the getters return pointers, and they keep the module
// headers out of each file that includes this one. Code that calls a method on the result must
// include that module's header itself.
class BaseModule;
class ConfigModule;
class DataNodeModule;
class DataTableModule;
class DebuggerModule;
class DownloadModule;
class EntityModule;
class EventModule;
class FsmModule;
class LocalizationModule;
class NetworkModule;
class ObjectPoolModule;
class ProcedureModule;
class ResourceModule;
class SceneModule;
class SettingModule;
class SoundModule;
class UIModule;
class WebRequestModule;
}  // namespace fw

namespace GameMain::Runtime {

// These must be declared in the namespace that defines them. LuaComponent and SpineComponent
// belong here too, although their headers are under scripting/; declared elsewhere, the names
// would mean different, incomplete types.
class BuiltinDataComponent;
class LuaComponent;
class VideoComponent;
class CacheComponent;
class CheckVersionComponent;
class WebComponent;
class SpineComponent;

#ifndef GM_CRASH_APP_ID_ANDROID
// Applies only when the build has not defined the macro already. A replacement must also be a
// string literal, since a constexpr string_view is made from it below.
#define GM_CRASH_APP_ID_ANDROID "3f9a1c07be"
#endif
#ifndef GM_CRASH_APP_ID_IOS
#define GM_CRASH_APP_ID_IOS "b41e6d2a90"
#endif

// The component on the root object that finds every framework and custom component once,
// when it starts, and keeps them for the rest of the run. Getters read null before that, and
// for a component the scene does not hold (each such one is logged once at start).
class GameEntry final : public eng::ScriptComponent {
public:
    static constexpr std::string_view CrashReportAppIdForiOS = GM_CRASH_APP_ID_IOS;
    // The id that Start hands to the crash agent.
    static constexpr std::string_view CrashReportAppIdForAndroid = GM_CRASH_APP_ID_ANDROID;

    // Each call reads the slot afresh, so the same getter can give null, then a component after
    // Start, then null again after ResetStatics. Test the result before use, and call the getter
    // again rather than keep the pointer across a restart.
    static fw::BaseModule* Base() { return s_Base.Get(); }
    static fw::ConfigModule* Config() { return s_Config.Get(); }
    static fw::DataNodeModule* DataNode() { return s_DataNode.Get(); }
    static fw::DataTableModule* DataTable() { return s_DataTable.Get(); }
    static fw::DebuggerModule* Debugger() { return s_Debugger.Get(); }
    static fw::DownloadModule* Download() { return s_Download.Get(); }
    static fw::EntityModule* Entity() { return s_Entity.Get(); }
    static fw::EventModule* Event() { return s_Event.Get(); }
    static fw::FsmModule* Fsm() { return s_Fsm.Get(); }
    static fw::LocalizationModule* Localization() { return s_Localization.Get(); }
    static fw::NetworkModule* Network() { return s_Network.Get(); }
    static fw::ObjectPoolModule* ObjectPool() { return s_ObjectPool.Get(); }
    static fw::ProcedureModule* Procedure() { return s_Procedure.Get(); }
    static fw::ResourceModule* Resource() { return s_Resource.Get(); }
    static fw::SceneModule* Scene() { return s_Scene.Get(); }
    static fw::SettingModule* Setting() { return s_Setting.Get(); }
    static fw::SoundModule* Sound() { return s_Sound.Get(); }
    static fw::UIModule* UI() { return s_UI.Get(); }
    static fw::WebRequestModule* WebRequest() { return s_WebRequest.Get(); }

    // The custom components follow the same rules, but their slots are filled after all the
    // framework ones.
    static BuiltinDataComponent* BuiltinData() { return s_BuiltinData.Get(); }
    static LuaComponent* Lua() { return s_Lua.Get(); }
    static VideoComponent* Video() { return s_Video.Get(); }
    static CacheComponent* Cache() { return s_Cache.Get(); }
    static CheckVersionComponent* CheckVersion() { return s_CheckVersion.Get(); }
    static WebComponent* Web() { return s_Web.Get(); }
    static SpineComponent* Spine() { return s_Spine.Get(); }

    // Empties every getter (engine teardown, restart, tests).
    static void ResetStatics();

protected:
    // Registers the reset only; on a first run the getters still give null when it returns.
    void Awake() override;
    // The getters can be relied on once this has returned; code that runs earlier may find some or
    // all of them null.
    void Start() override;

private:
    // Static because they touch only static slots. Start calls them in this order, and the report
    // has to come last.
    static void InitBuiltinComponents();
    static void InitCustomComponents();
    static void ReportMissingComponents();

    // Inline static members are defined right here, so the .cpp needs no separate definitions, and
    // all files that include this header share one set of slots.
    static inline eng::Ref<fw::BaseModule> s_Base;
    static inline eng::Ref<fw::ConfigModule> s_Config;
    static inline eng::Ref<fw::DataNodeModule> s_DataNode;
    static inline eng::Ref<fw::DataTableModule> s_DataTable;
    static inline eng::Ref<fw::DebuggerModule> s_Debugger;
    static inline eng::Ref<fw::DownloadModule> s_Download;
    static inline eng::Ref<fw::EntityModule> s_Entity;
    static inline eng::Ref<fw::EventModule> s_Event;
    static inline eng::Ref<fw::FsmModule> s_Fsm;
    static inline eng::Ref<fw::LocalizationModule> s_Localization;
    static inline eng::Ref<fw::NetworkModule> s_Network;
    static inline eng::Ref<fw::ObjectPoolModule> s_ObjectPool;
    static inline eng::Ref<fw::ProcedureModule> s_Procedure;
    static inline eng::Ref<fw::ResourceModule> s_Resource;
    static inline eng::Ref<fw::SceneModule> s_Scene;
    static inline eng::Ref<fw::SettingModule> s_Setting;
    static inline eng::Ref<fw::SoundModule> s_Sound;
    static inline eng::Ref<fw::UIModule> s_UI;
    static inline eng::Ref<fw::WebRequestModule> s_WebRequest;

    // A new component needs more than a slot here: a getter, a Store call in one of the Init
    // functions, a row in ReportMissingComponents and a line in ResetStatics. Leaving out the
    // Store call or the last two still compiles, so the compiler will not point to the gap.
    static inline eng::Ref<BuiltinDataComponent> s_BuiltinData;
    static inline eng::Ref<LuaComponent> s_Lua;
    static inline eng::Ref<VideoComponent> s_Video;
    static inline eng::Ref<CacheComponent> s_Cache;
    static inline eng::Ref<CheckVersionComponent> s_CheckVersion;
    static inline eng::Ref<WebComponent> s_Web;
    static inline eng::Ref<SpineComponent> s_Spine;
};

}  // namespace GameMain::Runtime
