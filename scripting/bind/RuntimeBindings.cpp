/*
 * Publishes the shell and the script host to Lua, one function per table. The tables take three
 * shapes: classes, static libraries of functions and values, and one enum. The registrar remembers
 * which table is open between calls, so each Begin needs its matching End before the next table
 * starts. A native function whose signature suits scripts is bound by address; a lambda stands in
 * where an overload has to be picked, a nil replaced by a default or a result converted. User data
 * from scripts arrives as a LuaRef and goes on through ToAny.
 */
#include "scripting/bind/RuntimeBindings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/world/SpriteRenderer.h"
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
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/Registrar.h"
#include "platform/skeleton/BoneFollow.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaExtension.h"
#include "scripting/ResExtension.h"
#include "scripting/SpineComponent.h"
#include "scripting/SpineExtension.h"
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
#include "shell/VersionUtility.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"
#include "shell/WebExtension.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;

// Gives scripts one static entry point to the framework modules and the game's own components.
void BindGameEntry(Registrar& r) {
    // Each row passes the address of a GameEntry member and not its value, so no module pointer is
    // captured while the bindings are being set up. No row has a setter, so this table gives
    // scripts nothing to assign. A module added to GameEntry stays out of their reach until it has
    // a row here.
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
        .StaticProperty("Spine", &GameEntry::Spine)
        .EndClass();
}

// Binding by bare address works only while GetGameConfig has a single signature. A second overload
// would make the address ambiguous, and each form would then need its own lambda, as LoadConfig
// below has.
void BindGameConfigExtension(Registrar& r) {
    r.BeginStaticLibrary("GameConfigExtension");
    r.Function("GetGameConfig", &GameConfigExtension::GetGameConfig);
    r.EndStaticLibrary();
}

// Both forms of LoadConfig share one Lua name and differ in the number of arguments: module and
// name, or the same two with user data.
void BindConfigExtension(Registrar& r) {
    r.BeginStaticLibrary("ConfigExtension");
    r.Function(
        "LoadConfig",
        [](fw::ConfigModule* config, std::string_view name) { ConfigExtension::LoadConfig(config, name); },
        [](fw::ConfigModule* config, std::string_view name, LuaRef userData) {
            // The native side is handed the result of ToAny and not the LuaRef. The two-argument
            // form calls the native function without user data, so its own default or overload
            // applies there.
            ConfigExtension::LoadConfig(config, name, userData.ToAny());
        });
    r.EndStaticLibrary();
}

// Loading follows LoadConfig, with and without user data; the rest are parsers for values written
// as text.
void BindDataTableExtension(Registrar& r) {
    r.BeginStaticLibrary("DataTableExtension");
    r.Function(
        "LoadDataTable",
        [](fw::DataTableModule* tables, std::string_view name) { DataTableExtension::LoadDataTable(tables, name); },
        [](fw::DataTableModule* tables, std::string_view name, LuaRef userData) {
            // ToAny is applied as the call is made, so the LuaRef parameter itself never leaves
            // this lambda.
            DataTableExtension::LoadDataTable(tables, name, userData.ToAny());
        });
    // Scripts hold colours as Color tables; a Color32 arrives as the colour it stands for.
    r.Function("ParseColor32", [](std::string_view value) { return DataTableExtension::ParseColor32(value).ToColor(); });
    // From here the parsers are bound by address and their results are converted as they are; only
    // ParseColor32 needs the extra step through Color.
    r.Function("ParseColor", &DataTableExtension::ParseColor);
    r.Function("ParseQuaternion", &DataTableExtension::ParseQuaternion);
    r.Function("ParseRect", &DataTableExtension::ParseRect);
    r.Function("ParseVector2", &DataTableExtension::ParseVector2);
    r.Function("ParseVector3", &DataTableExtension::ParseVector3);
    r.Function("ParseVector4", &DataTableExtension::ParseVector4);
    r.EndStaticLibrary();
}

// LoadDictionary works on the module the script passes in, while GetString takes no module and
// needs just the key.
void BindLocalizationExtension(Registrar& r) {
    r.BeginStaticLibrary("LocalizationExtension");
    r.Function(
        "LoadDictionary",
        [](fw::LocalizationModule* l, std::string_view name) { LocalizationExtension::LoadDictionary(l, name); },
        [](fw::LocalizationModule* l, std::string_view name, LuaRef userData) {
            LocalizationExtension::LoadDictionary(l, name, userData.ToAny());
        });
    // The second form takes its format arguments as one vector of strings, so they come as a group
    // and each element has to convert to a string.
    r.Function(
        "GetString", [](std::string_view key) { return LocalizationExtension::GetString(key); },
        [](std::string_view key, std::vector<std::string> args) { return LocalizationExtension::GetString(key, args); });
    r.EndStaticLibrary();
}

// The play functions come in two families. The forms that start with a name return nothing to the
// script, while those that start with the sound module and a numeric id pass the native result
// back. Code that needs that result therefore has to use the id form.
void BindSoundExtension(Registrar& r) {
    r.BeginStaticLibrary("SoundExtension");
    // The first argument already separates the forms: PlayMusic("theme") begins with a string,
    // PlayMusic(sound, 3, data) with the module.
    r.Function(
        "PlayMusic", [](std::string_view name) { SoundExtension::PlayMusic(name); },
        [](fw::SoundModule* sound, int musicId, LuaRef userData) {
            return SoundExtension::PlayMusic(sound, musicId, userData.ToAny());
        });
    // Without an argument the native side finds the module itself; with one it acts on the module
    // given.
    r.Function(
        "StopMusic", [] { SoundExtension::StopMusic(); },
        [](fw::SoundModule* sound) { SoundExtension::StopMusic(sound); });
    // The three name forms grow by one argument each and forward exactly what they got, so native
    // defaults fill the rest: PlaySound("hit") leaves loop and volume open, PlaySound("hit", true)
    // only volume. A script that wants a volume must therefore pass loop too, as in
    // PlaySound("hit", false, 0.5).
    r.Function(
        "PlaySound", [](std::string_view name) { SoundExtension::PlaySound(name); },
        [](std::string_view name, bool loop) { SoundExtension::PlaySound(name, loop); },
        [](std::string_view name, bool loop, float volume) { SoundExtension::PlaySound(name, loop, volume); },
        [](fw::SoundModule* sound, int soundId, LuaRef entity, LuaRef userData) {
            // Entity and user data both arrive as raw Lua values, and each goes through ToAny by
            // itself.
            return SoundExtension::PlaySound(sound, soundId, entity.ToAny(), userData.ToAny());
        });
    // Same split as PlayMusic, by name or by module and id; there is no loop or volume form here.
    r.Function(
        "PlayUISound", [](std::string_view name) { SoundExtension::PlayUISound(name); },
        [](fw::SoundModule* sound, int uiSoundId, LuaRef userData) {
            return SoundExtension::PlayUISound(sound, uiSoundId, userData.ToAny());
        });
    // The remaining functions have one signature each, so scripts pass what the native parameters
    // ask for, in the same order.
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
}

void BindSceneExtension(Registrar& r) {
    r.BeginStaticLibrary("SceneExtension");
    // Both forms take two arguments, so the count cannot separate them and the type of the second
    // has to: LoadScene(3, true) is meant for the loading form, LoadScene(3, 4) for the two-scene
    // form. A script should pass a real boolean and not 1 or 0. Inside the lambdas the declared
    // bool and int pick the matching C++ overload.
    r.Function("LoadScene", [](int scene, bool loading) { SceneExtension::LoadScene(scene, loading); },
               [](int scene1, int scene2) { SceneExtension::LoadScene(scene1, scene2); });
    r.Function("LoadRelogin", &SceneExtension::LoadRelogin);
    r.Function("Subscribe", &SceneExtension::Subscribe);
    r.Function("Unsubscribe", &SceneExtension::Unsubscribe);
    r.Function("IsValidScene", &SceneExtension::IsValidScene);
    r.Function("SetActiveScene", &SceneExtension::SetActiveScene);
    r.EndStaticLibrary();
}

// Loads assets for scripts, either straight into a component or through a callback.
void BindResExtension(Registrar& r) {
    using luab::LuaFunction;
    using R = ResExtension;
    r.BeginStaticLibrary("ResExtension");
    // A nil parent, directory or default name counts as empty.
    using Text = std::optional<std::string>;
    // The first form fills an Image, the second hands its result to a callback. value_or builds a
    // temporary string that lasts until the native call returns, so anything needed later, such as
    // when a load finishes, has to be copied by the callee.
    r.Function(
        "LoadSprite",
        [](eng::Image* image, std::string_view name, Text parent, bool isNativeSize, Text defaultName) {
            R::LoadSprite(image, name, parent.value_or(""), isNativeSize, defaultName.value_or(""));
        },
        [](std::string_view name, Text directoryName, LuaFunction callback) {
            // The callback is moved and not copied, since this lambda has no use for it after the
            // call.
            R::LoadSprite(name, directoryName.value_or(""), std::move(callback));
        });
    r.Function("LoadSpriteRenderer", [](eng::SpriteRenderer* sprite, std::string_view name, Text parent,
                                        bool isNativeSize, Text defaultName) {
        // isNativeSize sits between the two optional texts, so a script without a parent has to
        // hold its place with nil: (sprite, "hero", nil, false, nil) arrives as an empty parent,
        // false and an empty default name.
        R::LoadSpriteRenderer(sprite, name, parent.value_or(""), isNativeSize, defaultName.value_or(""));
    });
    // These go by address, without the Text parameters used above, so how a nil is taken depends
    // on the native parameter types.
    r.Function("SetSpineColor", &R::SetSpineColor);
    r.Function("SwitchSpineSkin", &R::SwitchSpineSkin);
    r.Function("LoadSpineSkin", &R::LoadSpineSkin);
    r.Function("MergeSpineSkin", &R::MergeSpineSkin);
    r.Function("LoadText", &R::LoadText);
    r.Function("LoadProto", &R::LoadProto);
    r.Function("LoadProtoTest", &R::LoadProtoTest);
    // A nil or left-out form name counts as empty.
    r.Function("LoadPrefab", [](std::string_view name, LuaFunction func, Text formName) {
        R::LoadPrefab(name, std::move(func), formName.value_or(std::string()));
    });
    r.Function("LoadUIMaterial", &R::LoadUIMaterial);
    r.Function("LoadMaterial", &R::LoadMaterial);
    r.Function("LoadSpine", &R::LoadSpine);
    r.Function("UnloadAsset", &R::UnloadAsset);
    r.EndStaticLibrary();
}

// The conversion of arguments and results follows the native signatures directly, so changing a
// parameter type in WebExtension also changes what scripts have to pass.
void BindWebExtension(Registrar& r) {
    r.BeginStaticLibrary("WebExtension");
    r.Function("GetServerListUrl", &WebExtension::GetServerListUrl);
    r.Function("IsAppStoreCheck", &WebExtension::IsAppStoreCheck);
    r.Function("Connect", &WebExtension::Connect);
    r.Function("Send", &WebExtension::Send);
    r.Function("Md5", &WebExtension::Md5);
    r.EndStaticLibrary();
}

// The quoted name is what scripts look up and the address is what runs. Renaming a native function
// leaves scripts working as long as the string here stays the same.
void BindDebuggerExtension(Registrar& r) {
    r.BeginStaticLibrary("DebuggerExtension");
    r.Function("Log", &DebuggerExtension::Log);
    r.Function("LogWarning", &DebuggerExtension::LogWarning);
    r.Function("LogError", &DebuggerExtension::LogError);
    r.Function("LogColor", &DebuggerExtension::LogColor);
    r.EndStaticLibrary();
}

// Lua looks names up by exact spelling, so scripts must write UnRegister with its capital R;
// Unregister would give nil.
void BindSpineExtension(Registrar& r) {
    r.BeginStaticLibrary("SpineExtension");
    r.Function("Play", &SpineExtension::Play);
    r.Function("Has", &SpineExtension::Has);
    r.Function("Register", &SpineExtension::Register);
    r.Function("UnRegister", &SpineExtension::UnRegister);
    r.Function("GetAnimationTime", &SpineExtension::GetAnimationTime);
    r.Function("RegisterPointSkeleton", &SpineExtension::RegisterPointSkeleton);
    r.EndStaticLibrary();
}

void BindLuaExtension(Registrar& r) {
    r.BeginStaticLibrary("LuaExtension");
    r.Function("TryGC", &LuaExtension::TryGC);
    // The spelling of this string belongs to the script interface: change it and every script that
    // calls it finds nil.
    r.Function("SwithLogModle", &LuaExtension::SwithLogModle);
    r.EndStaticLibrary();
}

// The numbers come from the C++ enum, so renumbering it reaches scripts without an edit here. A
// new enumerator does not: it needs a row of its own.
void BindSceneType(Registrar& r) {
    r.BeginEnum("SceneType")
        .Enumerator("Login", SceneType::Login)
        .Enumerator("CreateRole", SceneType::CreateRole)
        .Enumerator("MainCity", SceneType::MainCity)
        .Enumerator("Fight", SceneType::Fight)
        .Enumerator("RandomMap", SceneType::RandomMap)
        .EndEnum();
}

// A static library and not a class, as there is no instance to create: scripts call the functions
// on the table itself.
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

// Opened as a class with a default constructor, so scripts can create an instance, although both
// functions are static and need none.
void BindVersionUtility(Registrar& r) {
    r.BeginClass<VersionUtility>("VersionUtility")
        .Constructor<>()
        .StaticFunction("GetApplicableGameVersion", &VersionUtility::GetApplicableGameVersion)
        .StaticFunction("GetInternalResourceVersion", &VersionUtility::GetInternalResourceVersion)
        .EndClass();
}

// Same shape as VersionUtility: the constructor is there, but ReStart and Quit are called on the
// class table.
void BindBaseUtility(Registrar& r) {
    r.BeginClass<BaseUtility>("BaseUtility")
        .Constructor<>()
        .StaticFunction("ReStart", &BaseUtility::ReStart)
        .StaticFunction("Quit", &BaseUtility::Quit)
        .EndClass();
}

void BindProcedureData(Registrar& r) {
    r.BeginStaticLibrary("ProcedureData");
    // Variable is given a function and not a value. The explicit std::string makes the lambda
    // return an owned copy, whatever string type the constant is declared with.
    r.Variable("CurSceneId", [] { return std::string(Constant::ProcedureData::CurSceneId); });
    r.Variable("NextSceneId1", [] { return std::string(Constant::ProcedureData::NextSceneId1); });
    r.Variable("NextSceneId2", [] { return std::string(Constant::ProcedureData::NextSceneId2); });
    r.EndStaticLibrary();
}

// The alias P names a type whose members hold the priorities, so the values come from Constant and
// are not repeated here.
void BindAssetPriority(Registrar& r) {
    using P = Constant::AssetPriority;
    r.BeginStaticLibrary("AssetPriority");
    // Constant takes the value itself at registration, unlike Variable above, so scripts see the
    // number as it was then.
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
}

}  // namespace GameMain::Runtime
