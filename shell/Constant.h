#pragma once
#include <string>

namespace GameMain::Runtime {

// Fixed values shared by the shell and the script host.
class Constant {
public:
    // Load priorities passed to the resource manager.
    struct AssetPriority {
        static constexpr int SceneAsset = 0;
        static constexpr int VideoAsset = 0;
        static constexpr int UIFormAsset = 20;
        static constexpr int SpriteAsset = 20;
        static constexpr int FontAsset = 30;
        static constexpr int PrefabAsset = 50;
        static constexpr int MaterialAsset = 50;
        static constexpr int EntityAsset = 50;
        static constexpr int SpineAsset = 50;
        static constexpr int MusicAsset = 70;
        static constexpr int SoundAsset = 70;
        static constexpr int UISoundAsset = 70;
        static constexpr int TextAsset = 100;
        static constexpr int ConfigAsset = 100;
        static constexpr int DataTableAsset = 100;
        static constexpr int DictionaryAsset = 100;
    };

    // Keys of the procedure machine's data.
    struct ProcedureData {
        static constexpr const char* CurSceneId = "CurSceneId";
        static constexpr const char* NextSceneId1 = "NextSceneId1";
        static constexpr const char* NextSceneId2 = "NextSceneId2";
    };

    // Keys of the persisted settings.
    struct Setting {
        static constexpr const char* Language = "Setting.Language";
        static constexpr const char* QualityLevel = "Setting.QualityLevel";
        // Formats: "{0}" is a sound group name.
        static constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
        static constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
        static constexpr const char* MusicMuted = "Setting.MusicMuted";
        static constexpr const char* MusicVolume = "Setting.MusicVolume";
        static constexpr const char* SoundMuted = "Setting.SoundMuted";
        static constexpr const char* SoundVolume = "Setting.SoundVolume";
        static constexpr const char* UISoundMuted = "Setting.UISoundMuted";
        static constexpr const char* UISoundVolume = "Setting.UISoundVolume";
    };

    // Layer names and the running engine's indices for them.
    struct Layer {
        static constexpr const char* DefaultLayerName = "Default";
        static constexpr const char* UILayerName = "UI";
        static constexpr const char* TargetableObjectLayerName = "Targetable Object";
        static int DefaultLayerId();
        static int UILayerId();
        static int TargetableObjectLayerId();
    };

    // Script folders.
    struct ToLua {
        static constexpr const char* AssetPath = "Assets/GameMain/Lua";
        // The application data path followed by "/GameMain/Lua".
        static std::string DataPath();
    };
};

}  // namespace GameMain::Runtime
