#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/framework/AssetType.h"
#include "platform/framework/LoadResourceStatus.h"
#include "platform/framework/ModuleComponent.h"
#include "platform/framework/ResourceMode.h"
#include "platform/framework/ResourceUpdater.h"

namespace fw {

// Loads assets from files as engine assets (eng::TextAsset, eng::AudioClip, eng::Texture,
// eng::Sprite, eng::Material, eng::Font) or templates (fw::TemplateAsset, which load only when
// every asset they refer to exists). A load never completes inside LoadAsset: the earliest is
// the Queue stage of the next frame (later with SetLoadLatencyFrames), and the loads due in
// one frame complete by priority (higher first), then in request order. Loaded assets are
// shared and counted per path and kind (a sprite and a texture of one file are two): every
// successful load takes a reference, every UnloadAsset gives one back, and a load of what is
// held answers without reading a file. While it lives, the engine finds every asset file
// through it: in the updatable modes the read-write folder first, then the content folder.
class ResourceModule final : public ModuleComponent {
public:
    struct LoadAssetCallbacks {
        std::function<void(const std::string& assetName, const std::shared_ptr<eng::Asset>& asset, float duration,
                           const std::any& userData)>
            onSuccess;
        std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage,
                           const std::any& userData)>
            onFailure;
    };

    // The asset's kind comes from its extension; `type` other than Any must match it, except
    // that a ".png" may be asked for as a Sprite.
    void LoadAsset(std::string assetName, AssetType type, int priority, LoadAssetCallbacks callbacks,
                   std::any userData = {});
    void LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, std::any userData = {}) {
        LoadAsset(std::move(assetName), AssetType::Any, 0, std::move(callbacks), std::move(userData));
    }
    // Gives one reference back; the module forgets the asset at zero. An asset it does not
    // hold is logged and ignored.
    void UnloadAsset(const std::shared_ptr<eng::Asset>& asset);
    // References held on the assets loaded by that path (of every kind); 0 when none is.
    int RefCount(std::string_view assetName) const;
    int LoadingCount() const { return static_cast<int>(m_Requests.size()); }

    ResourceMode GetResourceMode() const { return m_ResourceMode; }
    void SetResourceMode(ResourceMode mode) { m_ResourceMode = mode; }
    // Stored for the later lookups of variant assets; loads do not use it yet.
    const std::string& CurrentVariant() const { return m_CurrentVariant; }
    void SetCurrentVariant(std::string variant) { m_CurrentVariant = std::move(variant); }

    // Updatable resources; see ResourceUpdater.
    const std::string& UpdatePrefixUri() const { return m_Updater.UpdatePrefixUri(); }
    void SetUpdatePrefixUri(std::string uri) { m_Updater.SetUpdatePrefixUri(std::move(uri)); }
    void InitResources(ResourceUpdater::InitResourcesCallback callback) { m_Updater.InitResources(std::move(callback)); }
    ResourceUpdater::CheckVersionListResult CheckVersionList(int32_t latestInternalResourceVersion) const {
        return m_Updater.CheckVersionList(latestInternalResourceVersion);
    }
    void UpdateVersionList(int32_t versionListLength, int32_t versionListHashCode, int32_t versionListZipLength,
                           int32_t versionListZipHashCode, ResourceUpdater::UpdateVersionListSuccess onSuccess,
                           ResourceUpdater::UpdateVersionListFailure onFailure) {
        m_Updater.UpdateVersionList(versionListLength, versionListHashCode, versionListZipLength,
                                    versionListZipHashCode, std::move(onSuccess), std::move(onFailure));
    }
    void CheckResources(ResourceUpdater::CheckResourcesCallback callback) { m_Updater.CheckResources(std::move(callback)); }
    void UpdateResources(ResourceUpdater::UpdateResourcesCallback callback) {
        m_Updater.UpdateResources(std::move(callback));
    }
    const std::string& ApplicableGameVersion() const { return m_Updater.ApplicableGameVersion(); }
    int32_t InternalResourceVersion() const { return m_Updater.InternalResourceVersion(); }
    int UpdateWaitingCount() const { return m_Updater.UpdateWaitingCount(); }
    int UpdatingCount() const { return m_Updater.UpdatingCount(); }
    int UpdateCandidateCount() const { return m_Updater.UpdateCandidateCount(); }
    int UpdateRetryCount() const { return m_Updater.UpdateRetryCount(); }

    // Test hooks. Loads complete `frames` frames after the request (at least 1).
    void SetLoadLatencyFrames(int frames) { m_LatencyFrames = frames < 1 ? 1 : frames; }
    // Later loads of that path end with `status` (Success clears the forcing).
    void ForceResult(const std::string& assetName, LoadResourceStatus status);

    // Queue stage, after web requests and downloads.
    static constexpr int TickOrder = 300;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    struct Request {
        std::string assetName;
        AssetType type;
        int priority;
        LoadAssetCallbacks callbacks;
        std::any userData;
        int64_t dueFrame;
        int64_t startRealTime;
    };
    struct Loaded {
        std::shared_ptr<eng::Asset> asset;
        int refs = 0;
    };
    struct Outcome {
        LoadResourceStatus status = LoadResourceStatus::Success;
        std::string message;
        std::shared_ptr<eng::Asset> asset;
    };

    void Tick();
    void Complete(Request& request);
    Outcome Load(const std::string& assetName, AssetType type);
    std::shared_ptr<eng::Asset> Read(const std::string& assetName, AssetType kind, Outcome& failure);
    // The full path of an asset path's file in the folders of the resource mode; "" for none.
    // Without mustExist, the content folder's path when the read-write folder has no such file
    // (the engine's read tells whether it is there).
    std::string Locate(std::string_view assetName, bool mustExist = true) const;

    ResourceMode m_ResourceMode = ResourceMode::Package;
    std::string m_CurrentVariant;
    int m_LatencyFrames = 1;
    std::vector<Request> m_Requests;
    struct Key {
        std::string assetName;
        AssetType kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.assetName) ^ static_cast<size_t>(key.kind);
        }
    };
    std::unordered_map<Key, Loaded, KeyHash> m_Loaded;
    std::unordered_map<std::string, LoadResourceStatus> m_Forced;
    ResourceUpdater m_Updater{this};
};

}  // namespace fw
