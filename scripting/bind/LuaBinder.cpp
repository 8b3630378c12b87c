#include "scripting/bind/LuaBinder.h"

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapGrid.h"
#include "net/ByteArray.h"
#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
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
#include "platform/framework/UIModule.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/Registrar.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaExtension.h"
#include "shell/AssetUtility.h"
#include "shell/BaseUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CacheComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/ConfigExtension.h"
#include "shell/Constant.h"
#include "shell/DataTableExtension.h"
#include "shell/DebuggerExtension.h"
#include "shell/GameConfigExtension.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationExtension.h"
#include "shell/SoundExtension.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"
#include "shell/WebExtension.h"

namespace GameMain::Runtime {

namespace {

using luab::LuaRef;
using luab::Registrar;

// Script values handed on as user data keep their reference inside the std::any.
std::any UserData(const LuaRef& value) { return value.IsValid() ? std::any(value) : std::any(); }

// ---- Engine ----

void BindEngine(Registrar& r) {
    r.BeginModule("Engine");
    r.BeginClass<eng::Object>("Object")
        .Property("name", [](eng::Object& o) { return o.Name(); }, [](eng::Object& o, std::string name) { o.SetName(std::move(name)); })
        .Method("GetInstanceID", &eng::Object::InstanceId)
        .StaticFunction("Destroy", [](eng::Object* o) {
            if (o) eng::GameObject::Destroy(o);
        })
        .EndClass();
    r.BeginClass<eng::GameObject, eng::Object>("GameObject")
        .Property("transform", &eng::GameObject::GetTransform)
        .Property("activeSelf", &eng::GameObject::ActiveSelf)
        .Property("activeInHierarchy", &eng::GameObject::ActiveInHierarchy)
        .Property("layer", &eng::GameObject::Layer, &eng::GameObject::SetLayer)
        .Method("SetActive", &eng::GameObject::SetActive)
        .StaticFunction("Find", [](std::string_view nameOrPath) { return eng::GameObject::Find(nameOrPath); })
        .EndClass();
    r.BeginClass<eng::Component, eng::Object>("Component")
        .Property("gameObject", &eng::Component::GetGameObject)
        .Property("transform", &eng::Component::GetTransform)
        .EndClass();
    r.BeginClass<eng::Transform, eng::Component>("Transform")
        .Property("position", &eng::Transform::Position, &eng::Transform::SetPosition)
        .Property("localPosition", &eng::Transform::LocalPosition, &eng::Transform::SetLocalPosition)
        .Property("rotation", &eng::Transform::Rotation, &eng::Transform::SetRotation)
        .Property("localRotation", &eng::Transform::LocalRotation, &eng::Transform::SetLocalRotation)
        .Property("eulerAngles", &eng::Transform::EulerAngles, &eng::Transform::SetEulerAngles)
        .Property("localEulerAngles", &eng::Transform::LocalEulerAngles, &eng::Transform::SetLocalEulerAngles)
        .Property("localScale", &eng::Transform::LocalScale, &eng::Transform::SetLocalScale)
        .Property("lossyScale", &eng::Transform::LossyScale)
        .Property("parent", &eng::Transform::Parent)
        .Property("childCount", &eng::Transform::ChildCount)
        .Method("SetParent", [](eng::Transform& t, eng::Transform* parent) { return t.SetParent(parent); },
                [](eng::Transform& t, eng::Transform* parent, bool keepWorld) { return t.SetParent(parent, keepWorld); })
        .Method("GetChild", &eng::Transform::GetChild)
        .Method("Find", &eng::Transform::Find)
        .Method("GetSiblingIndex", &eng::Transform::SiblingIndex)
        .Method("SetSiblingIndex", &eng::Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &eng::Transform::MoveToFirstSibling)
        .Method("SetAsLastSibling", &eng::Transform::MoveToLastSibling)
        .Method("TransformPoint", &eng::Transform::TransformPoint)
        .Method("InverseTransformPoint", &eng::Transform::InverseTransformPoint)
        .EndClass();
    r.BeginClass<eng::RectTransform, eng::Transform>("RectTransform")
        .Property("anchorMin", &eng::RectTransform::AnchorMin, &eng::RectTransform::SetAnchorMin)
        .Property("anchorMax", &eng::RectTransform::AnchorMax, &eng::RectTransform::SetAnchorMax)
        .Property("pivot", &eng::RectTransform::Pivot, &eng::RectTransform::SetPivot)
        .Property("sizeDelta", &eng::RectTransform::SizeDelta, &eng::RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &eng::RectTransform::AnchoredPosition, &eng::RectTransform::SetAnchoredPosition)
        .Property("rect", &eng::RectTransform::Rect)
        .EndClass();
    r.BeginClass<eng::ScriptComponent, eng::Component>("ScriptComponent")
        .Property("enabled", &eng::ScriptComponent::Enabled, &eng::ScriptComponent::SetEnabled)
        .Property("isActiveAndEnabled", &eng::ScriptComponent::IsActiveAndEnabled)
        .EndClass();
    r.EndModule();
}

// ---- GameMain.Runtime ----

// The getter of a component whose class the system does not have yet reads nil.
constexpr auto kNoComponent = [] { return nullptr; };

void BindGameEntry(Registrar& r) {
    r.BeginClass<GameEntry, eng::ScriptComponent>("GameEntry")
        .StaticProperty("Base", &GameEntry::Base)
        .StaticProperty("Config", &GameEntry::Config)
        .StaticProperty("DataNode", &GameEntry::DataNode)
        .StaticProperty("DataTable", &GameEntry::DataTable)
        .StaticProperty("Debugger", &GameEntry::Debugger)
        .StaticProperty("Download", &GameEntry::Download)
        .StaticProperty("Entity", &GameEntry::Entity)
        .StaticProperty("Event", &GameEntry::Event)
        .StaticProperty("Fsm", &GameEntry::Fsm)
        .StaticProperty("Localization", &GameEntry::Localization)
        .StaticProperty("Network", &GameEntry::Network)
        .StaticProperty("ObjectPool", &GameEntry::ObjectPool)
        .StaticProperty("Procedure", &GameEntry::Procedure)
        .StaticProperty("Resource", &GameEntry::Resource)
        .StaticProperty("Scene", &GameEntry::Scene)
        .StaticProperty("Setting", &GameEntry::Setting)
        .StaticProperty("Sound", &GameEntry::Sound)
        .StaticProperty("UI", &GameEntry::UI)
        .StaticProperty("WebRequest", &GameEntry::WebRequest)
        .StaticProperty("BuiltinData", &GameEntry::BuiltinData)
        .StaticProperty("Lua", &GameEntry::Lua)
        .StaticProperty("Video", &GameEntry::Video)
        .StaticProperty("Cache", &GameEntry::Cache)
        .StaticProperty("CheckVersion", &GameEntry::CheckVersion)
        .StaticProperty("Web", &GameEntry::Web)
        .StaticProperty("Spine", kNoComponent)
        .EndClass();
}

void BindShellFacades(Registrar& r) {
    r.BeginStaticLibrary("GameConfigExtension");
    r.Function("GetGameConfig", &GameConfigExtension::GetGameConfig);
    r.EndStaticLibrary();

    r.BeginStaticLibrary("ConfigExtension");
    r.Function(
        "LoadConfig",
        [](fw::ConfigModule* config, std::string_view name) { ConfigExtension::LoadConfig(config, name); },
        [](fw::ConfigModule* config, std::string_view name, LuaRef userData) {
            ConfigExtension::LoadConfig(config, name, UserData(userData));
        });
    r.EndStaticLibrary();

    r.BeginStaticLibrary("DataTableExtension");
    r.Function(
        "LoadDataTable",
        [](fw::DataTableModule* tables, std::string_view name) { DataTableExtension::LoadDataTable(tables, name); },
        [](fw::DataTableModule* tables, std::string_view name, LuaRef userData) {
            DataTableExtension::LoadDataTable(tables, name, UserData(userData));
        });
    // Scripts hold colours as Color tables; a Color32 arrives as the colour it stands for.
    r.Function("ParseColor32", [](std::string_view value) { return DataTableExtension::ParseColor32(value).ToColor(); });
    r.Function("ParseColor", &DataTableExtension::ParseColor);
    r.Function("ParseQuaternion", &DataTableExtension::ParseQuaternion);
    r.Function("ParseRect", &DataTableExtension::ParseRect);
    r.Function("ParseVector2", &DataTableExtension::ParseVector2);
    r.Function("ParseVector3", &DataTableExtension::ParseVector3);
    r.Function("ParseVector4", &DataTableExtension::ParseVector4);
    r.EndStaticLibrary();

    r.BeginStaticLibrary("LocalizationExtension");
    r.Function(
        "LoadDictionary",
        [](fw::LocalizationModule* l, std::string_view name) { LocalizationExtension::LoadDictionary(l, name); },
        [](fw::LocalizationModule* l, std::string_view name, LuaRef userData) {
            LocalizationExtension::LoadDictionary(l, name, UserData(userData));
        });
    r.Function(
        "GetString", [](std::string_view key) { return LocalizationExtension::GetString(key); },
        [](std::string_view key, std::vector<std::string> args) { return LocalizationExtension::GetString(key, args); });
    r.EndStaticLibrary();

    r.BeginStaticLibrary("SoundExtension");
    r.Function(
        "PlayMusic", [](std::string_view name) { SoundExtension::PlayMusic(name); },
        [](fw::SoundModule* sound, int musicId, LuaRef userData) {
            return SoundExtension::PlayMusic(sound, musicId, UserData(userData));
        });
    r.Function(
        "StopMusic", [] { SoundExtension::StopMusic(); },
        [](fw::SoundModule* sound) { SoundExtension::StopMusic(sound); });
    r.Function(
        "PlaySound", [](std::string_view name) { SoundExtension::PlaySound(name); },
        [](std::string_view name, bool loop) { SoundExtension::PlaySound(name, loop); },
        [](std::string_view name, bool loop, float volume) { SoundExtension::PlaySound(name, loop, volume); },
        [](fw::SoundModule* sound, int soundId, LuaRef entity, LuaRef userData) {
            return SoundExtension::PlaySound(sound, soundId, UserData(entity), UserData(userData));
        });
    r.Function(
        "PlayUISound", [](std::string_view name) { SoundExtension::PlayUISound(name); },
        [](fw::SoundModule* sound, int uiSoundId, LuaRef userData) {
            return SoundExtension::PlayUISound(sound, uiSoundId, UserData(userData));
        });
    r.Function("IsMuted", &SoundExtension::IsMuted);
    r.Function("Mute", &SoundExtension::Mute);
    r.Function("GetVolume", &SoundExtension::GetVolume);
    r.Function("SetVolume", &SoundExtension::SetVolume);
    r.Function("StopSound", &SoundExtension::StopSound);
    r.Function("StopAllLoadingSounds", &SoundExtension::StopAllLoadingSounds);
    r.Function("StopSoundsGroup", &SoundExtension::StopSoundsGroup);
    r.Function("OpenSoundsGroup", &SoundExtension::OpenSoundsGroup);
    r.Function("CloseSoundsGroup", &SoundExtension::CloseSoundsGroup);
    r.Function("StopAllLoadedSoundsExceptBgm", &SoundExtension::StopAllLoadedSoundsExceptBgm);
    r.EndStaticLibrary();

    r.BeginStaticLibrary("WebExtension");
    r.Function("GetServerListUrl", &WebExtension::GetServerListUrl);
    r.Function("IsAppStoreCheck", &WebExtension::IsAppStoreCheck);
    r.Function("Connect", &WebExtension::Connect);
    r.Function("Send", &WebExtension::Send);
    r.Function("Md5", &WebExtension::Md5);
    r.EndStaticLibrary();

    r.BeginStaticLibrary("DebuggerExtension");
    r.Function("Log", &DebuggerExtension::Log);
    r.Function("LogWarning", &DebuggerExtension::LogWarning);
    r.Function("LogError", &DebuggerExtension::LogError);
    r.Function("LogColor", &DebuggerExtension::LogColor);
    r.EndStaticLibrary();
}

void BindLuaExtension(Registrar& r) {
    r.BeginStaticLibrary("LuaExtension");
    r.Function("TryGC", &LuaExtension::TryGC);
    r.Function("SwithLogModle", &LuaExtension::SwithLogModle);
    r.EndStaticLibrary();
}

void BindAssetUtility(Registrar& r) {
    r.BeginStaticLibrary("AssetUtility");
    r.Function("GetConfigAsset", &AssetUtility::GetConfigAsset);
    r.Function("GetDataTableAsset", &AssetUtility::GetDataTableAsset);
    r.Function("GetDictionaryAsset", &AssetUtility::GetDictionaryAsset);
    r.Function("GetFontAsset", &AssetUtility::GetFontAsset);
    r.Function("GetSceneAsset", &AssetUtility::GetSceneAsset);
    r.Function("GetMusicAsset", &AssetUtility::GetMusicAsset);
    r.Function("GetSoundAsset", &AssetUtility::GetSoundAsset);
    r.Function("GetUISoundAsset", &AssetUtility::GetUISoundAsset);
    r.Function("GetEntityAsset", &AssetUtility::GetEntityAsset);
    r.Function("GetUIFormAsset", &AssetUtility::GetUIFormAsset);
    r.Function("GetUISpriteAsset", &AssetUtility::GetUISpriteAsset);
    r.Function("GetUIMaterialAsset", &AssetUtility::GetUIMaterialAsset);
    r.Function("GetSpineAsset", &AssetUtility::GetSpineAsset);
    r.Function("GetSpineSkinAsset", &AssetUtility::GetSpineSkinAsset);
    r.Function("GetProtoAsset", &AssetUtility::GetProtoAsset);
    r.Function("GetLocalizationAsset", &AssetUtility::GetLocalizationAsset);
    r.EndStaticLibrary();
}

void BindBaseUtility(Registrar& r) {
    r.BeginClass<BaseUtility>("BaseUtility")
        .Constructor<>()
        .StaticFunction("ReStart", &BaseUtility::ReStart)
        .StaticFunction("Quit", &BaseUtility::Quit)
        .EndClass();
}

void BindConstant(Registrar& r) {
    r.BeginModule("Constant");
    r.BeginStaticLibrary("ProcedureData");
    r.Variable("CurSceneId", [] { return std::string(Constant::ProcedureData::CurSceneId); });
    r.Variable("NextSceneId1", [] { return std::string(Constant::ProcedureData::NextSceneId1); });
    r.Variable("NextSceneId2", [] { return std::string(Constant::ProcedureData::NextSceneId2); });
    r.EndStaticLibrary();
    using P = Constant::AssetPriority;
    r.BeginStaticLibrary("AssetPriority");
    r.Constant("SceneAsset", P::SceneAsset);
    r.Constant("VideoAsset", P::VideoAsset);
    r.Constant("UIFormAsset", P::UIFormAsset);
    r.Constant("SpriteAsset", P::SpriteAsset);
    r.Constant("FontAsset", P::FontAsset);
    r.Constant("PrefabAsset", P::PrefabAsset);
    r.Constant("MaterialAsset", P::MaterialAsset);
    r.Constant("EntityAsset", P::EntityAsset);
    r.Constant("SpineAsset", P::SpineAsset);
    r.Constant("MusicAsset", P::MusicAsset);
    r.Constant("SoundAsset", P::SoundAsset);
    r.Constant("UISoundAsset", P::UISoundAsset);
    r.Constant("TextAsset", P::TextAsset);
    r.Constant("ConfigAsset", P::ConfigAsset);
    r.Constant("DataTableAsset", P::DataTableAsset);
    r.Constant("DictionaryAsset", P::DictionaryAsset);
    r.EndStaticLibrary();
    r.EndModule();
}

void BindRandomMap(Registrar& r) {
    r.BeginModule("RandomMap");
    r.BeginClass<RandomMapGrid>("RandomMapGrid")
        .Constructor<>()
        .Constructor<base::Vector2, base::Vector3>()
        .Method("Reset", &RandomMapGrid::Reset)
        .Method("CloseKeyObj", &RandomMapGrid::CloseKeyObj)
        .Method("CloseBossTips", &RandomMapGrid::CloseBossTips)
        .Method("CloseFog", &RandomMapGrid::CloseFog)
        .Field("index", &RandomMapGrid::index)
        .Field("drawType", &RandomMapGrid::drawType)
        .Field("showFog", &RandomMapGrid::showFog)
        .Field("mapKeyID", &RandomMapGrid::mapKeyID)
        .Field("sprite", &RandomMapGrid::sprite)
        .Field("loadCode", &RandomMapGrid::loadCode)
        .Field("pos", &RandomMapGrid::pos)
        .Field("hex", &RandomMapGrid::hex)
        .Field("mediaType", &RandomMapGrid::mediaType)
        .Field("layerObj0", &RandomMapGrid::layerObj0)
        .Field("layerObj1", &RandomMapGrid::layerObj1)
        .Field("layerObj2", &RandomMapGrid::layerObj2)
        .Field("layerObj3", &RandomMapGrid::layerObj3)
        .Field("layerObj4", &RandomMapGrid::layerObj4)
        .Property("IsPass", &RandomMapGrid::IsPass)
        .Property("IsKey", &RandomMapGrid::IsKey)
        .Property("IsFog", &RandomMapGrid::IsFog)
        .Property("IsBoss", &RandomMapGrid::IsBoss)
        .EndClass();
    using D = RandomMapDrawType;
    r.BeginEnum("RandomMapDrawType")
        .Enumerator("BAN", D::BAN)
        .Enumerator("PASS", D::PASS)
        .Enumerator("FOG", D::FOG)
        .Enumerator("BORN", D::BORN)
        .Enumerator("MONSTER", D::MONSTER)
        .Enumerator("BOSS", D::BOSS)
        .Enumerator("EVENT", D::EVENT)
        .Enumerator("BOX", D::BOX)
        .Enumerator("SPECIAL", D::SPECIAL)
        .Enumerator("ELITE", D::ELITE)
        .Enumerator("WATER", D::WATER)
        .Enumerator("SHOP", D::SHOP)
        .Enumerator("BOSSTIPS", D::BOSSTIPS)
        .Enumerator("PLAYER", D::PLAYER)
        .EndEnum();
    r.EndModule();
}

void BindGameMainRuntime(Registrar& r) {
    r.BeginModule("GameMain").BeginModule("Runtime");
    BindGameEntry(r);
    BindShellFacades(r);
    BindLuaExtension(r);
    BindAssetUtility(r);
    BindBaseUtility(r);
    BindConstant(r);
    BindRandomMap(r);
    r.EndModule().EndModule();
}

// ---- Framework ----

template <typename M>
void BindModule(Registrar& r, std::string_view name) {
    r.BeginClass<M, fw::ModuleComponent>(name).EndClass();
}

void BindFramework(Registrar& r) {
    r.BeginModule("Framework");
    r.BeginClass<fw::ModuleComponent, eng::ScriptComponent>("ModuleComponent").EndClass();
    BindModule<fw::BaseModule>(r, "BaseModule");
    BindModule<fw::ConfigModule>(r, "ConfigModule");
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
    BindModule<fw::SceneModule>(r, "SceneModule");
    BindModule<fw::SettingModule>(r, "SettingModule");
    BindModule<fw::SoundModule>(r, "SoundModule");
    BindModule<fw::UIModule>(r, "UIModule");
    BindModule<fw::WebRequestModule>(r, "WebRequestModule");
    r.EndModule();
}

// ---- Networks ----

void BindByteArray(Registrar& r) {
    using Networks::Utils::ByteArray;
    auto shared = [](ByteArray value) { return std::make_shared<ByteArray>(std::move(value)); };
    auto bytes = [](const std::string& s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    r.BeginClass<ByteArray>("ByteArray")
        .Constructor<>()
        .Method("Clear", &ByteArray::Clear)
        .Method("Clone", [shared](ByteArray& b) { return shared(b.Clone()); })
        .Method("resetBuff", [bytes](ByteArray& b, std::string buff) { b.resetBuff(bytes(buff)); })
        .Method("ReadBool", &ByteArray::ReadBool)
        .Method("ReadByte", &ByteArray::ReadByte)
        .Method("ReadUShort", &ByteArray::ReadUShort)
        .Method("ReadVector2", &ByteArray::ReadVector2)
        .Method("ReadVector3", &ByteArray::ReadVector3)
        .Method("ReadShort", &ByteArray::ReadShort)
        .Method("ReadInt", &ByteArray::ReadInt)
        .Method("ReadUInt", &ByteArray::ReadUInt)
        .Method("ReadLong", &ByteArray::ReadLong)
        .Method("ReadULong", &ByteArray::ReadULong)
        .Method("ReadFloat", &ByteArray::ReadFloat)
        .Method("ReadUTFString", [](ByteArray& b) { return b.ReadUTFString(); },
                [](ByteArray& b, int32_t length) { return b.ReadUTFString(length); })
        .Method("ReadEndUTFString", &ByteArray::ReadEndUTFString)
        .Method("ReadBytes", &ByteArray::ReadBytes)
        .Method("ReadLuaBytes", &ByteArray::ReadLuaBytes)
        .Method("ReadByteArray", [shared](ByteArray& b, int32_t length) { return shared(b.ReadByteArray(length)); })
        .Method("WriteBool", &ByteArray::WriteBool)
        .Method("WriteByte", &ByteArray::WriteByte)
        .Method("WriteUShort", &ByteArray::WriteUShort)
        .Method("WriteShort", &ByteArray::WriteShort)
        .Method("WriteUInt", &ByteArray::WriteUInt)
        .Method("WriteInt", &ByteArray::WriteInt)
        .Method("WriteULong", &ByteArray::WriteULong)
        .Method("WriteLong", &ByteArray::WriteLong)
        .Method("WriteFloat", &ByteArray::WriteFloat)
        .Method("WriteVector2", &ByteArray::WriteVector2)
        .Method("WriteVector3", &ByteArray::WriteVector3)
        .Method("WriteUTF", &ByteArray::WriteUTF)
        .Method("WriteBytes", [bytes](ByteArray& b, std::string data) { b.WriteBytes(bytes(data)); })
        .Method("WriteByteArray", [](ByteArray& b, const ByteArray& other) { b.WriteByteArray(other); })
        .Property("Position", &ByteArray::Position, &ByteArray::SetPosition)
        .Property("Capacity", &ByteArray::Capacity)
        .Property("BytesAvailable", &ByteArray::BytesAvailable)
        .Property("Buffer", &ByteArray::Buffer)
        .EndClass();
}

void BindNetworks(Registrar& r) {
    r.BeginModule("Networks");
    r.BeginModule("Utils");
    BindByteArray(r);
    r.EndModule();
    r.EndModule();
}

}  // namespace

void LuaBinder::Bind(luab::LuaState& state) {
    auto started = std::chrono::steady_clock::now();
    {
        Registrar r(state);  // the global module, closed when it goes
        BindEngine(r);
        BindGameMainRuntime(r);
        BindFramework(r);
        BindNetworks(r);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.Log().Write(base::LogLevel::Info,
                      base::Format("Register lua type cost time: {0}", static_cast<float>(seconds)));
}

}  // namespace GameMain::Runtime
