/*
 * Registers the framework's component classes with the engine's type table, each under a string
 * name and some with fields that scene data can fill. Nothing is instantiated here: a component
 * enters the Modules registry only when its own Awake runs. Registration therefore has to come
 * before any scene or template that names these types is loaded.
 */
#include "platform/framework/ModuleTypes.h"

#include "platform/engine/templates/ComponentTypes.h"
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
#include "platform/framework/NetworkModule.h"
#include "platform/framework/ObjectPoolModule.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SceneModule.h"
#include "platform/framework/SettingModule.h"
#include "platform/framework/SoundModule.h"
#include "platform/framework/UIModule.h"
#include "platform/framework/WebRequestModule.h"

namespace fw {

// Takes member pointers, so a class with private fields must befriend ModuleTypes, as
// LocalizationModule does.
void ModuleTypes::Register() {
    using eng::ComponentTypes;
    // The quoted names are what scene data refers to. Renaming a C++ member leaves its string
    // unchanged, while changing the string cuts the link to existing data.
    ComponentTypes::Register<BaseModule>("BaseModule")
        .Field("m_EditorResourceMode", &BaseModule::m_EditorResourceMode)
        .Field("m_EditorLanguage", &BaseModule::m_EditorLanguage)
        .Field("m_GameVersion", &BaseModule::m_GameVersion);
    // Types registered without a Field call expose no settings through this table.
    ComponentTypes::Register<ConfigModule>("ConfigModule");
    ComponentTypes::Register<DataNodeModule>("DataNodeModule");
    ComponentTypes::Register<DataTableModule>("DataTableModule");
    ComponentTypes::Register<DebuggerModule>("DebuggerModule");
    // Field calls chain on the type just registered, so "m_Timeout" here and on WebRequestModule
    // are separate settings.
    ComponentTypes::Register<DownloadModule>("DownloadModule")
        .Field("m_DownloadAgentCount", &DownloadModule::m_DownloadAgentCount)
        .Field("m_Timeout", &DownloadModule::m_Timeout)
        .Field("m_IdleTimeout", &DownloadModule::m_IdleTimeout);
    ComponentTypes::Register<EntityModule>("EntityModule");
    ComponentTypes::Register<EventModule>("EventModule");
    ComponentTypes::Register<FsmModule>("FsmModule");
    // LocalizationModule::Awake reads this field once to look up and create its parser, so it must
    // be filled in before Awake. The parser's own type has to be registered as well, which isn't
    // done here.
    ComponentTypes::Register<LocalizationModule>("LocalizationModule")
        .Field("m_DictionaryParserType", &LocalizationModule::m_DictionaryParserType);
    ComponentTypes::Register<NetworkModule>("NetworkModule");
    ComponentTypes::Register<ObjectPoolModule>("ObjectPoolModule");
    // The procedures are given as type names, with the entrance named separately from the list.
    ComponentTypes::Register<ProcedureModule>("ProcedureModule")
        .Field("m_ProcedureTypeNames", &ProcedureModule::m_ProcedureTypeNames)
        .Field("m_EntranceTypeName", &ProcedureModule::m_EntranceTypeName);
    ComponentTypes::Register<ResourceModule>("ResourceModule").Field("m_ResourceMode", &ResourceModule::m_ResourceMode);
    ComponentTypes::Register<SceneModule>("SceneModule");
    ComponentTypes::Register<SettingModule>("SettingModule");
    ComponentTypes::Register<SoundModule>("SoundModule").Field("m_SoundGroups", &SoundModule::m_SoundGroups);
    ComponentTypes::Register<UIModule>("UIModule")
        .Field("m_UIGroups", &UIModule::m_UIGroups)
        .Field("m_UIGroupHelperTypeName", &UIModule::m_UIGroupHelperTypeName)
        .Field("m_InstanceCapacity", &UIModule::m_InstanceCapacity)
        .Field("m_InstanceExpireTime", &UIModule::m_InstanceExpireTime);
    // A new framework component needs its own entry in this function, and its header included
    // above, before scenes can name it.
    ComponentTypes::Register<WebRequestModule>("WebRequestModule").Field("m_Timeout", &WebRequestModule::m_Timeout);
}

}  // namespace fw
