#pragma once
#include <memory>
#include <string_view>

#include "platform/lua/LuaFunction.h"

namespace eng {
class Asset;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace eng

namespace GameMain::Runtime {

// Loads for scripts through GameEntry.Resource: sprites, templates, skeletons and skins,
// materials, data-table texts and protocol files, each from its AssetUtility path with its
// Constant.AssetPriority, completing in the resource module's work of a later frame. Every
// failure is a line on the framework log at error level and changes nothing; a target that
// is nil or has died by then is left alone. Script functions are released however the load
// ends. A script error in a LoadPrefab, LoadSpine, LoadText or sprite callback leaves the
// completion (the resource module logs it and goes on); LoadProto's is logged here.
class ResExtension {
public:
    // "name/parent", or name alone for an empty parent. Native size only on success with the
    // first name; on failure the default name is loaded once, without native size.
    static void LoadSprite(eng::Image* image, std::string_view name, std::string_view parent, bool isNativeSize,
                           std::string_view defaultName);
    // "directoryName/name", or name alone; the function gets the sprite (not called on failure).
    static void LoadSprite(std::string_view name, std::string_view directoryName, luab::LuaFunction loadCompleteCallback);
    static void LoadSpriteRenderer(eng::SpriteRenderer* sprite, std::string_view name, std::string_view parent,
                                   bool isNativeSize, std::string_view defaultName);
    // "_Black" through a fresh property block on the object's mesh renderer.
    static void SetSpineColor(eng::GameObject* spine, float r, float g, float b, float a);
    static void SwitchSpineSkin(eng::GameObject* spine, std::string_view skinName);
    // Puts the picture "Skin/<spriteName>" on the slot `attachmentName` of the initial skin.
    static void LoadSpineSkin(eng::GameObject* spine, std::string_view attachmentName, std::string_view spriteName);
    // The default and initial skins packed into one texture of at most 1024 pixels square,
    // shown as "Repacked skin"; a set that does not fit leaves the skeleton as it was.
    static void MergeSpineSkin(eng::GameObject* spine);
    // The framework's callbacks: (assetName, asset, duration, nil) and
    // (assetName, status, errorMessage, nil); either may be nil.
    static void LoadText(std::string_view name, luab::LuaFunction loadAssetSuccessCallback,
                         luab::LuaFunction loadAssetFailureCallback);
    // The function gets the file's bytes as one string.
    static void LoadProto(std::string_view name, luab::LuaFunction func);
    // As LoadProto, and also the bytes of "test.bytes" in the working folder, first.
    static void LoadProtoTest(std::string_view name, luab::LuaFunction func);
    // A new instance of the template for the function; with a form name, the sprite-loaded
    // event follows.
    static void LoadPrefab(std::string_view name, luab::LuaFunction func, std::string_view formName);
    static void LoadUIMaterial(std::string_view uiMaterialPath, luab::LuaFunction callback);
    // Sets "_GrayScale" 1.2 on the shared material, then puts it on the object's text and image.
    static void LoadMaterial(eng::GameObject* obj, std::string_view name);
    static void LoadSpine(std::string_view name, luab::LuaFunction func);
    static void UnloadAsset(const std::shared_ptr<eng::Asset>& asset);
};

}  // namespace GameMain::Runtime
