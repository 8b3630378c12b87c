/*
 * Builds asset paths from short names by filling one fixed pattern per kind of asset, and maps an
 * asset path to a file on disk. The font and dictionary builders share a helper that also puts in
 * the current language. The builders do not check the names they are given; GetAssetFile does the
 * checking, before a path reaches the file system. No state is kept between calls.
 */
#include "shell/AssetUtility.h"

#include <filesystem>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/engine/App.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

// In the pattern {0} is the language and {1} the asset name. With a language text of "English",
// GetFontAsset("Main") gives "Assets/GameMain/Localization/English/Fonts/Main.otf". The language
// is read on each call, so paths made before a language change still name the old folder.
std::string WithLanguage(std::string_view format, std::string_view assetName) {
    fw::LocalizationModule* localization = GameEntry::Localization();
    if (!localization) {
        fw::Log::Error("Can not get asset '{0}' of the current language without a localization component.",
                       assetName);
        return {};
    }
    return base::Format(format, localization->LanguageText(), assetName);
}

}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Configs/{0}.txt", assetName);
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/DataTables/{0}.bytes", assetName);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName) {
    return WithLanguage("Assets/GameMain/Localization/{0}/Dictionaries/{1}.txt", assetName);
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
    return WithLanguage("Assets/GameMain/Localization/{0}/Fonts/{1}.otf", assetName);
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    // The extension comes from the engine's scene constant and is added after formatting, so
    // callers pass the scene name without it.
    return base::Format("Assets/GameMain/Scenes/{0}", assetName) + std::string(eng::Scenes::Extension);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Music/Bgm/{0}.ogg", assetName);
}

// A name may hold a subfolder: "UISound/Click" here gives the same path as "Click" given to
// GetUISoundAsset.
std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Music/{0}.ogg", assetName);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Music/UISound/{0}.ogg", assetName);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    // Made on every entity show, so put together in one allocation.
    constexpr std::string_view head = "Assets/GameMain/Entities/", tail = ".prefab";
    std::string path;
    // For the name "Hero" this reserves 25 + 4 + 7 = 36 characters, so the three appends need not
    // grow the string.
    path.reserve(head.size() + assetName.size() + tail.size());
    path.append(head).append(assetName).append(tail);
    return path;
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/UI/UIForms/{0}.prefab", assetName);
}

std::string AssetUtility::GetUISpriteAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/UI/UISprites/{0}.png", assetName);
}

std::string AssetUtility::GetUIMaterialAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/UI/Materials/{0}.mat", assetName);
}

std::string AssetUtility::GetSpineAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Spine/{0}.prefab", assetName);
}

std::string AssetUtility::GetSpineSkinAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Skin/{0}.png", assetName);
}

std::string AssetUtility::GetProtoAsset(std::string_view assetName) {
    return base::Format("Assets/GameMain/Lua/Web/PB/{0}", assetName);
}

std::string AssetUtility::GetLocalizationAsset(std::string_view assetName) {
    return base::Format("GameMain/Localization/{0}.csv", assetName);
}

std::optional<std::string> AssetUtility::GetAssetFile(std::string_view assetPath) {
    // The check must come before the join: joining an absolute path with std::filesystem drops the
    // content root altogether, and ".." segments would climb out of it.
    if (!base::IsSafeRelativePath(assetPath)) {
        fw::Log::Error("Asset path '{0}' is invalid: it must be relative and stay inside the content folder.",
                       assetPath);
        return std::nullopt;
    }
    // Nothing here looks at the disk. A returned value means the path is acceptable, not that the
    // file exists, so the caller must still handle a failed read.
    return (std::filesystem::path(eng::App::ContentRoot()) / std::filesystem::path(assetPath)).string();
}

}  // namespace GameMain::Runtime
