#pragma once
#include <string_view>

#include "platform/framework/Procedure.h"

namespace fw {
class GameEventArgs;
}

namespace GameMain::Runtime {

// Fetches the bridge description named by the build data and stores it in GameEntry.Web,
// then hands over to the version check (to preloading in editor resource mode). Every
// failure shows the update screen's failure panel; nothing retries by itself.
class ProcedureBridge final : public fw::Procedure {
public:
    static constexpr std::string_view CheckVersionProcedure = "GameMain.Runtime.ProcedureCheckVersion";
    static constexpr std::string_view PreloadProcedure = "GameMain.Runtime.ProcedurePreload";

    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

private:
    void RequestBridge();
    void OnWebRequestSuccess(const void* sender, const fw::GameEventArgs& e);
    void OnWebRequestFailure(const void* sender, const fw::GameEventArgs& e);
    // Changes to the procedure registered under `typeName`; false (logged once per entry)
    // when the machine has none.
    bool ChangeTo(fw::Fsm& fsm, std::string_view typeName);

    bool m_GetBridgeComplete = false;
    // Of the bridge request; answers to other requests are not ours.
    int m_SerialId = 0;
    bool m_MissingLogged = false;
};

}  // namespace GameMain::Runtime
