/*
 * Keeps one receiver and passes platform messages through it. OnMessage accepts a single method
 * name, SDKCallMessage splits the text, and SDKCallResult hands both parts to callbackFunc. Update
 * works the other way and sends the back key out through SDKInterface. Awake and Instance both
 * settle which receiver is kept, under one lock.
 */
#include "shell/SDKCallback.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "shell/SDKInterface.h"

namespace GameMain::Runtime {

eng::Ref<SDKCallback> SDKCallback::_instance;
// Recursive, because Instance holds it while adding the component, and Awake takes it again should
// it run within that call.
std::recursive_mutex SDKCallback::_lock;

void SDKCallback::Keep(SDKCallback* receiver) {
    static const bool resets = eng::StaticsRegistry::Add([] { _instance = {}; });
    (void)resets;
    _instance = eng::Ref<SDKCallback>(receiver);
}

SDKCallback* SDKCallback::Instance() {
    std::lock_guard lock(_lock);
    if (SDKCallback* kept = _instance.Get()) return kept;
    eng::GameObject* go = eng::GameObject::Find(CALLBACK_NAME);
    if (!go) {
        go = eng::GameObject::Create(CALLBACK_NAME);
        eng::GameObject::MarkPersistent(go);
    }
    SDKCallback* receiver = go->GetOrAddComponent<SDKCallback>();
    Keep(receiver);
    return receiver;
}

void SDKCallback::Awake() {
    std::lock_guard lock(_lock);
    if (_instance.Get()) return;
    Keep(this);
    eng::GameObject::MarkPersistent(GetGameObject());
}

void SDKCallback::Update() {
    // Only the kept receiver polls, so a second one never sends a second exit.
    if (_instance.Get() != this) return;
    if (eng::Input::KeyDown(eng::KeyCode::Escape)) SDKInterface::Instance().SDKCall("SDK_EXIT", "{}");
}

void SDKCallback::OnMessage(const std::string& method, const std::string& text) {
    if (method == "SDKCallMessage") SDKCallMessage(text);
}

void SDKCallback::SDKCallMessage(const std::string& param) {
    // "PAY~" gives the key "PAY" with empty data, and "~x" an empty key; only a text without "~"
    // is dropped.
    size_t at = param.find('~');
    if (at == std::string::npos) {
        eng::EngineLog::Warning("SDKCallMessage invalid params : " + param);
        return;
    }
    SDKCallResult(param.substr(0, at), param.substr(at + 1));
}

void SDKCallback::SDKCallResult(const std::string& key, const std::string& data) {
    // Without a callback the message is dropped silently.
    if (callbackFunc) callbackFunc(key, data);
}

void SDKCallback::RegisterType() { eng::ComponentTypes::Register<SDKCallback>("SDKCallback"); }

}  // namespace GameMain::Runtime
