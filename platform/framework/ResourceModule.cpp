/*
 * Queues asset requests and completes them in a later Queue stage, reporting through callbacks.
 * Tick picks the due requests and passes them to Complete, which calls Load; Load answers from
 * m_Loaded when it can and otherwise goes through Read to the engine's loaders. The engine finds
 * files through Locate, which is installed in Awake and taken away in OnDestroy. m_Loaded counts
 * references by path and kind, so a caller pairs each successful load with one UnloadAsset. The
 * same Tick drives the resource updater.
 */
#include "platform/framework/ResourceModule.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/engine/App.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Time.h"
#include "platform/engine/assets/AudioClip.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/Json.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/TemplateAsset.h"

namespace fw {

namespace {

bool IsFile(const std::filesystem::path& path) {
    // The error_code overload does not throw; a path that can not be examined counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void ResourceModule::Awake() {
    ModuleComponent::Awake();
    AddStageHook(eng::Stage::Queue, TickOrder, [this] { Tick(); });
    // With mustExist false a missing file still yields its content path. The lambda holds this, so
    // OnDestroy has to clear the locator before the module goes away.
    eng::Asset::SetFileLocator([this](std::string_view assetName) { return Locate(assetName, false); });
}

void ResourceModule::OnDestroy() {
    eng::Asset::SetFileLocator(nullptr);
    ModuleComponent::OnDestroy();
}

void ResourceModule::LoadAsset(std::string assetName, AssetType type, int priority, LoadAssetCallbacks callbacks,
                               std::any userData) {
    // With the default latency of 1, a request made in frame 10 is due in frame 11. The real time
    // is kept so that the reported duration includes the wait in the queue.
    m_Requests.push_back(Request{std::move(assetName), type, priority, std::move(callbacks), std::move(userData),
                                 eng::Time::Frame() + m_LatencyFrames, eng::Time::RealTime()});
}

void ResourceModule::ForceResult(const std::string& assetName, LoadResourceStatus status) {
    if (status == LoadResourceStatus::Success)
        m_Forced.erase(assetName);
    else
        m_Forced[assetName] = status;
}

void ResourceModule::UnloadAsset(const std::shared_ptr<eng::Asset>& asset) {
    // Assets are matched by pointer, not by name. A null asset matches no entry and ends in the
    // warning below.
    auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                           [&](const auto& entry) { return asset && entry.second.asset == asset; });
    if (it == m_Loaded.end()) {
        Log::Warning("Asset '{0}' is not loaded; there is nothing to unload.",
                     asset ? asset->Name() : std::string("<null>"));
        return;
    }
    // Erasing drops the module's own pointer; the asset lives on while callers still hold theirs.
    // A later load of the path reads the file again.
    if (--it->second.refs <= 0) m_Loaded.erase(it);
}

int ResourceModule::RefCount(std::string_view assetName) const {
    int refs = 0;
    // One file may be held under two kinds: two references as a sprite and one as a texture give
    // 3.
    for (const auto& [key, loaded] : m_Loaded)
        if (key.assetName == assetName) refs += loaded.refs;
    return refs;
}

void ResourceModule::Tick() {
    int64_t frame = eng::Time::Frame();
    std::vector<Request> due;
    std::vector<Request> later;
    for (Request& r : m_Requests) (r.dueFrame <= frame ? due : later).push_back(std::move(r));
    // The waiting requests are put back before a callback runs, so a callback may call LoadAsset
    // without disturbing the loop over due. LoadingCount no longer includes the due ones by then.
    m_Requests = std::move(later);
    // The sort is stable, which keeps request order among equal priorities: priorities 0, 5, 0
    // complete as the second, the first, then the third.
    std::stable_sort(due.begin(), due.end(), [](const Request& a, const Request& b) { return a.priority > b.priority; });
    // Loads requested by these callbacks go to m_Requests and are due in a later frame.
    for (Request& r : due) Complete(r);
    m_Updater.Tick();
}

void ResourceModule::Complete(Request& request) {
    Outcome outcome = Load(request.assetName, request.type);
    if (outcome.status == LoadResourceStatus::Success) {
        // Load has taken its reference by now, so a request without a success callback still holds
        // the asset until UnloadAsset.
        if (!request.callbacks.onSuccess) return;
        float duration = static_cast<float>(eng::Time::ToSeconds(eng::Time::RealTime() - request.startRealTime));
        eng::Dispatch(eng::DispatchContext(this), [&] {
            request.callbacks.onSuccess(request.assetName, outcome.asset, duration, request.userData);
        });
        return;
    }
    if (!request.callbacks.onFailure) {
        Log::Warning("Can not load asset '{0}': {1}", request.assetName, outcome.message);
        return;
    }
    eng::Dispatch(eng::DispatchContext(this), [&] {
        request.callbacks.onFailure(request.assetName, outcome.status, outcome.message, request.userData);
    });
}

ResourceModule::Outcome ResourceModule::Load(const std::string& assetName, AssetType type) {
    auto fail = [](LoadResourceStatus status, std::string message) {
        return Outcome{status, std::move(message), nullptr};
    };
    // Forced results are looked up before the held assets, so an asset that is already loaded
    // fails as well.
    if (auto forced = m_Forced.find(assetName); forced != m_Forced.end())
        return fail(forced->second, base::Format("Load of asset '{0}' is forced to fail.", assetName));
    if (!base::IsSafeRelativePath(assetName)) {
        Log::Warning("Asset name '{0}' is refused: it must be a relative path inside the content.", assetName);
        return fail(LoadResourceStatus::NotExist, base::Format("Asset name '{0}' is not a safe path.", assetName));
    }
    AssetType fileKind = AssetTypeOfPath(assetName);
    // A texture file asked for as a Sprite is kept under the Sprite kind. Asked for as Any or
    // Texture, the same file is kept as a Texture, with its own reference count.
    AssetType kind = type == AssetType::Sprite && fileKind == AssetType::Texture ? AssetType::Sprite : fileKind;
    // A held asset answers only when the requested type fits; otherwise the request goes on to the
    // type error below and takes no reference.
    if (auto it = m_Loaded.find(Key{assetName, kind}); it != m_Loaded.end() && kind != AssetType::Any &&
                                                       (type == AssetType::Any || type == kind)) {
        ++it->second.refs;
        return Outcome{LoadResourceStatus::Success, {}, it->second.asset};
    }
    auto notThere = [&] {
        return fail(LoadResourceStatus::NotExist, base::Format("Can not find asset '{0}'.", assetName));
    };
    // Existence is checked before the type is blamed: a ".png" asked for as Text gives NotExist
    // when the file is missing and TypeError when it is there.
    if (kind == AssetType::Any || (type != AssetType::Any && type != kind)) {
        if (Locate(assetName).empty()) return notThere();
        if (kind == AssetType::Any)
            return fail(LoadResourceStatus::AssetError, base::Format("Asset '{0}' is of no known type.", assetName));
        return fail(LoadResourceStatus::TypeError, base::Format("Asset '{0}' is of type '{1}', not '{2}'.", assetName,
                                                                AssetTypeName(kind), AssetTypeName(type)));
    }
    // The file is looked for once, by the read; only a failed read asks why, and a missing
    // file is reported once, by the failure.
    Outcome failure;
    std::shared_ptr<eng::Asset> asset;
    {
        eng::Asset::QuietMissingFiles quiet;
        asset = Read(assetName, kind, failure);
    }
    // Read fills in failure when it knows the reason. A null asset with failure untouched is
    // sorted out next: a missing file, or one the loader did not accept.
    if (failure.status != LoadResourceStatus::Success) return failure;
    if (!asset) {
        if (Locate(assetName).empty()) return notThere();
        return fail(LoadResourceStatus::AssetError,
                    base::Format("Asset '{0}' is not a valid {1}.", assetName, AssetTypeName(kind)));
    }
    // The first reference belongs to the request being completed. Failed loads are not stored, so
    // the next request tries the file again.
    m_Loaded[Key{assetName, kind}] = Loaded{asset, 1};
    return Outcome{LoadResourceStatus::Success, {}, std::move(asset)};
}

std::shared_ptr<eng::Asset> ResourceModule::Read(const std::string& assetName, AssetType kind, Outcome& failure) {
    switch (kind) {
    case AssetType::Text: return eng::TextAsset::Load(assetName);
    case AssetType::Texture: return eng::Texture::Load(assetName);
    // A texture where a sprite was asked for is delivered as it is: the caller's type error.
    case AssetType::Sprite: return eng::Sprite::LoadSpriteOrTexture(assetName);
    case AssetType::Material: return eng::Material::Load(assetName);
    case AssetType::AudioClip: return eng::AudioClip::Load(assetName);
    case AssetType::Font: return eng::Font::Load(assetName);
    case AssetType::Template: {
        std::optional<eng::Asset::File> file = eng::Asset::ReadFile(assetName, "Template");
        if (!file) return nullptr;
        std::optional<nlohmann::ordered_json> tree = Json::Parse(file->bytes);
        if (!tree || !tree->is_object()) {
            failure = {LoadResourceStatus::AssetError, base::Format("Template '{0}' is not a JSON object.", assetName), {}};
            return nullptr;
        }
        std::vector<std::string> dependencies = TemplateAsset::AssetReferences(*tree);
        // Dependencies are only checked for existence here; they are neither loaded nor counted in
        // m_Loaded. The first missing one fails the whole template.
        for (const std::string& dependency : dependencies) {
            if (Locate(dependency).empty()) {
                failure = {LoadResourceStatus::DependencyError,
                           base::Format("Can not find dependency asset '{0}' of '{1}'.", dependency, assetName), {}};
                return nullptr;
            }
        }
        return TemplateAsset::Create(assetName, std::move(*tree), std::move(dependencies));
    }
    case AssetType::Any: break;
    }
    return nullptr;
}

// The path is checked here as well as in Load, because the engine's locator and template
// dependencies arrive without passing that check.
std::string ResourceModule::Locate(std::string_view assetName, bool mustExist) const {
    if (!base::IsSafeRelativePath(assetName)) return {};
    const BaseModule* base = Modules::Get<BaseModule>();
    bool updatable = m_ResourceMode == ResourceMode::Updatable || m_ResourceMode == ResourceMode::UpdatableWhilePlaying;
    // The read-write folder counts only in the updatable modes, outside editor resource mode and
    // when its path is set. A file that is not there falls through to the content folder.
    if (updatable && !(base && base->EditorResourceMode()) && !eng::App::ReadWritePath().empty()) {
        std::filesystem::path rw = std::filesystem::path(eng::App::ReadWritePath()) / assetName;
        if (IsFile(rw)) return rw.string();
    }
    if (eng::App::ContentRoot().empty()) return {};
    std::filesystem::path content = std::filesystem::path(eng::App::ContentRoot()) / assetName;
    return !mustExist || IsFile(content) ? content.string() : std::string();
}

}  // namespace fw
