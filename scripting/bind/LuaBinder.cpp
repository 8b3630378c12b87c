#include "scripting/bind/LuaBinder.h"

#include <any>
#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapConfig.h"
#include "hexmap/RandomMapCreate.h"
#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapGrid.h"
#include "net/ByteArray.h"
#include "net/HttpNetwork.h"
#include "net/WsNetwork.h"
#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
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
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"
#include "platform/lua/OrderedDict.h"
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
#include "shell/SceneExtension.h"
#include "shell/SceneType.h"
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

// The UI state the start-up screens and forms show; drawing is not ours.
void BindEngineUi(Registrar& r) {
    r.BeginModule("UI");
    r.BeginClass<eng::CanvasGroup, eng::ScriptComponent>("CanvasGroup")
        .Property("alpha", &eng::CanvasGroup::Alpha, &eng::CanvasGroup::SetAlpha)
        .Property("interactable", &eng::CanvasGroup::Interactable, &eng::CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &eng::CanvasGroup::BlocksRaycasts, &eng::CanvasGroup::SetBlocksRaycasts)
        .EndClass();
    r.BeginClass<eng::Graphic, eng::ScriptComponent>("Graphic")
        .Property("color", &eng::Graphic::Color, &eng::Graphic::SetColor)
        .Property("raycastTarget", &eng::Graphic::RaycastTarget, &eng::Graphic::SetRaycastTarget)
        .EndClass();
    r.BeginClass<eng::Image, eng::Graphic>("Image")
        .Property("fillAmount", &eng::Image::FillAmount, &eng::Image::SetFillAmount)
        .Property("preserveAspect", &eng::Image::PreserveAspect, &eng::Image::SetPreserveAspect)
        .Method("SetNativeSize", &eng::Image::SetNativeSize)
        .EndClass();
    r.BeginClass<eng::Text, eng::Graphic>("Text")
        .Property("text", [](eng::Text& t) { return t.GetText(); }, [](eng::Text& t, std::string text) { t.SetText(std::move(text)); })
        .Property("fontSize", &eng::Text::FontSize, &eng::Text::SetFontSize)
        .Property("lineSpacing", &eng::Text::LineSpacing, &eng::Text::SetLineSpacing)
        .Property("preferredWidth", &eng::Text::PreferredWidth)
        .Property("preferredHeight", &eng::Text::PreferredHeight)
        .EndClass();
    r.BeginClass<eng::Control, eng::ScriptComponent>("Selectable")
        .Property("interactable", &eng::Control::Interactable, &eng::Control::SetInteractable)
        .Method("IsInteractable", &eng::Control::IsInteractable)
        .EndClass();
    r.BeginClass<eng::Button, eng::Control>("Button").EndClass();
    r.BeginClass<eng::Slider, eng::Control>("Slider")
        .Property("value", &eng::Slider::Value, &eng::Slider::SetValue)
        .Property("minValue", &eng::Slider::MinValue, &eng::Slider::SetMinValue)
        .Property("maxValue", &eng::Slider::MaxValue, &eng::Slider::SetMaxValue)
        .Property("wholeNumbers", &eng::Slider::WholeNumbers, &eng::Slider::SetWholeNumbers)
        .Property("normalizedValue", &eng::Slider::NormalizedValue)
        .Method("SetValueWithoutNotify", &eng::Slider::SetValueWithoutNotify)
        .EndClass();
    r.EndModule();
}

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
    BindEngineUi(r);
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

    r.BeginStaticLibrary("SceneExtension");
    r.Function("LoadScene", [](int scene, bool loading) { SceneExtension::LoadScene(scene, loading); },
               [](int scene1, int scene2) { SceneExtension::LoadScene(scene1, scene2); });
    r.Function("LoadRelogin", &SceneExtension::LoadRelogin);
    r.Function("Subscribe", &SceneExtension::Subscribe);
    r.Function("Unsubscribe", &SceneExtension::Unsubscribe);
    r.Function("IsValidScene", &SceneExtension::IsValidScene);
    r.Function("SetActiveScene", &SceneExtension::SetActiveScene);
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

// The configuration table's values as text, as the map reads them: a text as it is, a
// number written out (whole numbers without a fraction); an absent key stays absent.
RandomMapConfig::Table MapConfigTable(const luab::LuaTable& table) {
    static constexpr const char* kKeys[] = {"MapSize", "Boss", "jingying", "jjRandom", "guai", "evens", "evenRandom",
                                            "CardsGroup", "treaId", "speId", "CanmoveId", "NomoveId"};
    RandomMapConfig::Table config;
    for (const char* key : kKeys) {
        if (auto text = table.Get<std::string>(key)) {
            config.emplace(key, *text);
        } else if (auto number = table.Get<double>(key)) {
            char digits[40];
            if (std::trunc(*number) == *number && std::fabs(*number) < 1e18)
                std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(*number));
            else
                std::snprintf(digits, sizeof digits, "%.17g", *number);
            config.emplace(key, digits);
        } else if (table.Get<LuaRef>(key)->IsValid()) {
            std::string error = base::Format("[LoadConfig] >> \"{0}\" is neither text nor a number", key);
            fw::Log::Error(error);
            throw std::runtime_error(error);
        }
    }
    return config;
}

// CreateMap for scripts: a refusal is logged and raised, and leaves the previous map.
std::shared_ptr<RandomMap::GridMap> CreateMapForScript(RandomMap* map, const LuaRef& table) {
    auto refuse = [](const std::string& error) {
        fw::Log::Error(error);
        throw std::runtime_error(error);
    };
    if (map == nullptr) refuse("[CreateMap] >> no RandomMap");
    if (table.IsValid() && table.Type() != LUA_TTABLE) refuse("[CreateMap] >> the configuration is not a table");
    std::optional<RandomMapConfig::Table> config;
    if (table.IsValid()) config = MapConfigTable(luab::LuaTable(table));
    std::string error;
    if (!map->CreateMapFromTable(config ? &*config : nullptr, std::nullopt, error)) throw std::runtime_error(error);
    return map->GetCurMap();
}

void BindRandomMapComponents(Registrar& r) {
    r.BeginClass<RandomMap, eng::ScriptComponent>("RandomMap")
        .Method("CreateMap", [](RandomMap& m, LuaRef config) { return CreateMapForScript(&m, config); })
        .Method("GetPlayerCurPos", &RandomMap::GetPlayerCurPos)
        .Method("GetCurMap", [](RandomMap& m) { return m.GetCurMap(); })
        .Method("GetRandomMapGrid", &RandomMap::GetRandomMapGrid)
        .Field("LayerPrefab0", &RandomMap::LayerPrefab0)
        .Field("GRID_X_NUM", &RandomMap::GRID_X_NUM)
        .Field("GRID_Z_NUM", &RandomMap::GRID_Z_NUM)
        .Field("GRID_X_OFFSET", &RandomMap::GRID_X_OFFSET)
        .Field("GRID_X_WIDTH", &RandomMap::GRID_X_WIDTH)
        .Field("GRID_Z_HEIGHT", &RandomMap::GRID_Z_HEIGHT)
        .EndClass();
    r.BeginClass<RandomMapCreate, eng::ScriptComponent>("RandomMapCreate")
        .Method("CreateMap",
                [](RandomMapCreate& c, LuaRef config) { return CreateMapForScript(c.map.Get(), config); })
        .Field("map", &RandomMapCreate::map)
        .EndClass();
}

// Module "RandomMap" adds to the class table of the same name.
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
    r.BeginEnum("SceneType")
        .Enumerator("Login", SceneType::Login)
        .Enumerator("CreateRole", SceneType::CreateRole)
        .Enumerator("MainCity", SceneType::MainCity)
        .Enumerator("Fight", SceneType::Fight)
        .Enumerator("RandomMap", SceneType::RandomMap)
        .EndEnum();
    BindAssetUtility(r);
    BindBaseUtility(r);
    BindRandomMapComponents(r);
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
    r.BeginClass<fw::ConfigModule, fw::ModuleComponent>("ConfigModule")
        .Method("GetBool", [](fw::ConfigModule& c, std::string_view name) { return c.GetBool(name); },
                [](fw::ConfigModule& c, std::string_view name, bool fallback) { return c.GetBool(name, fallback); })
        .Method("GetInt", [](fw::ConfigModule& c, std::string_view name) { return c.GetInt(name); },
                [](fw::ConfigModule& c, std::string_view name, int fallback) { return c.GetInt(name, fallback); })
        .Method("GetFloat", [](fw::ConfigModule& c, std::string_view name) { return c.GetFloat(name); },
                [](fw::ConfigModule& c, std::string_view name, float fallback) { return c.GetFloat(name, fallback); })
        .Method("GetString", [](fw::ConfigModule& c, std::string_view name) { return c.GetString(name); },
                [](fw::ConfigModule& c, std::string_view name, std::string fallback) {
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
    r.BeginClass<fw::SceneModule, fw::ModuleComponent>("SceneModule")
        .Method("LoadScene",
                [](fw::SceneModule& m, std::string path, int priority) { m.LoadScene(std::move(path), priority); },
                [](fw::SceneModule& m, std::string path, int priority, LuaRef userData) {
                    m.LoadScene(std::move(path), priority, UserData(userData));
                })
        .Method("UnloadScene", [](fw::SceneModule& m, std::string path) { m.UnloadScene(std::move(path)); },
                [](fw::SceneModule& m, std::string path, LuaRef userData) {
                    m.UnloadScene(std::move(path), UserData(userData));
                })
        .StaticFunction("GetSceneName", &fw::SceneModule::GetSceneName)
        .EndClass();
    BindModule<fw::SettingModule>(r, "SettingModule");
    BindModule<fw::SoundModule>(r, "SoundModule");
    BindModule<fw::UIModule>(r, "UIModule");
    BindModule<fw::WebRequestModule>(r, "WebRequestModule");
    r.EndModule();
}

// ---- Networks ----

// A plain object that scripts see as one userdata: while it lives, every push of the same
// object gives the same userdata (a handler's sender is the object the script made).
template <typename T>
struct Shared {
    std::shared_ptr<T> object;
};

// The registry's table of userdata by object address. Its values are weak, and Lua clears a
// userdata from it before collecting it, so an entry never outlives its object.
char g_SharedUserdataKey;

void PushSharedUserdataTable(lua_State* L) {
    lua_pushlightuserdata(L, &g_SharedUserdataKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &g_SharedUserdataKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

template <typename T>
void PushShared(lua_State* L, const std::shared_ptr<T>& object) {
    luab::LuaState& state = luab::LuaState::From(L);
    const luab::ClassInfo* cls = state.Classes().Find(typeid(T));
    if (!object || !cls) {
        lua_pushnil(L);
        return;
    }
    PushSharedUserdataTable(L);
    lua_pushlightuserdata(L, object.get());
    lua_rawget(L, -2);
    const luab::ObjectBox* box = luab::ObjectBox::At(L, -1);
    if (!box || box->ptr != object.get() || box->cls != cls) {
        lua_pop(L, 1);
        state.PushPlain(L, object, object.get(), *cls);
        lua_pushlightuserdata(L, object.get());
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

// A whole number that fits T exactly: a script number with a fraction, or out of T's range,
// is a script error instead of being truncated or wrapped into a message field. 64-bit
// values beyond 2^53 cross as int64 cdata, which holds them exactly.
template <std::integral T>
struct Whole {
    T value;
};

}  // namespace
}  // namespace GameMain::Runtime

namespace luab {

template <typename T>
struct Convert<GameMain::Runtime::Shared<T>> {
    using S = GameMain::Runtime::Shared<T>;
    static void Push(lua_State* L, const S& v) { GameMain::Runtime::PushShared(L, v.object); }
    static bool Is(lua_State* L, int i) { return Convert<std::shared_ptr<T>>::Is(L, i); }
    static S To(lua_State* L, int i) { return {Convert<std::shared_ptr<T>>::To(L, i)}; }
    static std::string Name(lua_State* L) { return ClassName<T>(L); }
};

template <std::integral T>
struct Convert<GameMain::Runtime::Whole<T>> {
    using W = GameMain::Runtime::Whole<T>;
    static constexpr bool kWide = sizeof(T) == 8;
    static void Push(lua_State* L, const W& v) {
        constexpr T kExact = kWide ? T(1) << 53 : std::numeric_limits<T>::max();
        if (v.value <= kExact && (std::is_unsigned_v<T> || v.value >= -kExact)) {
            lua_pushnumber(L, static_cast<double>(v.value));
        } else if (!LuaState::From(L).PushInt64(L, static_cast<uint64_t>(v.value), std::is_unsigned_v<T>)) {
            luaL_error(L, "a 64-bit value beyond 2^53 needs the int64 helpers, which are not loaded");
        }
    }
    static bool Is(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) {
            const double d = lua_tonumber(L, i);
            // The upper bound of a 64-bit type is 2^63 or 2^64 as a double, itself out of range.
            const double max = static_cast<double>(std::numeric_limits<T>::max());
            return d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   (kWide ? d < max : d <= max);
        }
        uint64_t bits = 0;
        return kWide && lua_type(L, i) == 10 /* cdata */ && LuaState::From(L).ToInt64Bits(L, i, bits);
    }
    static W To(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) return {static_cast<T>(lua_tonumber(L, i))};
        uint64_t bits = 0;
        LuaState::From(L).ToInt64Bits(L, i, bits);
        return {static_cast<T>(bits)};
    }
    static std::string Name(lua_State*) {
        if constexpr (kWide) return std::is_signed_v<T> ? "whole int64" : "whole uint64";
        return base::Format("whole number in {0}..{1}", static_cast<int64_t>(std::numeric_limits<T>::min()),
                            static_cast<int64_t>(std::numeric_limits<T>::max()));
    }
};

}  // namespace luab

namespace GameMain::Runtime {
namespace {

template <typename T>
using EventDelegate = luab::Delegate<Shared<T>, int, std::string>;
using PacketDelegate = luab::Delegate<std::vector<uint8_t>>;

// What a handler field holds when a script set it: the script's delegate, the sender being
// the object's own userdata. Once the script state has closed nothing is called (an HTTP
// request may outlive it). Handlers run on the main thread (WsNetwork's in UpdateNetwork,
// HttpNetwork's in the main-thread queue's drain), so the references they hold go back
// through the state's release queue.
template <typename T>
struct ScriptEventHandler {
    EventDelegate<T> script;
    std::shared_ptr<luab::StateLife> life;
    void operator()(T& sender, int result, const std::string& msg) const {
        if (life->L) script(Shared<T>{sender.weak_from_this().lock()}, result, msg);
    }
};

struct ScriptPacketHandler {
    PacketDelegate script;
    std::shared_ptr<luab::StateLife> life;
    void operator()(const std::vector<uint8_t>& packet) const {
        if (life->L) script(packet);
    }
};

// A script function, a delegate, or nil (no handler).
template <typename Handler, typename Fn>
Fn HandlerFrom(const LuaRef& value, std::string_view field) {
    if (!value.IsValid()) return Fn();
    auto script = value.As<decltype(Handler::script)>();
    if (!script) throw eng::GameError(base::Format("{0} takes a function, a delegate or nil", field));
    if (script->Empty()) return Fn();
    return Handler{std::move(*script), value.State()->Life()};
}

// Only scripts set these fields; anything else reads as an empty delegate.
template <typename Handler, typename Fn>
auto DelegateOf(const Fn& handler) {
    const Handler* h = handler.template target<Handler>();
    return h ? h->script : decltype(Handler::script)();
}

std::span<const uint8_t> BytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void BindWsNetwork(Registrar& r) {
    using Networks::WsNetwork;
    using Fn = WsNetwork::EventHandler;
    using H = ScriptEventHandler<WsNetwork>;
    r.BeginClass<WsNetwork>("WsNetwork")
        .StaticFunction("New", [](std::string_view address) { return Shared<WsNetwork>{std::make_shared<WsNetwork>(address)}; })
        .Method("Connect", &WsNetwork::Connect)
        .Method("Close", &WsNetwork::Close)
        // The handlers go too: they usually reach the object again (a cycle through the
        // registry that would keep both alive), and none of them runs after Dispose.
        .Method("Dispose",
                [](WsNetwork& w) {
                    w.Dispose();
                    w.SetOnConnect({});
                    w.SetOnClosed({});
                    w.SetOnError({});
                    w.SetReceivePkgHandle({});
                })
        .Method("SendMessage", [](WsNetwork& w, std::string_view msgObj) { w.SendMessage(BytesOf(msgObj)); })
        .Method("UpdateNetwork", &WsNetwork::UpdateNetwork)
        .Property("OnConnect", [](WsNetwork& w) { return DelegateOf<H>(w.OnConnect()); },
                  [](WsNetwork& w, LuaRef v) { w.SetOnConnect(HandlerFrom<H, Fn>(v, "OnConnect")); })
        .Property("OnClosed", [](WsNetwork& w) { return DelegateOf<H>(w.OnClosed()); },
                  [](WsNetwork& w, LuaRef v) { w.SetOnClosed(HandlerFrom<H, Fn>(v, "OnClosed")); })
        .Property("OnError", [](WsNetwork& w) { return DelegateOf<H>(w.OnError()); },
                  [](WsNetwork& w, LuaRef v) { w.SetOnError(HandlerFrom<H, Fn>(v, "OnError")); })
        .Property("ReceivePkgHandle", [](WsNetwork& w) { return DelegateOf<ScriptPacketHandler>(w.ReceivePkgHandle()); },
                  [](WsNetwork& w, LuaRef v) {
                      w.SetReceivePkgHandle(HandlerFrom<ScriptPacketHandler, WsNetwork::PacketHandler>(v, "ReceivePkgHandle"));
                  })
        .Property("State", &WsNetwork::State)
        .Property("isConnected", &WsNetwork::isConnected)
        .Property("StartPingThread", &WsNetwork::StartPingThread)
        .Property("PingFrequency", &WsNetwork::PingFrequency)
        .Property("CloseAfterNoMesssage", &WsNetwork::CloseAfterNoMesssage)
        .Property("Latency", &WsNetwork::Latency)
        .EndClass();
}

void BindHttpNetwork(Registrar& r) {
    using Networks::HttpNetwork;
    using Fn = HttpNetwork::Handler;
    using H = ScriptEventHandler<HttpNetwork>;
    r.BeginClass<HttpNetwork>("HttpNetwork")
        .StaticFunction("New", [](std::string_view address) { return Shared<HttpNetwork>{std::make_shared<HttpNetwork>(address)}; })
        .Method("AddHttpField", &HttpNetwork::AddHttpField)
        .Method("SendMessage", &HttpNetwork::SendMessage)
        // As for WsNetwork: the handlers go with the request.
        .Method("Dispose",
                [](HttpNetwork& h) {
                    h.Dispose();
                    h.OnConnect = nullptr;
                    h.OnError = nullptr;
                })
        .Property("OnConnect", [](HttpNetwork& h) { return DelegateOf<H>(h.OnConnect); },
                  [](HttpNetwork& h, LuaRef v) { h.OnConnect = HandlerFrom<H, Fn>(v, "OnConnect"); })
        .Property("OnError", [](HttpNetwork& h) { return DelegateOf<H>(h.OnError); },
                  [](HttpNetwork& h, LuaRef v) { h.OnError = HandlerFrom<H, Fn>(v, "OnError"); })
        .EndClass();
}

void BindByteArray(Registrar& r) {
    using Networks::Utils::ByteArray;
    auto shared = [](ByteArray value) { return std::make_shared<ByteArray>(std::move(value)); };
    using I8 = Whole<uint8_t>;
    using I16 = Whole<int16_t>;
    using U16 = Whole<uint16_t>;
    using I32 = Whole<int32_t>;
    using U32 = Whole<uint32_t>;
    using I64 = Whole<int64_t>;
    using U64 = Whole<uint64_t>;
    r.BeginClass<ByteArray>("ByteArray")
        .Constructor<>()
        .Method("Clear", &ByteArray::Clear)
        .Method("Clone", [shared](ByteArray& b) { return shared(b.Clone()); })
        .Method("resetBuff", [](ByteArray& b, std::string_view buff) { b.resetBuff(BytesOf(buff)); })
        .Method("ReadBool", &ByteArray::ReadBool)
        .Method("ReadByte", &ByteArray::ReadByte)
        .Method("ReadUShort", &ByteArray::ReadUShort)
        .Method("ReadVector2", &ByteArray::ReadVector2)
        .Method("ReadVector3", &ByteArray::ReadVector3)
        .Method("ReadShort", &ByteArray::ReadShort)
        .Method("ReadInt", &ByteArray::ReadInt)
        .Method("ReadUInt", &ByteArray::ReadUInt)
        .Method("ReadLong", [](ByteArray& b) { return I64{b.ReadLong()}; })
        .Method("ReadULong", [](ByteArray& b) { return U64{b.ReadULong()}; })
        .Method("ReadFloat", &ByteArray::ReadFloat)
        .Method("ReadUTFString", [](ByteArray& b) { return b.ReadUTFString(); },
                [](ByteArray& b, I32 length) { return b.ReadUTFString(length.value); })
        .Method("ReadEndUTFString", &ByteArray::ReadEndUTFString)
        .Method("ReadBytes", [](ByteArray& b, I32 length) { return b.ReadBytes(length.value); })
        .Method("ReadLuaBytes", [](ByteArray& b, I32 length) { return b.ReadLuaBytes(length.value); })
        .Method("ReadByteArray", [shared](ByteArray& b, I32 length) { return shared(b.ReadByteArray(length.value)); })
        .Method("WriteBool", &ByteArray::WriteBool)
        .Method("WriteByte", [](ByteArray& b, I8 v) { b.WriteByte(v.value); })
        .Method("WriteUShort", [](ByteArray& b, U16 v) { b.WriteUShort(v.value); })
        .Method("WriteShort", [](ByteArray& b, I16 v) { b.WriteShort(v.value); })
        .Method("WriteUInt", [](ByteArray& b, U32 v) { b.WriteUInt(v.value); })
        .Method("WriteInt", [](ByteArray& b, I32 v) { b.WriteInt(v.value); })
        .Method("WriteULong", [](ByteArray& b, U64 v) { b.WriteULong(v.value); })
        .Method("WriteLong", [](ByteArray& b, I64 v) { b.WriteLong(v.value); })
        .Method("WriteFloat", &ByteArray::WriteFloat)
        .Method("WriteVector2", &ByteArray::WriteVector2)
        .Method("WriteVector3", &ByteArray::WriteVector3)
        .Method("WriteUTF", &ByteArray::WriteUTF)
        .Method("WriteBytes", [](ByteArray& b, std::string_view data) { b.WriteBytes(BytesOf(data)); })
        .Method("WriteByteArray", [](ByteArray& b, const ByteArray& other) { b.WriteByteArray(other); })
        .Property("Position", &ByteArray::Position, [](ByteArray& b, I32 v) { b.SetPosition(v.value); })
        .Property("Capacity", &ByteArray::Capacity)
        .Property("BytesAvailable", &ByteArray::BytesAvailable)
        .Property("Buffer", &ByteArray::Buffer)
        .EndClass();
}

void BindNetworks(Registrar& r) {
    r.BeginModule("Networks");
    BindWsNetwork(r);
    BindHttpNetwork(r);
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
