/*
 * Runs two coroutines: one reads the game configuration into GameConfig and fires an event, the
 * other checks for or downloads the background image. Both wait for a web read, then test for a
 * null read and an error text before using the result.
 */
#include "shell/CacheComponent.h"

#include <filesystem>
#include <memory>

#include "platform/engine/App.h"
#include "platform/engine/Device.h"
#include "platform/engine/assets/WebRead.h"
#include "platform/engine/ui/Image.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "shell/CacheSuccessEventArgs.h"
#include "shell/FileUtils.h"

namespace GameMain::Runtime {

void CacheComponent::OnEnter() {
    if (eng::Image* image = bgImg.Get()) image->SetColor(base::Color(1, 1, 1, 1));
    StartTask(LoadCameConfig());
}

eng::Task CacheComponent::LoadCameConfig() {
    std::string path = eng::App::StreamingPath() + GameConfigPath;
    std::shared_ptr<eng::WebRead> read = eng::WebRead::Get(path);
    // The method is suspended here and goes on once the read has finished, so OnEnter returns
    // before GameConfig is set.
    co_await eng::WaitFor(read);
    if (!read || !read->Error().empty()) {
        fw::Log::Error("loadCameConfig Error, '{0}'.", path);
        co_return;
    }
    // Stored before the event is fired, so that listeners find the text. After a failed read no
    // event comes.
    GameConfig = read->Text();
    fw::EventModule::FireOnBus(this, fw::RecordPool::Acquire<CacheSuccessEventArgs>());
}

void CacheComponent::StartBgImageCache() { StartTask(CacheBgImage()); }

eng::Task CacheComponent::CacheBgImage() {
    // Set before the branch, so the path is known in both modes: folder "cache" and name "bg.png"
    // give "cache/bg.png".
    urlPath = savePath + "/" + BgName;
    if (LoadFormType == CacheLoadFormType::LOCAL) {
        std::error_code ec;
        // The overload with an error code returns false instead of throwing when the path can not
        // be examined, so that case ends in the warning too.
        if (!std::filesystem::is_regular_file(urlPath, ec))
            fw::Log::Warning("Background image '{0}' is not cached.", urlPath);
        co_return;
    }
    std::shared_ptr<eng::WebRead> read = eng::WebRead::Get(BgUrl);
    co_await eng::WaitFor(read);
    if (!read || !read->Error().empty()) {
        // A null read has no error text to show, so the reason is left blank.
        fw::Log::Error("Background image '{0}' can not be read: {1}", BgUrl, read ? read->Error() : "");
        co_return;
    }
    FileUtils::SaveWWWToFile(read, urlPath);
}

void CacheComponent::ReportDevice() const {
    fw::Log::Info("Device '{0}', screen {1}x{2}, game version '{3}'.", eng::Device::Model(), eng::Device::ScreenWidth(),
                  eng::Device::ScreenHeight(), eng::App::Version());
}

}  // namespace GameMain::Runtime
