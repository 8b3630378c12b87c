/*
 * Turns scene-switch events into state changes of the procedure machine while this procedure is
 * the current one. OnEnter keeps the machine and subscribes the handlers, and OnLeave takes them
 * off again; both go through SetSubscribed, so the two lists stay the same. Each handler stores
 * its target in the machine's data before changing state, so the id is already in place when the
 * next procedure is entered.
 */
#include "shell/ProcedureGameMain.h"

#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/LoadMultiSceneEventArgs.h"
#include "shell/LoadReloginSceneEventArgs.h"
#include "shell/LoadSceneEventArgs.h"
#include "shell/LoadSingleSceneEventArgs.h"
#include "shell/ProcedureChangeSceneLoading.h"
#include "shell/ProcedureChangeSceneMulti.h"
#include "shell/ProcedureChangeSceneRelogin.h"
#include "shell/ProcedureChangeSceneSingle.h"

namespace GameMain::Runtime {

void ProcedureGameMain::OnEnter(fw::Fsm& fsm) {
    // Set before subscribing, because the handlers use owner without a null check.
    owner = &fsm;
    SetSubscribed(true);
}

void ProcedureGameMain::OnLeave(fw::Fsm&, bool) { SetSubscribed(false); }

void ProcedureGameMain::SetSubscribed(bool subscribe) {
    fw::EventModule* bus = GameEntry::Event();
    // With no event module there is nothing to attach to, and the procedure rests without reacting
    // to scene events.
    if (!bus) return;
    // The handler is built afresh for each call, so unsubscribing relies on the same method and
    // object giving an equal handler.
    auto set = [&](int id, const fw::EventHandler& handler) {
        subscribe ? bus->Subscribe(id, handler) : bus->Unsubscribe(id, handler);
    };
    set(LoadSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureGameMain::OnLoadScene>(this));
    set(LoadSingleSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureGameMain::OnLoadSingleScene>(this));
    set(LoadMultiSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureGameMain::OnLoadMultiScene>(this));
    set(LoadReloginSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureGameMain::OnLoadReloginScene>(this));
}

void ProcedureGameMain::OnLoadScene(const void*, const fw::GameEventArgs& e) {
    owner->SetData(Constant::ProcedureData::NextSceneId1, static_cast<const LoadSceneEventArgs&>(e).gotoSceneId);
    owner->ChangeState<ProcedureChangeSceneLoading>();
}

void ProcedureGameMain::OnLoadSingleScene(const void*, const fw::GameEventArgs& e) {
    owner->SetData(Constant::ProcedureData::NextSceneId1, static_cast<const LoadSingleSceneEventArgs&>(e).gotoSceneId);
    owner->ChangeState<ProcedureChangeSceneSingle>();
}

void ProcedureGameMain::OnLoadMultiScene(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const LoadMultiSceneEventArgs&>(e);
    owner->SetData(Constant::ProcedureData::NextSceneId1, ne.gotoSceneId1);
    // Only this switch writes the second id; the other handlers leave NextSceneId2 as it was.
    owner->SetData(Constant::ProcedureData::NextSceneId2, ne.gotoSceneId2);
    owner->ChangeState<ProcedureChangeSceneMulti>();
}

void ProcedureGameMain::OnLoadReloginScene(const void*, const fw::GameEventArgs& e) {
    owner->SetData(Constant::ProcedureData::NextSceneId1,
                   static_cast<const LoadReloginSceneEventArgs&>(e).gotoSceneId);
    owner->ChangeState<ProcedureChangeSceneRelogin>();
}

}  // namespace GameMain::Runtime
