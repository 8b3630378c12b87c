#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace GameMain::Runtime {

// Asset paths from short names. Names are put in literally: braces in a name stay as they are.
class AssetUtility {
public:
    static std::string GetConfigAsset(std::string_view assetName);
    static std::string GetDataTableAsset(std::string_view assetName);
    // These two put the current language's name first; "" (logged) without a localization component.
    static std::string GetDictionaryAsset(std::string_view assetName);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName);
    static std::string GetUISoundAsset(std::string_view assetName);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetUISpriteAsset(std::string_view assetName);
    static std::string GetUIMaterialAsset(std::string_view assetName);
    static std::string GetSpineAsset(std::string_view assetName);
    static std::string GetSpineSkinAsset(std::string_view assetName);
    // The caller gives the extension.
    static std::string GetProtoAsset(std::string_view assetName);
    static std::string GetLocalizationAsset(std::string_view assetName);

    // The file under the content folder that an asset path names. A path with a ".."
    // segment, an absolute path or an empty one is refused (logged, nullopt): asset names
    // come from scripts and must not reach outside the content.
    static std::optional<std::string> GetAssetFile(std::string_view assetPath);
};

}  // namespace GameMain::Runtime
