#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Task.h"

namespace fw {
class GameEventArgs;
}

namespace GameMain::Runtime {

// One video download, on a scene object of its own that is destroyed when it ends. Reports
// (progress, error, size): progress counts finished files apart from running ones so it
// never goes back, stays below 1 until every download has succeeded, and 1 is reported once
// at the end; an error is reported once, after which the updater stops listening and goes.
class HotUpdateVideo final : public eng::ScriptComponent {
public:
    using Callback = std::function<void(float progress, const std::string& errormsg, int size)>;

    static HotUpdateVideo* CheckUpdate(std::string serverPath, Callback callback);

    int64_t DownSize() const { return downSize; }

protected:
    void OnDestroy() override;

private:
    struct Tag {
        int ownerId = 0;
    };

    eng::Task Download();
    void Subscribe();
    void Unsubscribe();
    void Report(float progress, const std::string& error);
    void Finish();
    void Fail(const std::string& error);
    bool Ours(const std::any& userData, const std::string& path) const;
    void OnDownloadUpdate(const void* sender, const fw::GameEventArgs& e);
    void OnDownloadSuccess(const void* sender, const fw::GameEventArgs& e);
    void OnDownloadFailure(const void* sender, const fw::GameEventArgs& e);

    std::string serverPath;
    Callback callback;
    eng::Ref<eng::GameObject> go;
    int64_t downSize = 0;
    // Bytes so far of the downloads still running, by working-copy path.
    std::map<std::string, int64_t> BeLoadSize;
    // Bytes of the downloads that have succeeded.
    int64_t m_FinishedSize = 0;
    bool m_Subscribed = false;
    bool m_Ended = false;
};

}  // namespace GameMain::Runtime
