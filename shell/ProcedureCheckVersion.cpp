#include "shell/ProcedureCheckVersion.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/base/Utf8.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Json.h"
#include "platform/framework/Log.h"
#include "platform/framework/ProcedureTypes.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/framework/events/ResourceUpdateChangedEventArgs.h"
#include "platform/framework/events/ResourceUpdateFailureEventArgs.h"
#include "platform/framework/events/ResourceUpdateSuccessEventArgs.h"
#include "platform/framework/events/WebRequestFailureEventArgs.h"
#include "platform/framework/events/WebRequestSuccessEventArgs.h"
#include "shell/CheckVersionComponent.h"
#include "shell/BaseUtility.h"
#include "shell/CheckVersionUpdateResConfirmEventArgs.h"
#include "shell/GameEntry.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"

namespace GameMain::Runtime {

namespace {

void ShowFailure() {
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->RequestFailure();
}

void ShowState(CheckVersionState state) {
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->ChangeState(state);
}

void ShowProgress(int64_t bytes) {
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->SetUpdateProcess(static_cast<float>(bytes));
}

std::string RunningGameVersion() {
    fw::BaseModule* base = GameEntry::Base();
    return base ? base->GameVersion() : std::string();
}

std::optional<VersionInfo> ParseVersionInfo(const std::string& bytes) {
    try {
        return fw::Json::ToObject<VersionInfo>(base::Utf8Sanitize(bytes));
    } catch (const std::exception& e) {
        fw::Log::Error("Version description can not be read: {0}", e.what());
        return std::nullopt;
    }
}

template <auto Member>
fw::EventHandler Handler(ProcedureCheckVersion* self) {
    return fw::EventHandler::Of<Member>(self);
}

}  // namespace

template <typename Fn>
auto ProcedureCheckVersion::WhileEntered(Fn fn) {
    return [entry = std::weak_ptr<int>(m_Entry), fn = std::move(fn)](auto&&... args) {
        if (entry.expired()) return;
        fn(std::forward<decltype(args)>(args)...);
    };
}

void ProcedureCheckVersion::OnEnter(fw::Fsm&) {
    m_Entry = std::make_shared<int>(0);
    m_ResourceInitComplete = false;
    ResourceQueryComplete = false;
    LargeFileQueryComplete = false;
    IsNeedResourceDown = false;
    IsNeedLargeFileDown = false;
    fileLength.clear();
    ResourceSize = LargeFileSize = 0;
    packageTotalLength = packageCurLength = successLength = 0;
    m_SerialId = 0;
    m_MissingLogged = false;
    if (fw::EventModule* bus = GameEntry::Event()) {
        bus->Subscribe(fw::WebRequestSuccessEventArgs::EventId, Handler<&ProcedureCheckVersion::OnWebRequestSuccess>(this));
        bus->Subscribe(fw::WebRequestFailureEventArgs::EventId, Handler<&ProcedureCheckVersion::OnWebRequestFailure>(this));
        bus->Subscribe(fw::ResourceUpdateChangedEventArgs::EventId,
                       Handler<&ProcedureCheckVersion::OnResourceUpdateChanged>(this));
        bus->Subscribe(fw::ResourceUpdateSuccessEventArgs::EventId,
                       Handler<&ProcedureCheckVersion::OnResourceUpdateSuccess>(this));
        bus->Subscribe(fw::ResourceUpdateFailureEventArgs::EventId,
                       Handler<&ProcedureCheckVersion::OnResourceUpdateFailure>(this));
    }
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->OnEnter();

    fw::ResourceModule* resource = GameEntry::Resource();
    WebComponent* web = GameEntry::Web();
    if (!resource || !web || !web->bridgeInfo) {
        fw::Log::Error("The version check needs the resource component and the bridge description.");
        ShowFailure();
        return;
    }
    resource->SetUpdatePrefixUri(web->bridgeInfo->HotfixRes());
    switch (resource->GetResourceMode()) {
    case fw::ResourceMode::Package:
        resource->InitResources(WhileEntered([this] {
            fw::Log::Info("Init resource complete.");
            m_ResourceInitComplete = true;
        }));
        break;
    case fw::ResourceMode::Updatable: {
        ShowState(CheckVersionState::GET_VERSION_DATA);
        fw::WebRequestModule* webRequest = GameEntry::WebRequest();
        if (!webRequest) {
            fw::Log::Error("There is no web request component to fetch the version description.");
            ShowFailure();
            return;
        }
        m_SerialId = webRequest->AddWebRequest(web->bridgeInfo->HotfixVersion());
        break;
    }
    default:
        fw::Log::Error("Resource mode {0} is not supported by the version check; use Package or Updatable.",
                       static_cast<int>(resource->GetResourceMode()));
        ShowFailure();
        break;
    }
}

void ProcedureCheckVersion::OnWebRequestSuccess(const void*, const fw::GameEventArgs& e) {
    const auto& success = static_cast<const fw::WebRequestSuccessEventArgs&>(e);
    if (m_SerialId == 0 || success.serialId != m_SerialId) return;
    m_SerialId = 0;
    std::optional<VersionInfo> info = ParseVersionInfo(success.bytes);
    WebComponent* web = GameEntry::Web();
    // Without the latest version nothing can be compared: the description is unreadable.
    if (!info || info->LatestGameVersion.empty() || !web) {
        fw::Log::Error("Parse VersionInfo failure.");
        ShowFailure();
        return;
    }
    web->versionInfo = *info;
    if (info->LatestGameVersion != RunningGameVersion()) {
        ShowState(CheckVersionState::FORCE_UPDATE);
        return;
    }
    StartChecks();
}

void ProcedureCheckVersion::OnWebRequestFailure(const void*, const fw::GameEventArgs& e) {
    const auto& failure = static_cast<const fw::WebRequestFailureEventArgs&>(e);
    if (m_SerialId == 0 || failure.serialId != m_SerialId) return;
    m_SerialId = 0;
    fw::Log::Error("Request VersionInfo failure: {0}", failure.errorMessage);
    ShowFailure();
}

void ProcedureCheckVersion::StartChecks() {
    const VersionInfo& info = *GameEntry::Web()->versionInfo;
    if (VideoComponent* video = GameEntry::Video()) {
        video->StartCheck(WhileEntered([this](bool isNeedDown, int size) { OnVideoCheckComplete(isNeedDown, size); }),
                          nullptr, nullptr);
    } else {
        fw::Log::Error("There is no video component; videos are not checked.");
        LargeFileQueryComplete = true;
    }
    fw::ResourceModule* resource = GameEntry::Resource();
    resource->UpdateVersionList(
        info.VersionListLength, info.VersionListHashCode, info.VersionListZipLength, info.VersionListZipHashCode,
        WhileEntered([this](const std::string& downloadPath, const std::string&) {
            fw::Log::Debug("downloadPath:" + downloadPath);
            if (fw::ResourceModule* r = GameEntry::Resource())
                r->CheckResources(WhileEntered([this](int moved, int removed, int count, int64_t length,
                                                      int64_t zipLength) {
                    OnCheckResourcesComplete(moved, removed, count, length, zipLength);
                }));
        }),
        WhileEntered([](const std::string& downloadUri, const std::string& errorMessage) {
            fw::Log::Error("UpdateVersionListFailureCallback downloadUri = " + downloadUri +
                           " , errorMessage = " + errorMessage);
            ShowFailure();
        }));
}

void ProcedureCheckVersion::OnCheckResourcesComplete(int, int, int updateCount, int64_t, int64_t updateTotalZipLength) {
    fw::ResourceModule* resource = GameEntry::Resource();
    if (CheckVersionComponent* screen = GameEntry::CheckVersion())
        screen->SetVersion(RunningGameVersion(), resource ? resource->InternalResourceVersion() : 0);
    if (updateCount > 0) {
        IsNeedResourceDown = true;
        ResourceSize = updateTotalZipLength;
    }
    ResourceQueryComplete = true;
    if (LargeFileQueryComplete) ConfirmStep();
}

void ProcedureCheckVersion::OnVideoCheckComplete(bool isNeedDown, int size) {
    IsNeedLargeFileDown = isNeedDown;
    LargeFileSize = size;
    LargeFileQueryComplete = true;
    if (ResourceQueryComplete) ConfirmStep();
}

void ProcedureCheckVersion::ConfirmStep() {
    if (!IsNeedResourceDown && !IsNeedLargeFileDown) {
        m_ResourceInitComplete = true;
        return;
    }
    packageTotalLength = ResourceSize + LargeFileSize;
    CheckVersionComponent* screen = GameEntry::CheckVersion();
    if (!screen) {
        // Without the screen the player can neither confirm nor see a failure panel.
        fw::Log::Error("There is no update screen to confirm the download on; the application quits.");
        BaseUtility::Quit();
        return;
    }
    screen->UpdateResReady(packageTotalLength);
    screen->ResConfirm = WhileEntered([this] { OnConfirm(); });
    screen->ChangeState(CheckVersionState::UPDATE_RES_START);
}

void ProcedureCheckVersion::OnConfirm() {
    if (IsNeedResourceDown) {
        fw::ResourceModule* resource = GameEntry::Resource();
        if (!resource) {
            fw::Log::Error("There is no resource component to download the resources with.");
            ShowFailure();
            return;
        }
        fw::EventModule::FireOnBus(this, fw::RecordPool::Acquire<CheckVersionUpdateResConfirmEventArgs>());
        resource->UpdateResources(WhileEntered([this](bool result) { OnUpdateResourcesComplete(result); }));
    } else if (IsNeedLargeFileDown) {
        StartVideoUpdate();
    } else {
        m_ResourceInitComplete = true;
    }
}

void ProcedureCheckVersion::OnResourceUpdateChanged(const void*, const fw::GameEventArgs& e) {
    const auto& changed = static_cast<const fw::ResourceUpdateChangedEventArgs&>(e);
    int64_t& recorded = fileLength[changed.name];
    packageCurLength += changed.currentLength - recorded;
    recorded = changed.currentLength;
    ShowProgress(packageCurLength);
}

void ProcedureCheckVersion::OnResourceUpdateSuccess(const void*, const fw::GameEventArgs& e) {
    const auto& success = static_cast<const fw::ResourceUpdateSuccessEventArgs&>(e);
    successLength += success.zipLength;
    if (packageTotalLength != 0 && successLength >= packageTotalLength) {
        ShowProgress(packageTotalLength);
        successLength = 0;
    }
}

void ProcedureCheckVersion::OnResourceUpdateFailure(const void*, const fw::GameEventArgs& e) {
    const auto& failure = static_cast<const fw::ResourceUpdateFailureEventArgs&>(e);
    ShowFailure();
    fw::ResourceModule* resource = GameEntry::Resource();
    fw::Log::Error(
        "[OnUpdateFailure] name = {0}, downloadUri = {1}, errorMessage = {2}, retryCount = {3}, totalRetryCount = "
        "{4}, updateWaitingCount = {5}, updatingCount = {6}, updateRetryCount = {7}",
        failure.name, failure.downloadUri, failure.errorMessage, failure.retryCount, failure.totalRetryCount,
        resource ? resource->UpdateWaitingCount() : 0, resource ? resource->UpdatingCount() : 0,
        resource ? resource->UpdateRetryCount() : 0);
}

void ProcedureCheckVersion::OnUpdateResourcesComplete(bool result) {
    if (!result) {
        fw::Log::Error("UpdateResourcesCompleteCallback failure.");
        // A failure that no update-failure event announced would otherwise leave the
        // progress panel up for good.
        ShowFailure();
        return;
    }
    if (IsNeedLargeFileDown)
        StartVideoUpdate();
    else
        m_ResourceInitComplete = true;
}

void ProcedureCheckVersion::StartVideoUpdate() {
    VideoComponent* video = GameEntry::Video();
    if (!video) {
        fw::Log::Error("LargeFileUpdateFailure" + std::string("There is no video component."));
        ShowFailure();
        return;
    }
    video->CheckUpdate(WhileEntered([this] {
                           ShowProgress(packageTotalLength);
                           m_ResourceInitComplete = true;
                       }),
                       WhileEntered([](const std::string& message) {
                           fw::Log::Error("LargeFileUpdateFailure" + message);
                           ShowFailure();
                       }),
                       WhileEntered([this](float value, int size) {
                           ShowProgress(ResourceSize + static_cast<int64_t>(static_cast<double>(size) * value));
                       }));
}

void ProcedureCheckVersion::OnUpdate(fw::Fsm& fsm, float, float) {
    if (!m_ResourceInitComplete) return;
    for (const auto& state : fsm.States())
        if (fw::ProcedureTypes::NameOf(*state) == PreloadProcedure) {
            fsm.ChangeState(*state);
            return;
        }
    if (!m_MissingLogged) fw::Log::Error("Procedure '{0}' is missing; start-up stays at the version check.", PreloadProcedure);
    m_MissingLogged = true;
}

void ProcedureCheckVersion::OnLeave(fw::Fsm&, bool) {
    m_Entry.reset();
    m_SerialId = 0;
    if (fw::EventModule* bus = GameEntry::Event()) {
        bus->Unsubscribe(fw::WebRequestSuccessEventArgs::EventId,
                         Handler<&ProcedureCheckVersion::OnWebRequestSuccess>(this));
        bus->Unsubscribe(fw::WebRequestFailureEventArgs::EventId,
                         Handler<&ProcedureCheckVersion::OnWebRequestFailure>(this));
        bus->Unsubscribe(fw::ResourceUpdateChangedEventArgs::EventId,
                         Handler<&ProcedureCheckVersion::OnResourceUpdateChanged>(this));
        bus->Unsubscribe(fw::ResourceUpdateSuccessEventArgs::EventId,
                         Handler<&ProcedureCheckVersion::OnResourceUpdateSuccess>(this));
        bus->Unsubscribe(fw::ResourceUpdateFailureEventArgs::EventId,
                         Handler<&ProcedureCheckVersion::OnResourceUpdateFailure>(this));
    }
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) {
        screen->ChangeState(CheckVersionState::DONE);
        screen->OnLeave();
        screen->ResConfirm = nullptr;
    }
}

}  // namespace GameMain::Runtime
