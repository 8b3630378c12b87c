#include "shell/HotUpdateVideo.h"

#include <any>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Json.h"
#include "platform/framework/events/DownloadFailureEventArgs.h"
#include "platform/framework/events/DownloadSuccessEventArgs.h"
#include "platform/framework/events/DownloadUpdateEventArgs.h"
#include "shell/FileUtils.h"
#include "shell/GameEntry.h"
#include "shell/VideoComponent.h"
#include "shell/VideoVersionJson.h"

namespace GameMain::Runtime {

HotUpdateVideo* HotUpdateVideo::CheckUpdate(std::string serverPath, Callback callback) {
    eng::GameObject* object = eng::GameObject::Create("HotUpdateVideo");
    auto* updater = object->AddComponent<HotUpdateVideo>();
    updater->serverPath = std::move(serverPath);
    updater->callback = std::move(callback);
    updater->go = eng::Ref<eng::GameObject>(object);
    updater->StartTask(updater->Download());
    return updater;
}

void HotUpdateVideo::OnDestroy() { Unsubscribe(); }

eng::Task HotUpdateVideo::Download() {
    std::optional<std::string> text;
    std::string lastError;
    co_await VideoComponent::ReadList(serverPath + std::string(VideoComponent::VideoListName), &text, &lastError,
                                      nullptr);
    if (!text) {
        Fail(lastError);
        co_return;
    }
    // A list that was read but is empty does not parse either.
    std::optional<VideoVersionJson> list = fw::Json::ToObject<VideoVersionJson>(*text);
    if (!list || !list->list) {
        Fail("Json文件解析失败");
        co_return;
    }
    fw::DownloadModule* download = GameEntry::Download();
    const std::string persistent = eng::App::ReadWritePath();
    for (const VideoVersion& video : list->UsableEntries()) {
        const std::string working = persistent + "/" + video.name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(working, ec) && FileUtils::FileMD5(working) == video.md5) continue;
        if (!download) {
            Fail("There is no download component.");
            co_return;
        }
        downSize += video.size > 0 ? video.size : 0;
        BeLoadSize[working] = 0;
        // The list's MD5 is what the check compares against, so a file that fails it is
        // never put in place.
        download->AddDownload(working, serverPath + video.name, fw::DownloadModule::Check{-1, video.md5},
                              Tag{InstanceId()});
    }
    if (BeLoadSize.empty()) {
        Finish();
        co_return;
    }
    Subscribe();
}

void HotUpdateVideo::Subscribe() {
    fw::EventModule* bus = GameEntry::Event();
    if (!bus || m_Subscribed) return;
    bus->Subscribe(fw::DownloadUpdateEventArgs::EventId, fw::EventHandler::Of<&HotUpdateVideo::OnDownloadUpdate>(this));
    bus->Subscribe(fw::DownloadSuccessEventArgs::EventId,
                   fw::EventHandler::Of<&HotUpdateVideo::OnDownloadSuccess>(this));
    bus->Subscribe(fw::DownloadFailureEventArgs::EventId,
                   fw::EventHandler::Of<&HotUpdateVideo::OnDownloadFailure>(this));
    m_Subscribed = true;
}

void HotUpdateVideo::Unsubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    fw::EventModule* bus = GameEntry::Event();
    if (!bus) return;
    bus->Unsubscribe(fw::DownloadUpdateEventArgs::EventId,
                     fw::EventHandler::Of<&HotUpdateVideo::OnDownloadUpdate>(this));
    bus->Unsubscribe(fw::DownloadSuccessEventArgs::EventId,
                     fw::EventHandler::Of<&HotUpdateVideo::OnDownloadSuccess>(this));
    bus->Unsubscribe(fw::DownloadFailureEventArgs::EventId,
                     fw::EventHandler::Of<&HotUpdateVideo::OnDownloadFailure>(this));
}

bool HotUpdateVideo::Ours(const std::any& userData, const std::string& path) const {
    const Tag* tag = std::any_cast<Tag>(&userData);
    return !m_Ended && tag && tag->ownerId == InstanceId() && BeLoadSize.count(path) != 0;
}

void HotUpdateVideo::Report(float value, const std::string& error) {
    if (callback) callback(value, error, VideoComponent::SaturatedSize(downSize));
}

void HotUpdateVideo::OnDownloadUpdate(const void*, const fw::GameEventArgs& e) {
    const auto& update = static_cast<const fw::DownloadUpdateEventArgs&>(e);
    if (!Ours(update.userData, update.downloadPath)) return;
    BeLoadSize[update.downloadPath] = update.currentLength;
    int64_t sum = m_FinishedSize;
    for (const auto& [path, bytes] : BeLoadSize) sum += bytes;
    float value = downSize > 0 ? static_cast<float>(static_cast<double>(sum) / static_cast<double>(downSize)) : 0.0f;
    // 1 means done, and it is not done until the last download has succeeded.
    Report(std::fmin(value, std::nextafter(1.0f, 0.0f)), {});
}

void HotUpdateVideo::OnDownloadSuccess(const void*, const fw::GameEventArgs& e) {
    const auto& success = static_cast<const fw::DownloadSuccessEventArgs&>(e);
    if (!Ours(success.userData, success.downloadPath)) return;
    m_FinishedSize += success.currentLength;
    BeLoadSize.erase(success.downloadPath);
    if (BeLoadSize.empty()) Finish();
}

void HotUpdateVideo::OnDownloadFailure(const void*, const fw::GameEventArgs& e) {
    const auto& failure = static_cast<const fw::DownloadFailureEventArgs&>(e);
    if (!Ours(failure.userData, failure.downloadPath)) return;
    Fail(failure.errorMessage.empty() ? std::string("Video download failed.") : failure.errorMessage);
}

void HotUpdateVideo::Finish() {
    if (m_Ended) return;
    m_Ended = true;
    Unsubscribe();
    Report(1.0f, {});
    eng::GameObject::Destroy(go.Get());
}

void HotUpdateVideo::Fail(const std::string& error) {
    if (m_Ended) return;
    m_Ended = true;
    Unsubscribe();
    eng::EngineLog::Error(error);
    Report(0.0f, error);
    eng::GameObject::Destroy(go.Get());
}

}  // namespace GameMain::Runtime
