#include "shell/VideoComponent.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/assets/WebRead.h"
#include "platform/framework/Json.h"
#include "platform/framework/ResourceModule.h"
#include "shell/FileUtils.h"
#include "shell/GameEntry.h"
#include "shell/HotUpdateVideo.h"
#include "shell/WebComponent.h"

namespace GameMain::Runtime {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool VideoComponent::IsSafeVideoName(std::string_view name) {
    return base::IsSafeRelativePath(name) && name.find('/') == std::string_view::npos;
}

int VideoComponent::SaturatedSize(int64_t size) {
    if (size > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (size < 0) return 0;
    return static_cast<int>(size);
}

void VideoComponent::SetProgress(float value) {
    progress = value;
    eng::EngineLog::Info(base::Format("Video check progress {0}", value));
    if (m_UpdateFunc) m_UpdateFunc(value);
}

void VideoComponent::ReportError(const std::string& error) const {
    eng::EngineLog::Error(error);
    if (m_ErrorFunc) m_ErrorFunc(error);
}

void VideoComponent::StartCheck(CompleteFunc completeFunc, ErrorFunc errorFunc, ProgressFunc updateFunc) {
    if (m_CheckTask != 0) StopTask(m_CheckTask);
    m_CompleteFunc = std::move(completeFunc);
    m_ErrorFunc = std::move(errorFunc);
    m_UpdateFunc = std::move(updateFunc);
    SetProgress(0);
    m_VideoVersion.reset();
    WebComponent* web = GameEntry::Web();
    serverPath = web && web->bridgeInfo ? web->bridgeInfo->VideoHotfixVersion() : std::string();
    eng::EngineLog::Info("Video server: " + serverPath);
    m_CheckTask = StartTask(Check());
}

eng::Task VideoComponent::ReadList(std::string url, std::optional<std::string>* text, std::string* lastError,
                                   ErrorFunc onError) {
    text->reset();
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        std::shared_ptr<eng::WebRead> read = eng::WebRead::Get(url);
        co_await eng::WaitFor(read);
        if (read && read->IsDone() && read->Error().empty()) {
            *text = read->Text();
            co_return;
        }
        *lastError = read ? read->Error() : std::string("The video list can not be read.");
        eng::EngineLog::Error(*lastError);
        if (onError) onError(*lastError);
    }
}

eng::Task VideoComponent::Check() {
    std::optional<std::string> text;
    std::string lastError;
    co_await ReadList(serverPath + std::string(VideoListName), &text, &lastError, m_ErrorFunc);
    eng::EngineLog::Info("Video list: " + text.value_or(""));
    if (!text || text->empty()) {
        m_CheckTask = 0;
        if (m_CompleteFunc) m_CompleteFunc(false, 0);
        co_return;
    }
    m_VideoVersion = fw::Json::ToObject<VideoVersionJson>(*text);
    if (!m_VideoVersion || !m_VideoVersion->list) {
        ReportError("Json文件解析失败");
        m_VideoVersion = VideoVersionJson{std::vector<GameMain::Runtime::VideoVersion>{}};
    }
    const std::string persistent = eng::App::ReadWritePath();
    const std::string streaming = eng::App::StreamingPath();
    std::vector<GameMain::Runtime::VideoVersion> videos = m_VideoVersion->UsableEntries();
    for (size_t i = 0; i < videos.size(); ++i) {
        const std::string& name = videos[i].name;
        const std::string working = persistent + "/" + name;
        m_VideoMap[name] = working;
        if (!Exists(working)) {
            const std::string shipped = streaming + "/" + name;
            eng::EngineLog::Info("Begin Move:" + shipped);
            if (!Exists(shipped)) {
                ReportError("VideoComponent" + base::Format("Can not read '{0}'.", shipped));
            } else if (!FileUtils::CopyFile(shipped, working).empty()) {
                ReportError(name + "保存文件失败");
            }
        }
        SetProgress(static_cast<float>(i + 1) / static_cast<float>(videos.size()));
    }
    eng::EngineLog::Info("對比成功");
    bool needDown = false;
    int64_t size = 0;
    for (const GameMain::Runtime::VideoVersion& video : videos) {
        const std::string working = persistent + "/" + video.name;
        std::string md5 = Exists(working) ? FileUtils::FileMD5(working) : std::string();
        if (md5 == video.md5) continue;
        needDown = true;
        size += video.size > 0 ? video.size : 0;
    }
    m_CheckTask = 0;
    if (m_CompleteFunc) m_CompleteFunc(needDown, SaturatedSize(size));
}

void VideoComponent::CheckUpdate(std::function<void()> completeFunc, ErrorFunc errorFunc, UpdateFunc updateFunc) {
    auto ended = std::make_shared<bool>(false);
    HotUpdateVideo::CheckUpdate(
        serverPath, [ended, completeFunc = std::move(completeFunc), errorFunc = std::move(errorFunc),
                     updateFunc = std::move(updateFunc)](float value, const std::string& errormsg, int size) {
            if (*ended) return;
            if (updateFunc) updateFunc(value, size);
            if (!errormsg.empty()) {
                *ended = true;
                if (errorFunc) errorFunc(errormsg);
            } else if (value == 1.0f) {
                *ended = true;
                if (completeFunc) completeFunc();
            }
        });
}

std::string VideoComponent::GetVideoPath(const std::string& name) const {
    if (!IsSafeVideoName(name)) {
        eng::EngineLog::Error(base::Format("Video name '{0}' is refused: it must be a plain file name.", name));
        return {};
    }
    fw::ResourceModule* resource = GameEntry::Resource();
    fw::ResourceMode mode = resource ? resource->GetResourceMode() : fw::ResourceMode::Unspecified;
    WebComponent* web = GameEntry::Web();
    bool review = web && web->bridgeInfo && web->bridgeInfo->IsAppStoreCheck();
    if (mode == fw::ResourceMode::Unspecified || mode == fw::ResourceMode::Package || review)
        return base::Format("{0}/{1}.mp4", eng::App::StreamingPath(), name);
    std::string path = base::Format("{0}/{1}.mp4", eng::App::ReadWritePath(), name);
    if (Exists(path)) return path;
    return base::Format("{0}/{1}.mp4", eng::App::ReadWritePath(), DefaultVideoName);
}

}  // namespace GameMain::Runtime
