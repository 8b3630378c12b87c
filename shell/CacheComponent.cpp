#include "shell/CacheComponent.h"

#include <memory>

#include "platform/engine/App.h"
#include "platform/engine/assets/WebRead.h"
#include "platform/engine/ui/Image.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "shell/CacheSuccessEventArgs.h"

namespace GameMain::Runtime {

void CacheComponent::OnEnter() {
    if (eng::Image* image = bgImg.Get()) image->SetColor(base::Color(1, 1, 1, 1));
    StartTask(LoadCameConfig());
}

eng::Task CacheComponent::LoadCameConfig() {
    std::string path = eng::App::StreamingPath() + GameConfigPath;
    std::shared_ptr<eng::WebRead> read = eng::WebRead::Get(path);
    co_await eng::WaitFor(read);
    if (!read || !read->Error().empty()) {
        fw::Log::Error("loadCameConfig Error, '{0}'.", path);
        co_return;
    }
    GameConfig = read->Text();
    fw::EventModule::FireOnBus(this, fw::RecordPool::Acquire<CacheSuccessEventArgs>());
}

}  // namespace GameMain::Runtime
