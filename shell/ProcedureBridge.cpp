#include "shell/ProcedureBridge.h"

#include <exception>
#include <optional>
#include <string>

#include "platform/base/Utf8.h"
#include "platform/engine/App.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Json.h"
#include "platform/framework/Log.h"
#include "platform/framework/ProcedureTypes.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/framework/events/WebRequestFailureEventArgs.h"
#include "platform/framework/events/WebRequestSuccessEventArgs.h"
#include "shell/BridgeInfo.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "shell/TransportRule.h"
#include "shell/WebComponent.h"

namespace GameMain::Runtime {

namespace {

void ShowFailure() {
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->RequestFailure();
}

std::optional<BridgeInfo> ParseBridgeInfo(const std::string& bytes) {
    try {
        return fw::Json::ToObject<BridgeInfo>(base::Utf8Sanitize(bytes));
    } catch (const std::exception& e) {
        fw::Log::Error("Bridge description can not be read: {0}", e.what());
        return std::nullopt;
    }
}

}  // namespace

void ProcedureBridge::OnEnter(fw::Fsm&) {
    m_GetBridgeComplete = false;
    m_SerialId = 0;
    m_MissingLogged = false;
    if (fw::EventModule* bus = GameEntry::Event()) {
        bus->Subscribe(fw::WebRequestSuccessEventArgs::EventId,
                       fw::EventHandler::Of<&ProcedureBridge::OnWebRequestSuccess>(this));
        bus->Subscribe(fw::WebRequestFailureEventArgs::EventId,
                       fw::EventHandler::Of<&ProcedureBridge::OnWebRequestFailure>(this));
    }
    RequestBridge();
}

void ProcedureBridge::RequestBridge() {
    if (eng::App::Reachability() == eng::NetworkReachability::NotReachable) {
        ShowFailure();
        return;
    }
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* buildInfo = builtin ? builtin->BuildInfo() : nullptr;
    if (!buildInfo || buildInfo->Bridge.empty()) {
        fw::Log::Error("There is no bridge address in the build data.");
        ShowFailure();
        return;
    }
    fw::WebRequestModule* webRequest = GameEntry::WebRequest();
    if (!webRequest || !TransportRule::Check("Bridge", buildInfo->Bridge)) {
        ShowFailure();
        return;
    }
    m_SerialId = webRequest->AddWebRequest(buildInfo->Bridge);
}

void ProcedureBridge::OnWebRequestSuccess(const void*, const fw::GameEventArgs& e) {
    const auto& success = static_cast<const fw::WebRequestSuccessEventArgs&>(e);
    if (m_SerialId == 0 || success.serialId != m_SerialId) return;
    std::optional<BridgeInfo> info = ParseBridgeInfo(success.bytes);
    if (!info) {
        fw::Log::Error("Parse bridgeInfo failure.");
        ShowFailure();
        return;
    }
    // Later steps download from these bases: they follow the same rule as the bridge.
    if (!TransportRule::Check("Hotfix", info->Hotfix) || !TransportRule::Check("VideoHotfix", info->VideoHotfix)) {
        ShowFailure();
        return;
    }
    WebComponent* web = GameEntry::Web();
    if (!web) {
        fw::Log::Error("There is no web component to keep the bridge description.");
        ShowFailure();
        return;
    }
    web->bridgeInfo = std::move(*info);
    m_GetBridgeComplete = true;
}

void ProcedureBridge::OnWebRequestFailure(const void*, const fw::GameEventArgs& e) {
    const auto& failure = static_cast<const fw::WebRequestFailureEventArgs&>(e);
    if (m_SerialId == 0 || failure.serialId != m_SerialId) return;
    fw::Log::Error("Request bridgeInfo failure.");
    ShowFailure();
}

void ProcedureBridge::OnUpdate(fw::Fsm& fsm, float, float) {
    fw::BaseModule* base = GameEntry::Base();
    if (base && base->EditorResourceMode()) {
        ChangeTo(fsm, PreloadProcedure);
    } else if (m_GetBridgeComplete) {
        ChangeTo(fsm, CheckVersionProcedure);
    }
}

void ProcedureBridge::OnLeave(fw::Fsm&, bool) {
    if (fw::EventModule* bus = GameEntry::Event()) {
        bus->Unsubscribe(fw::WebRequestSuccessEventArgs::EventId,
                         fw::EventHandler::Of<&ProcedureBridge::OnWebRequestSuccess>(this));
        bus->Unsubscribe(fw::WebRequestFailureEventArgs::EventId,
                         fw::EventHandler::Of<&ProcedureBridge::OnWebRequestFailure>(this));
    }
}

bool ProcedureBridge::ChangeTo(fw::Fsm& fsm, std::string_view typeName) {
    for (const auto& state : fsm.States())
        if (fw::ProcedureTypes::NameOf(*state) == typeName) return fsm.ChangeState(*state);
    if (!m_MissingLogged) fw::Log::Error("Procedure '{0}' is missing; start-up stays at the bridge.", typeName);
    m_MissingLogged = true;
    return false;
}

}  // namespace GameMain::Runtime
