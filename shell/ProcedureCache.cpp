#include "shell/ProcedureCache.h"

#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "shell/CacheComponent.h"
#include "shell/CacheSuccessEventArgs.h"
#include "shell/GameEntry.h"
#include "shell/ProcedureBridge.h"

namespace GameMain::Runtime {

void ProcedureCache::OnEnter(fw::Fsm&) {
    if (fw::EventModule* bus = GameEntry::Event())
        bus->Subscribe(CacheSuccessEventArgs::EventId, fw::EventHandler::Of<&ProcedureCache::OnCacheSuccess>(this));
    if (CacheComponent* cache = GameEntry::Cache()) cache->OnEnter();
}

void ProcedureCache::OnUpdate(fw::Fsm& fsm, float, float) {
    if (m_CacheComplete) fsm.ChangeState<ProcedureBridge>();
}

void ProcedureCache::OnLeave(fw::Fsm&, bool) {
    if (fw::EventModule* bus = GameEntry::Event())
        bus->Unsubscribe(CacheSuccessEventArgs::EventId, fw::EventHandler::Of<&ProcedureCache::OnCacheSuccess>(this));
    if (CacheComponent* cache = GameEntry::Cache()) cache->OnLeave();
}

void ProcedureCache::OnCacheSuccess(const void*, const fw::GameEventArgs&) { m_CacheComplete = true; }

}  // namespace GameMain::Runtime
