#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/Procedure.h"

namespace fw {
class GameEventArgs;
}

namespace GameMain::Runtime {

// Fetches the version description, sends the player to the store when the application is
// out of date, else runs the resource check and the video check side by side, asks for
// confirmation of the download size, downloads resources then videos, and hands over to
// preloading. Every failure shows the update screen's failure panel and stops there.
class ProcedureCheckVersion final : public fw::Procedure {
public:
    static constexpr std::string_view PreloadProcedure = "GameMain.Runtime.ProcedurePreload";

    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

    bool ResourceInitComplete() const { return m_ResourceInitComplete; }
    int64_t PackageTotalLength() const { return packageTotalLength; }

private:
    void OnWebRequestSuccess(const void* sender, const fw::GameEventArgs& e);
    void OnWebRequestFailure(const void* sender, const fw::GameEventArgs& e);
    void OnResourceUpdateChanged(const void* sender, const fw::GameEventArgs& e);
    void OnResourceUpdateSuccess(const void* sender, const fw::GameEventArgs& e);
    void OnResourceUpdateFailure(const void* sender, const fw::GameEventArgs& e);

    void StartChecks();
    void OnCheckResourcesComplete(int movedCount, int removedCount, int updateCount, int64_t updateTotalLength,
                                  int64_t updateTotalZipLength);
    void OnVideoCheckComplete(bool isNeedDown, int size);
    void ConfirmStep();
    void OnConfirm();
    void OnUpdateResourcesComplete(bool result);
    void StartVideoUpdate();
    // Wraps a callback so that it does nothing once this entry of the procedure is over.
    template <typename Fn>
    auto WhileEntered(Fn fn);

    bool m_ResourceInitComplete = false;
    bool ResourceQueryComplete = false;
    bool LargeFileQueryComplete = false;
    bool IsNeedResourceDown = false;
    bool IsNeedLargeFileDown = false;
    int64_t ResourceSize = 0;
    int64_t LargeFileSize = 0;
    std::map<std::string, int64_t> fileLength;
    int64_t packageTotalLength = 0;
    int64_t packageCurLength = 0;
    int64_t successLength = 0;
    // Of the version description request; answers to other requests are not ours.
    int m_SerialId = 0;
    // Lives for one entry; callbacks of an earlier entry, or of a destroyed procedure, find it gone.
    std::shared_ptr<int> m_Entry;
    bool m_MissingLogged = false;
};

}  // namespace GameMain::Runtime
