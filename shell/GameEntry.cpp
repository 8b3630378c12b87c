/*
 * Fills the static component slots that GameEntry's getters read. Awake registers the function
 * that empties them. Start sets up crash reporting, looks up the framework modules and then the
 * custom components, and last logs each slot that is still empty. The slots belong to the class
 * and not to an instance, so another GameEntry that starts looks everything up again and
 * overwrites them.
 */
#include "shell/GameEntry.h"

#include "platform/crash/CrashAgent.h"
#include "platform/engine/StaticsRegistry.h"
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
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/NetworkModule.h"
#include "platform/framework/ObjectPoolModule.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SceneModule.h"
#include "platform/framework/SettingModule.h"
#include "platform/framework/SoundModule.h"
#include "platform/framework/UIModule.h"
#include "platform/framework/WebRequestModule.h"
#include "scripting/LuaComponent.h"
#include "scripting/SpineComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CacheComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"

namespace GameMain::Runtime {

namespace {

// The slot's own type selects the component, so the declaration in the header decides what is
// looked up. The result replaces whatever the slot held; a null result is stored without a message
// and left for ReportMissingComponents.
template <typename T>
void Store(eng::Ref<T>& slot) {
    slot = eng::Ref<T>(fw::Modules::Get<T>());
}

}  // namespace

void GameEntry::Awake() {
    // A function-local static is initialised once per process, so a second Awake, on this instance
    // or another, does not register the reset again.
    static bool registered = eng::StaticsRegistry::Add(&GameEntry::ResetStatics);
    (void)registered;
}

void GameEntry::Start() {
    // The crash agent is set up first, so its handler is already enabled while the lookups below
    // run.
    crash::CrashAgent::SetDebugMode(GM_CRASH_DEBUG_MODE != 0);
    crash::CrashAgent::Init(CrashReportAppIdForAndroid);
    crash::CrashAgent::EnableExceptionHandler();

    InitBuiltinComponents();
    InitCustomComponents();
    // This must follow both lookups, because it judges by what the getters return; before them, a
    // first start would report every slot as missing.
    ReportMissingComponents();
}

// A null result does not end the list: a missing module leaves its own slot empty and the next
// lookup still runs.
void GameEntry::InitBuiltinComponents() {
    Store(s_Base);
    Store(s_Config);
    Store(s_DataNode);
    Store(s_DataTable);
    Store(s_Debugger);
    Store(s_Download);
    Store(s_Entity);
    Store(s_Event);
    Store(s_Fsm);
    Store(s_Localization);
    Store(s_Network);
    Store(s_ObjectPool);
    Store(s_Procedure);
    Store(s_Resource);
    Store(s_Scene);
    Store(s_Setting);
    Store(s_Sound);
    Store(s_UI);
    Store(s_WebRequest);
}

void GameEntry::InitCustomComponents() {
    // Lookup order: BuiltinData, Lua, Video, CheckVersion, Web, Spine, Cache.
    Store(s_BuiltinData);
    // Until its own line here has run, a getter still gives what its slot held before, which is
    // null on a first start.
    Store(s_Lua);
    Store(s_Video);
    Store(s_CheckVersion);
    Store(s_Web);
    Store(s_Spine);
    Store(s_Cache);
}

// Only logs. A missing component does not stop the start, and its getter goes on giving null, so
// callers must be ready for that.
void GameEntry::ReportMissingComponents() {
    struct Slot {
        const char* property;
        const char* component;
        bool present;
    };
    // Presence is read through the getters at the moment the table is built. The names are plain
    // strings that the compiler does not check against the code, so renaming a getter or a
    // component class means changing its row as well. A slot without a row would stay null with
    // nothing logged.
    const Slot slots[] = {
        {"Base", "BaseModule", Base() != nullptr},
        {"Config", "ConfigModule", Config() != nullptr},
        {"DataNode", "DataNodeModule", DataNode() != nullptr},
        {"DataTable", "DataTableModule", DataTable() != nullptr},
        {"Debugger", "DebuggerModule", Debugger() != nullptr},
        {"Download", "DownloadModule", Download() != nullptr},
        {"Entity", "EntityModule", Entity() != nullptr},
        {"Event", "EventModule", Event() != nullptr},
        {"Fsm", "FsmModule", Fsm() != nullptr},
        {"Localization", "LocalizationModule", Localization() != nullptr},
        {"Network", "NetworkModule", Network() != nullptr},
        {"ObjectPool", "ObjectPoolModule", ObjectPool() != nullptr},
        {"Procedure", "ProcedureModule", Procedure() != nullptr},
        {"Resource", "ResourceModule", Resource() != nullptr},
        {"Scene", "SceneModule", Scene() != nullptr},
        {"Setting", "SettingModule", Setting() != nullptr},
        {"Sound", "SoundModule", Sound() != nullptr},
        {"UI", "UIModule", UI() != nullptr},
        {"WebRequest", "WebRequestModule", WebRequest() != nullptr},
        {"BuiltinData", "BuiltinDataComponent", BuiltinData() != nullptr},
        {"Lua", "LuaComponent", Lua() != nullptr},
        {"Video", "VideoComponent", Video() != nullptr},
        {"Cache", "CacheComponent", Cache() != nullptr},
        {"CheckVersion", "CheckVersionComponent", CheckVersion() != nullptr},
        {"Web", "WebComponent", Web() != nullptr},
        {"Spine", "SpineComponent", Spine() != nullptr},
    };
    for (const Slot& slot : slots) {
        // Without a video component, for example, this logs "GameEntry.Video is null: the scene
        // has no VideoComponent."
        if (!slot.present) fw::Log::Error("GameEntry.{0} is null: the scene has no {1}.", slot.property, slot.component);
    }
}

// After this the getters give null until a GameEntry runs Start again. Every slot must be listed:
// one left out would carry its old reference into the next run.
void GameEntry::ResetStatics() {
    s_Base = nullptr;
    s_Config = nullptr;
    s_DataNode = nullptr;
    s_DataTable = nullptr;
    s_Debugger = nullptr;
    s_Download = nullptr;
    s_Entity = nullptr;
    s_Event = nullptr;
    s_Fsm = nullptr;
    s_Localization = nullptr;
    s_Network = nullptr;
    s_ObjectPool = nullptr;
    s_Procedure = nullptr;
    s_Resource = nullptr;
    s_Scene = nullptr;
    s_Setting = nullptr;
    s_Sound = nullptr;
    s_UI = nullptr;
    s_WebRequest = nullptr;
    s_BuiltinData = nullptr;
    s_Lua = nullptr;
    s_Video = nullptr;
    s_Cache = nullptr;
    s_CheckVersion = nullptr;
    s_Web = nullptr;
    s_Spine = nullptr;
}

}  // namespace GameMain::Runtime
