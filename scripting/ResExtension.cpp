/*
 * Loads assets for scripts and puts them to use: sprites on images and renderers, skins on
 * skeletons, materials, text, protocol data and template instances. A typical call checks its
 * target, builds the full asset name, and passes the resource module a pair of callbacks with a
 * record of arguments; the rest happens in the callback, perhaps after the target has been
 * destroyed, so targets are kept as references that are checked again there. The remaining
 * functions change a skeleton object on the spot. Failures are logged, and in most loads the
 * script function is then not called.
 */
#include "scripting/ResExtension.h"

#include <any>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/TemplateAsset.h"
#include "platform/framework/UIForm.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Shared.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "scripting/ResExtensionArgs.h"
#include "scripting/SpriteLoadedEventArgs.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

using fw::AssetType;
using fw::LoadResourceStatus;
using Callbacks = fw::ResourceModule::LoadAssetCallbacks;
using Priority = Constant::AssetPriority;

// Callers return when this gives null, so neither of their callbacks runs and the log entry, which
// carries the caller's name, is the one trace of the request.
fw::ResourceModule* Resources(std::string_view what) {
    fw::ResourceModule* resources = GameEntry::Resource();
    if (!resources) fw::Log::Error("ResExtension.{0}: GameEntry.Resource is null.", what);
    return resources;
}

// "{0}/{1}" of a name and what it sits in, or the name alone when that is empty.
std::string InFolder(std::string_view name, std::string_view folder, bool folderFirst) {
    if (folder.empty()) return std::string(name);
    // With name "icon" and folder "shop" this gives "shop/icon" when the folder comes first,
    // otherwise "icon/shop".
    return folderFirst ? std::string(folder) + "/" + std::string(name) : std::string(name) + "/" + std::string(folder);
}

// The sprite of a load that delivered a texture where a sprite was asked for: the whole
// texture, pivot at the lower left corner.
std::shared_ptr<eng::Sprite> WholeTextureSprite(const std::shared_ptr<eng::Asset>& asset) {
    auto texture = std::dynamic_pointer_cast<eng::Texture>(asset);
    // An asset that is no texture either gives null, which callers pass on: the target then has
    // its sprite cleared.
    if (!texture) return nullptr;
    // A texture of 64 by 32 gives the rectangle from (0, 0) with width 64 and height 32.
    return eng::Sprite::Create(texture, base::Rect(0, 0, static_cast<float>(texture->Width()),
                                                   static_cast<float>(texture->Height())),
                               {0, 0});
}

void LogTypeError(std::string_view operation, const std::shared_ptr<eng::Asset>& asset, const std::string& assetName) {
    fw::Log::Error(base::Format("{0} Type Error  asset = '{1}',  assetName =  '{2}'.", operation,
                                asset ? asset->Name() : std::string("null"), assetName));
}

// Announces on the event bus, with no sender, that a form has received an asset. The record is
// filled completely before it is fired, and not touched afterwards.
void FireSpriteLoaded(std::string formName, std::string fullName, std::shared_ptr<eng::Asset> asset) {
    auto* e = fw::RecordPool::Acquire<SpriteLoadedEventArgs>();
    e->formName = std::move(formName);
    e->fullName = std::move(fullName);
    e->asset = std::move(asset);
    fw::EventModule::FireOnBus(nullptr, e);
}

std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    // Each search starts again at the front, so a marker that only appears once an inner one is
    // cut goes too: "(Cl(Clone)one)" ends up empty.
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    return name;
}

template <typename Args>
const Args& ArgsOf(const std::any& userData) {
    // The type must be exactly the one given to LoadAsset, or the cast throws; change both places
    // together. The result refers into userData, so callbacks use it only while they run.
    return std::any_cast<const Args&>(userData);
}

// The skeleton of `spine` and what goes with it; null members are reported by Find.
struct SpineParts {
    skel::SkeletonAnimation* animation = nullptr;
    skel::Skeleton* skeleton = nullptr;
    const skel::SkeletonData* data = nullptr;
};
// A returned value has all three pointers set, so callers use them unchecked. They are plain
// pointers into a living object: don't keep them across a load, but call this again in the
// callback.
std::optional<SpineParts> FindSpine(eng::GameObject* spine, std::string_view what) {
    if (!spine || !spine->IsAlive()) {
        fw::Log::Error("ResExtension.{0}: the skeleton object is nil or destroyed.", what);
        return std::nullopt;
    }
    SpineParts parts;
    parts.animation = spine->GetComponent<skel::SkeletonAnimation>();
    parts.skeleton = parts.animation ? parts.animation->GetSkeleton() : nullptr;
    parts.data = parts.animation ? parts.animation->GetSkeletonData() : nullptr;
    if (!parts.skeleton || !parts.data) {
        fw::Log::Error("ResExtension.{0}: '{1}' has no skeleton.", what, spine->Name());
        return std::nullopt;
    }
    return parts;
}

// Poses the skeleton from its running animation at once, so that a new skin or reset slots don't
// wait for the next animation step to show correctly. Without an animation state nothing is
// applied.
void ApplyState(const SpineParts& parts) {
    if (skel::AnimationState* state = parts.animation->GetAnimationState()) state->Apply(*parts.skeleton);
}

// Calls the protocol function under a catch of its script error, which is logged.
template <typename... A>
void CallProtoFunction(const luab::LuaFunction& func, const A&... args) {
    if (!func.IsValid()) return;
    // Only script errors are held back here; any other exception passes through to the resource
    // module.
    try {
        func.Call(args...);
    } catch (const luab::ScriptError& e) {
        fw::Log::Error(base::Format("LoadProto callback failed: {0}", e.what()));
    }
}

// Serves both LoadProto and LoadProtoTest. The function gets the asset's bytes, or, with the test
// file, the local file's bytes first and the asset's second. It is not called when the load fails,
// when the asset is no text, or when the local file can't be read.
void LoadProtoAsset(std::string_view name, luab::LuaFunction func, bool withTestFile) {
    fw::ResourceModule* resources = Resources("LoadProto");
    if (!resources) return;
    std::string fullName = AssetUtility::GetProtoAsset(name);
    Callbacks callbacks;
    callbacks.onSuccess = [withTestFile](const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                                         const std::any& userData) {
        const TextArgs& args = ArgsOf<TextArgs>(userData);
        auto text = std::dynamic_pointer_cast<eng::TextAsset>(asset);
        if (!text) return;
        // Scripts get the bytes only and could never give the asset back: it goes back here.
        if (fw::ResourceModule* module = GameEntry::Resource()) module->UnloadAsset(text);
        if (!withTestFile) {
            CallProtoFunction(args.func, text->Bytes());
            return;
        }
        // A relative path: the file is looked for in the process's current directory, in binary
        // mode so that no byte is translated.
        std::ifstream in("test.bytes", std::ios::binary);
        if (!in) {
            fw::Log::Error("LoadProtoTest: the local file 'test.bytes' can not be read.");
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string local = std::move(bytes).str();
        eng::EngineLog::Info(base::Format("test.bytes length: {0}", local.size()));
        CallProtoFunction(args.func, local, text->Bytes());
    };
    // The full name is captured because TextArgs carries just the short name and the function.
    callbacks.onFailure = [fullName](const std::string&, LoadResourceStatus, const std::string& message,
                                     const std::any& userData) {
        fw::Log::Error("Can not Load Proto '{0}' form '{1}' with error message '{2}'.", ArgsOf<TextArgs>(userData).name,
                       fullName, message);
    };
    resources->LoadAsset(fullName, AssetType::Text, Priority::TextAsset, std::move(callbacks),
                         TextArgs{std::string(name), std::move(func)});
}

// LoadPrefab and LoadSpine: a new instance for the function, called unprotected.
void LoadTemplate(std::string fullName, const PrefabArgs& args, std::string_view what) {
    fw::ResourceModule* resources = Resources(what);
    if (!resources) return;
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        const PrefabArgs& a = ArgsOf<PrefabArgs>(userData);
        auto tree = std::dynamic_pointer_cast<fw::TemplateAsset>(asset);
        // The instance is created without a parent; placing it is up to the function. An asset
        // that is no template gives null, and the function is still called with it.
        eng::GameObject* instance = tree ? eng::Templates::Instantiate(tree->Tree(), nullptr) : nullptr;
        if (a.func.IsValid()) a.func.Call(instance);
        // Carries the loaded template, not the instance, and comes after the function, so a script
        // error thrown there also keeps the event from being fired. LoadSpine gives no form name
        // and thus fires none.
        if (!a.formName.empty()) FireSpriteLoaded(a.formName, a.fullName, asset);
    };
    callbacks.onFailure = [](const std::string&, LoadResourceStatus, const std::string& message,
                             const std::any& userData) {
        const PrefabArgs& a = ArgsOf<PrefabArgs>(userData);
        fw::Log::Error("Can not Load Prefab '{0}' form '{1}' with error message '{2}'.", a.name, a.fullName, message);
    };
    resources->LoadAsset(std::move(fullName), AssetType::Template, Priority::PrefabAsset, std::move(callbacks), args);
}

}  // namespace

void ResExtension::LoadSprite(eng::Image* image, std::string_view name, std::string_view parent, bool isNativeSize,
                              std::string_view defaultName) {
    if (!image) {
        fw::Log::Error("ResExtension.LoadSprite: the image for '{0}' is nil.", name);
        return;
    }
    fw::ResourceModule* resources = Resources("LoadSprite");
    if (!resources) return;
    // The parent is appended after the name here, whereas the overload that takes a function puts
    // its directory in front.
    std::string fullName = AssetUtility::GetUISpriteAsset(InFolder(name, parent, false));
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string& assetName, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        const SpriteArgs& a = ArgsOf<SpriteArgs>(userData);
        // Null when the image was destroyed during the load; the steps below then skip it, though
        // a wrong asset type is still logged.
        eng::Image* target = a.image.Get();
        auto sprite = std::dynamic_pointer_cast<eng::Sprite>(asset);
        if (!sprite) {
            // A texture is shown as a whole sprite and still logged as a type error. No event is
            // fired on this path.
            if (target) target->SetSprite(WholeTextureSprite(asset));
            LogTypeError("LoadSprite", asset, assetName);
        } else if (target) {
            target->SetSprite(sprite);
            // Only an image inside a form announces its sprite, under the form's name without the
            // clone marker. Elsewhere the sprite is set silently.
            if (auto* form = target->GetGameObject()->FindInParents<fw::UIForm>(true))
                FireSpriteLoaded(WithoutClone(form->GetGameObject()->Name()), a.fullName, asset);
        }
        // Comes after both branches, so that the size is taken from the sprite just set, including
        // one made from a whole texture.
        if (target && a.isNativeSize) target->SetNativeSize();
    };
    callbacks.onFailure = [](const std::string&, LoadResourceStatus, const std::string& message,
                             const std::any& userData) {
        const SpriteArgs& a = ArgsOf<SpriteArgs>(userData);
        if (a.defaultName.empty()) {
            fw::Log::Error("Can not Load Texture '{0}' form '{1}' with error message '{2}'.", a.name, a.fullName, message);
            return;
        }
        // The fallback is loaded with an empty default name, which limits it to one try: if "a"
        // fails, "b" is loaded, and if "b" fails too, that is logged and the chain ends. The first
        // failure is not logged, and the fallback leaves the image's size alone.
        if (eng::Image* target = a.image.Get()) LoadSprite(target, a.defaultName, a.parent, false, {});
    };
    resources->LoadAsset(fullName, AssetType::Sprite, Priority::SpriteAsset, std::move(callbacks),
                         SpriteArgs{eng::Ref<eng::Image>(image), std::string(name), std::string(parent), isNativeSize,
                                    std::string(defaultName), fullName});
}

// Hands the sprite to a script function instead of an image. The function itself is the user data,
// so the callback casts to LuaFunction directly. After a failed load it is not called, so a script
// can't rely on it to learn of the failure.
void ResExtension::LoadSprite(std::string_view name, std::string_view directoryName,
                              luab::LuaFunction loadCompleteCallback) {
    fw::ResourceModule* resources = Resources("LoadSprite");
    if (!resources) return;
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string& assetName, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        const auto& func = std::any_cast<const luab::LuaFunction&>(userData);
        auto sprite = std::dynamic_pointer_cast<eng::Sprite>(asset);
        if (sprite) {
            // Wrapped as a shared pointer, so the script's value holds a share of the sprite
            // beyond this callback.
            if (func.IsValid()) func.Call(luab::Shared<eng::Sprite>{sprite});
            return;
        }
        // The function hears of a wrong type as well: it gets the whole-texture sprite, or an
        // empty pointer if the asset is no texture. The error is logged after the call, so a
        // script error thrown in it skips the log entry.
        if (func.IsValid()) func.Call(luab::Shared<eng::Sprite>{WholeTextureSprite(asset)});
        LogTypeError("LoadSprite", asset, assetName);
    };
    callbacks.onFailure = [](const std::string& assetName, LoadResourceStatus, const std::string& message,
                             const std::any&) {
        fw::Log::Error("Can not Load sprite '{0}' with error message '{1}'.", assetName, message);
    };
    resources->LoadAsset(AssetUtility::GetUISpriteAsset(InFolder(name, directoryName, true)), AssetType::Sprite,
                         Priority::SpriteAsset, std::move(callbacks), std::move(loadCompleteCallback));
}

// Follows LoadSprite for images, with the same name order, whole-texture substitute and check for
// a destroyed target, but it fires no event when the sprite is set.
void ResExtension::LoadSpriteRenderer(eng::SpriteRenderer* sprite, std::string_view name, std::string_view parent,
                                      bool isNativeSize, std::string_view defaultName) {
    if (!sprite) {
        fw::Log::Error("ResExtension.LoadSpriteRenderer: the sprite renderer for '{0}' is nil.", name);
        return;
    }
    fw::ResourceModule* resources = Resources("LoadSpriteRenderer");
    if (!resources) return;
    std::string fullName = AssetUtility::GetUISpriteAsset(InFolder(name, parent, false));
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string& assetName, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        eng::SpriteRenderer* target = ArgsOf<SpriteRendererArgs>(userData).sr.Get();
        auto loaded = std::dynamic_pointer_cast<eng::Sprite>(asset);
        if (!loaded) {
            if (target) target->SetSprite(WholeTextureSprite(asset));
            LogTypeError("LoadSpriteRenderer", asset, assetName);
        } else if (target) {
            target->SetSprite(loaded);
        }
    };
    callbacks.onFailure = [](const std::string&, LoadResourceStatus, const std::string& message,
                             const std::any& userData) {
        const SpriteRendererArgs& a = ArgsOf<SpriteRendererArgs>(userData);
        if (a.defaultName.empty()) {
            fw::Log::Error("Can not Load SpriteRenderer '{0}' form '{1}' with error message '{2}'.", a.name, a.fullName,
                           message);
            return;
        }
        // One fallback at most, as its own default name is empty; with a default name given, the
        // first failure goes unlogged.
        if (eng::SpriteRenderer* target = a.sr.Get()) LoadSpriteRenderer(target, a.defaultName, a.parent, false, {});
    };
    resources->LoadAsset(fullName, AssetType::Sprite, Priority::SpriteAsset, std::move(callbacks),
                         SpriteRendererArgs{eng::Ref<eng::SpriteRenderer>(sprite), std::string(name),
                                            std::string(parent), isNativeSize, std::string(defaultName), fullName});
}

void ResExtension::SetSpineColor(eng::GameObject* spine, float r, float g, float b, float a) {
    auto* renderer = spine && spine->IsAlive() ? spine->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) {
        fw::Log::Error("ResExtension.SetSpineColor: the skeleton object is nil or has no mesh renderer.");
        return;
    }
    // The colour is set on this renderer through a property block whose one entry is "_Black"; the
    // material itself is not written to.
    eng::MaterialPropertyBlock block;
    block.SetColor("_Black", base::Color(r, g, b, a));
    renderer->SetPropertyBlock(block);
}

void ResExtension::SwitchSpineSkin(eng::GameObject* spine, std::string_view skinName) {
    std::optional<SpineParts> parts = FindSpine(spine, "SwitchSpineSkin");
    if (!parts) return;
    std::shared_ptr<skel::Skin> skin = parts->data->FindSkin(skinName);
    if (!skin) {
        fw::Log::Error("ResExtension.SwitchSpineSkin: '{0}' has no skin '{1}'.", spine->Name(), skinName);
        return;
    }
    // Unlike the other two skin functions, this one does not reset the slots to their setup; it
    // sets the skin and poses the skeleton again.
    parts->skeleton->SetSkin(std::move(skin));
    ApplyState(*parts);
}

void ResExtension::LoadSpineSkin(eng::GameObject* spine, std::string_view attachmentName, std::string_view spriteName) {
    // An early check, so that no asset is requested for an object without a skeleton. The parts
    // are dropped on purpose: they might be stale by the time the sprite arrives.
    if (!FindSpine(spine, "LoadSpineSkin")) return;
    fw::ResourceModule* resources = Resources("LoadSpineSkin");
    if (!resources) return;
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string& assetName, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        const SpineSkinArgs& a = ArgsOf<SpineSkinArgs>(userData);
        auto sprite = std::dynamic_pointer_cast<eng::Sprite>(asset);
        // A plain texture is not accepted here; there is no whole-texture substitute, and the
        // skeleton stays as it is.
        if (!sprite) {
            LogTypeError("LoadSprite", asset, assetName);
            return;
        }
        eng::GameObject* target = a.spine.Get();
        // Looked up again because the object may have been destroyed, or have lost its skeleton,
        // during the load.
        std::optional<SpineParts> parts = FindSpine(target, "LoadSpineSkin");
        if (!parts) return;
        auto* renderer = target->GetComponent<eng::MeshRenderer>();
        if (!renderer || !renderer->SharedMaterial()) {
            fw::Log::Error("ResExtension.LoadSpineSkin: '{0}' has no mesh renderer with a material.", target->Name());
            return;
        }
        // The skin to change is the one named as initial, or the default skin if that name is
        // empty. It is not the skin last chosen through SwitchSpineSkin, which this call replaces
        // on the skeleton.
        const std::string& skinName = parts->animation->initialSkinName;
        std::shared_ptr<skel::Skin> skin = skinName.empty() ? parts->data->DefaultSkin() : parts->data->FindSkin(skinName);
        if (!skin) {
            fw::Log::Error("ResExtension.LoadSpineSkin: '{0}' has no skin '{1}'.", target->Name(), skinName);
            return;
        }
        // The script's attachment name is used as a slot name; a negative index means there is no
        // such slot.
        int slot = parts->skeleton->SlotIndex(a.attachmentName);
        if (slot < 0) {
            fw::Log::Error("ResExtension.LoadSpineSkin: '{0}' has no slot '{1}'.", target->Name(), a.attachmentName);
            return;
        }
        // Within the slot, the attachment is found by the name the slot has in its setup. For slot
        // "head" with setup attachment "face", the entry (head, "face") is the one exchanged.
        const std::string& setup = parts->data->Slots()[slot].setupAttachment;
        const skel::Attachment* original = skin->GetAttachment(slot, setup);
        if (!original) {
            fw::Log::Error("ResExtension.LoadSpineSkin: the slot '{0}' of '{1}' has no attachment in skin '{2}'.",
                           a.attachmentName, target->Name(), skin->Name());
            return;
        }
        // The clone is stored under the same slot and name, so whatever refers to "face" now finds
        // the new picture. The skin taken from the skeleton data is changed in place, not on a
        // copy.
        skin->SetAttachment(slot, setup, original->CloneOnto(*sprite, renderer->SharedMaterial(), true));
        // The order matters: the skin is set first, the reset makes the slots take their
        // attachments from it, and applying the state last brings back the animated pose that the
        // reset has overwritten.
        parts->skeleton->SetSkin(skin);
        parts->skeleton->ResetSlotsToSetup();
        ApplyState(*parts);
    };
    callbacks.onFailure = [](const std::string&, LoadResourceStatus, const std::string& message,
                             const std::any& userData) {
        fw::Log::Error("Can not Load SpineSkin '{0}' with error message '{1}'.", ArgsOf<SpineSkinArgs>(userData).spriteName,
                       message);
    };
    resources->LoadAsset(AssetUtility::GetSpineSkinAsset(spriteName), AssetType::Sprite, Priority::SpriteAsset,
                         std::move(callbacks),
                         SpineSkinArgs{eng::Ref<eng::GameObject>(spine), std::string(attachmentName),
                                       std::string(spriteName)});
}

// Gathers the default and initial skins into one and repacks them onto a single texture. Until the
// repacking has succeeded the skeleton isn't touched, so each early return leaves it with the skin
// it had.
void ResExtension::MergeSpineSkin(eng::GameObject* spine) {
    std::optional<SpineParts> parts = FindSpine(spine, "MergeSpineSkin");
    if (!parts) return;
    const std::shared_ptr<eng::Material>& source = parts->data->AtlasMaterial();
    if (!source) {
        fw::Log::Error("ResExtension.MergeSpineSkin: '{0}' has no atlas material.", spine->Name());
        return;
    }
    skel::Skin collected("Collected skin");
    if (std::shared_ptr<skel::Skin> defaultSkin = parts->data->DefaultSkin()) collected.AddAttachments(*defaultSkin);
    const std::string& initial = parts->animation->initialSkinName;
    // An empty initial name and an unknown one both give null, and then the default skin alone is
    // collected. Neither case is logged.
    if (std::shared_ptr<skel::Skin> initialSkin = initial.empty() ? nullptr : parts->data->FindSkin(initial))
        collected.AddAttachments(*initialSkin);
    std::optional<skel::Skin::Repacked> repacked = collected.Repack("Repacked skin", 1024, 2, source);
    // The collected skin is just a working set; it is emptied whether or not the repacking worked,
    // before the result is looked at.
    collected.Clear();
    if (!repacked) {
        fw::Log::Error("ResExtension.MergeSpineSkin: the skins of '{0}' do not fit one texture; it keeps its skin.",
                       spine->Name());
        return;
    }
    // The skin holds its texture and material through its attachments: they go with it.
    parts->skeleton->SetSkin(std::move(repacked->skin));
    // As in LoadSpineSkin, the slots are reset after the new skin is set and before the animation
    // is applied.
    parts->skeleton->ResetSlotsToSetup();
    ApplyState(*parts);
}

// Both functions travel inside the callbacks instead of the user data, which stays empty. Unlike
// most loads here, a failure is not logged but handed to the failure function; if that is invalid,
// it passes unnoticed.
void ResExtension::LoadText(std::string_view name, luab::LuaFunction loadAssetSuccessCallback,
                            luab::LuaFunction loadAssetFailureCallback) {
    fw::ResourceModule* resources = Resources("LoadText");
    if (!resources) return;
    Callbacks callbacks;
    callbacks.onSuccess = [success = std::move(loadAssetSuccessCallback)](
                              const std::string& assetName, const std::shared_ptr<eng::Asset>& asset, float duration,
                              const std::any&) {
        // The function gets the asset name, the text, the load time and a constant null. An asset
        // of another type arrives as an empty pointer, so scripts must check the second argument.
        if (success.IsValid())
            success.Call(assetName, luab::Shared<eng::TextAsset>{std::dynamic_pointer_cast<eng::TextAsset>(asset)},
                         duration, nullptr);
    };
    callbacks.onFailure = [failure = std::move(loadAssetFailureCallback)](
                              const std::string& assetName, LoadResourceStatus status, const std::string& message,
                              const std::any&) {
        // The status goes over as its integer value, so renumbering the enumeration would change
        // what scripts see.
        if (failure.IsValid()) failure.Call(assetName, static_cast<int>(status), message, nullptr);
    };
    resources->LoadAsset(AssetUtility::GetDataTableAsset(name), AssetType::Text, Priority::TextAsset,
                         std::move(callbacks));
}

void ResExtension::LoadProto(std::string_view name, luab::LuaFunction func) {
    LoadProtoAsset(name, std::move(func), false);
}

void ResExtension::LoadProtoTest(std::string_view name, luab::LuaFunction func) {
    LoadProtoAsset(name, std::move(func), true);
}

void ResExtension::LoadPrefab(std::string_view name, luab::LuaFunction func, std::string_view formName) {
    std::string fullName = AssetUtility::GetEntityAsset(name);
    // The full name is copied into the record and not moved, because the same call also passes it
    // as the first argument and the order in which arguments are evaluated is not fixed.
    LoadTemplate(fullName, PrefabArgs{std::string(name), std::move(func), fullName, std::string(formName)},
                 "LoadPrefab");
}

void ResExtension::LoadSpine(std::string_view name, luab::LuaFunction func) {
    std::string fullName = AssetUtility::GetSpineAsset(name);
    LoadTemplate(fullName, PrefabArgs{std::string(name), std::move(func), fullName, {}}, "LoadSpine");
}

// The function is called once the load succeeds, with an empty pointer if the asset is no
// material. A failed load is only logged.
void ResExtension::LoadUIMaterial(std::string_view uiMaterialPath, luab::LuaFunction callback) {
    fw::ResourceModule* resources = Resources("LoadUIMaterial");
    if (!resources) return;
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        const auto& func = std::any_cast<const luab::LuaFunction&>(userData);
        if (func.IsValid()) func.Call(luab::Shared<eng::Material>{std::dynamic_pointer_cast<eng::Material>(asset)});
    };
    callbacks.onFailure = [](const std::string& assetName, LoadResourceStatus, const std::string& message,
                             const std::any&) {
        fw::Log::Error("Can not Load UI Material form '{0}' with error message '{1}'.", assetName, message);
    };
    resources->LoadAsset(AssetUtility::GetUIMaterialAsset(uiMaterialPath), AssetType::Material,
                         Priority::MaterialAsset, std::move(callbacks), std::move(callback));
}

void ResExtension::LoadMaterial(eng::GameObject* obj, std::string_view name) {
    if (!obj) {
        fw::Log::Error("ResExtension.LoadMaterial: the object for '{0}' is nil.", name);
        return;
    }
    fw::ResourceModule* resources = Resources("LoadMaterial");
    if (!resources) return;
    std::string fullName = AssetUtility::GetUIMaterialAsset(name);
    Callbacks callbacks;
    callbacks.onSuccess = [](const std::string&, const std::shared_ptr<eng::Asset>& asset, float,
                             const std::any& userData) {
        const MaterialArgs& a = ArgsOf<MaterialArgs>(userData);
        auto material = std::dynamic_pointer_cast<eng::Material>(asset);
        if (!material) return;
        // On the shared material: every user of it turns grey.
        material->SetFloat("_GrayScale", 1.2f);
        // Looked up after the material has been changed, so the grey value stays even if the
        // object was destroyed during the load.
        eng::GameObject* target = a.obj.Get();
        if (!target) return;
        // Text and image are treated independently: an object with both gets the material on both,
        // and one with neither gets it on nothing.
        if (auto* text = target->GetComponent<eng::Text>()) text->SetMaterial(material);
        if (auto* image = target->GetComponent<eng::Image>()) image->SetMaterial(material);
    };
    callbacks.onFailure = [fullName](const std::string&, LoadResourceStatus, const std::string& message,
                                     const std::any& userData) {
        fw::Log::Error("Can not Load Material '{0}' form '{1}' with error message '{2}'.",
                       ArgsOf<MaterialArgs>(userData).name, fullName, message);
    };
    resources->LoadAsset(fullName, AssetType::Material, Priority::MaterialAsset, std::move(callbacks),
                         MaterialArgs{eng::Ref<eng::GameObject>(obj), std::string(name)});
}

void ResExtension::UnloadAsset(const std::shared_ptr<eng::Asset>& asset) {
    // Without a resource module the request is logged and dropped; otherwise the pointer is passed
    // on as it came, with no null check here.
    if (fw::ResourceModule* resources = Resources("UnloadAsset")) resources->UnloadAsset(asset);
}

}  // namespace GameMain::Runtime
