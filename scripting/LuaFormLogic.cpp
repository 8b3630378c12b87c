/*
 * Runs a UI form in script by turning its callbacks into calls of UIManager.CallUIFunction with a
 * target name, a function name and arguments. OnInit must come first, because it derives the
 * target names and Dispatch does nothing while they are empty. The manager table and the function
 * are shared by all forms, looked up again when the script state changes and released with the
 * last counted form. Control listeners live in m_Listeners, while buttons also records which
 * object has which click.
 */
#include "scripting/LuaFormLogic.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "platform/lua/ScriptError.h"
#include "scripting/LuaComponent.h"
#include "scripting/UnityEventExtentions.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"
#include "ui/UIBtnSound.h"

namespace GameMain::Runtime {

luab::LuaTable LuaFormLogic::LuaUIManager;
luab::LuaFunction LuaFormLogic::luaUIFunction;
// Forms that have passed OnInit and are not yet destroyed.
int LuaFormLogic::s_LiveForms = 0;

namespace {
std::string FormNameOf(const eng::GameObject& go) {
    std::string name = go.Name();
    constexpr std::string_view kClone = "(Clone)";
    // The search resumes at the erased place, so "Shop(Clone)(Clone)" gives "Shop".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) name.erase(at, kClone.size());
    return name;
}

constexpr std::string_view kNoDispatcher = "LuaFormLogic: lua中没有UIManager的CallUIFunction方法";

luab::LuaState* LiveState() {
    LuaComponent* lua = GameEntry::Lua();
    return lua ? lua->LuaState() : nullptr;
}
}  // namespace

bool LuaFormLogic::FindDispatcher() {
    luab::LuaState* state = LiveState();
    // Valid references are not enough: after a restart of the script state they may belong to the
    // old one.
    if (LuaUIManager.IsValid() && luaUIFunction.IsValid() && LuaUIManager.State() == state) return true;
    // Kept ones from a closed or replaced state are let go and looked up in the live one.
    LuaUIManager.Reset();
    luaUIFunction.Reset();
    if (!state) return false;
    lua_State* L = state->L();
    lua_getglobal(L, "UIManager");
    luab::LuaRef manager = luab::LuaRef::FromStack(L, -1);
    // Popped before the type test, so both ways out leave the stack balanced.
    lua_pop(L, 1);
    if (manager.Type() != LUA_TTABLE) {
        fw::Log::Warning("Lua table UIManager not exists");
        return false;
    }
    LuaUIManager = luab::LuaTable(manager);
    luaUIFunction = state->GetFunction("UIManager.CallUIFunction");
    // If the table exists without the function, this gives false and the next call looks both up
    // again.
    return luaUIFunction.IsValid();
}

template <typename... Args>
void LuaFormLogic::Dispatch(const std::string& target, std::string_view function, const Args&... args) const {
    // A form without names never found a dispatcher.
    if (m_luaFormCtrl.empty()) return;
    if (!FindDispatcher()) {
        // Without a script state (torn down, as at shutdown) there is nobody to dispatch to.
        if (LiveState()) fw::Log::Error(kNoDispatcher);
        return;
    }
    // The script receives the manager, then for example "ShopCtrl", "OnOpen" and the arguments. A
    // script error leaves this method as an exception; OnDestroy catches it, the other callbacks
    // here let it pass to their caller.
    luaUIFunction.Call(LuaUIManager, target, function, args...);
}

void LuaFormLogic::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The static local registers the reset once, at the first form's OnInit, however many forms
    // follow.
    static const bool resets = eng::StaticsRegistry::Add([] {
        LuaUIManager.Reset();
        luaUIFunction.Reset();
        s_LiveForms = 0;
    });
    (void)resets;
    // A repeated OnInit must not count the form twice, because OnDestroy takes off only one.
    if (!m_Counted) {
        m_Counted = true;
        ++s_LiveForms;
    }
    m_Listeners.DetachAll();
    if (!FindDispatcher()) {
        fw::Log::Error(kNoDispatcher);
        return;
    }
    std::string name = FormNameOf(*GetGameObject());
    // The names are set only once a dispatcher was found. A form that failed above stays without
    // them, so its later callbacks end quietly instead of logging the same error again.
    m_luaFormCtrl = name + "Ctrl";
    m_luaFormView = name + "View";
    // The view is set up before the controller's "OnInit", which can then rely on it.
    Dispatch(m_luaFormView, "Init", GetGameObject());
    Dispatch(m_luaFormCtrl, "OnInit", luab::LuaRef::FromAny(userData), static_cast<UGuiForm*>(this));
}

void LuaFormLogic::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Listeners are in place before the script's "OnOpen", and OnClose takes them away before
    // "OnClose".
    Dispatch(m_luaFormCtrl, "AddListener");
    Dispatch(m_luaFormCtrl, "OnOpen", luab::LuaRef::FromAny(userData), GetGameObject());
}

void LuaFormLogic::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    Dispatch(m_luaFormCtrl, "RemoveListener");
    Dispatch(m_luaFormCtrl, "OnClose", luab::LuaRef::FromAny(userData));
}

void LuaFormLogic::OnPause() {
    UGuiForm::OnPause();
    Dispatch(m_luaFormCtrl, "OnPause");
}

void LuaFormLogic::OnResume() {
    UGuiForm::OnResume();
    Dispatch(m_luaFormCtrl, "OnResume");
}

void LuaFormLogic::OnCover() {
    UGuiForm::OnCover();
    Dispatch(m_luaFormCtrl, "OnCover");
}

void LuaFormLogic::OnReveal() {
    UGuiForm::OnReveal();
    Dispatch(m_luaFormCtrl, "OnReveal");
}

void LuaFormLogic::OnRefocus(const std::any& userData) {
    UGuiForm::OnRefocus(userData);
    Dispatch(m_luaFormCtrl, "OnRefocus");
}

void LuaFormLogic::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // The script gets no update call from the form; only the base runs.
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
}

void LuaFormLogic::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UGuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    Dispatch(m_luaFormCtrl, "OnDepthChanged", uiGroupDepth, depthInUIGroup);
}

void LuaFormLogic::OnReconnectSuccess() { Dispatch(m_luaFormCtrl, "OnReconnectSuccess"); }

void LuaFormLogic::OnDestroy() {
    // Control listeners go before the script's "OnDestroy", so no click or edit reaches a
    // controller that has already been torn down.
    ClearClick();
    m_Listeners.DetachAll();
    // Teardown runs in the Destroy stage: a failing script here is logged, the rest goes on.
    try {
        Dispatch(m_luaFormCtrl, "OnDestroy");
        Dispatch(m_luaFormView, "OnDestroy");
    } catch (const luab::ScriptError& e) {
        LuaComponent::LogException(e.what(), e.Traceback());
    }
    // The flag is tested first, so a form destroyed without OnInit leaves the count alone. With
    // two forms, the first to go makes it 1 and keeps the shared references; the second makes it 0
    // and releases them.
    if (m_Counted && --s_LiveForms == 0) {
        LuaUIManager.Reset();
        luaUIFunction.Reset();
    }
    // Asked for after the references above are released, so that the collection can reclaim what
    // they held.
    if (LuaComponent* lua = GameEntry::Lua()) lua->TryFormGC();
}

// An object "Buy" with id 42 gives "Buy42"; the id separates objects of the same name. The name
// must not change while a click is bound, or the key no longer matches.
std::string LuaFormLogic::KeyOf(const eng::GameObject& go) { return go.Name() + std::to_string(go.InstanceId()); }

void LuaFormLogic::Bind(eng::GameObject* go, const luab::LuaFunction& fn, eng::ControlEventBase::ErasedListener listener) {
    if (!go || !fn.IsValid()) return;
    std::string key = KeyOf(*go);
    // An object holds one click at a time, and a second bind throws instead of replacing the
    // first.
    if (std::any_of(buttons.begin(), buttons.end(), [&](const Click& c) { return c.key == key; }))
        throw eng::GameError(base::Format("'{0}' has a click bound already; remove it first", go->Path()));
    eng::Button* button = go->GetComponent<eng::Button>();
    if (!button) {
        fw::Log::Error("LuaFormLogic: '{0}' has no button; nothing is bound.", go->Path());
        return;
    }
    LuaEventListeners::Handle handle = m_Listeners.Attach(button->onClick, fn, std::move(listener));
    // Only an attached listener is recorded, so after a failure the object is still free to be
    // bound.
    if (handle != 0) buttons.push_back(Click{std::move(key), fn, handle});
}

void LuaFormLogic::AddClick(eng::GameObject* go, const luab::LuaFunction& fn) {
    // The listener keeps a Ref and not the raw pointer, so an object destroyed in the meantime
    // reads as null.
    eng::Ref<eng::GameObject> target(go);
    Bind(go, fn, [fn, target](std::span<const eng::EventArg>) {
        eng::GameObject* clicked = target.Get();
        // The common sound comes before the script function and is left out for an object that
        // carries a UIBtnSound.
        if (clicked && !clicked->GetComponent<UIBtnSound>()) PlayCommonClickSound();
        fn.Call(clicked);
    });
}

void LuaFormLogic::AddItemClick(eng::GameObject* go, const luab::LuaFunction& fn, const luab::LuaRef& userData) {
    eng::Ref<eng::GameObject> target(go);
    // Unlike AddClick, this plays no sound; the captured userData stays referenced as long as the
    // listener.
    Bind(go, fn, [fn, target, userData](std::span<const eng::EventArg>) { fn.Call(target.Get(), userData); });
}

void LuaFormLogic::AddInputFieldEndEdit(eng::InputField* inputField, const luab::LuaFunction& fn) {
    if (!inputField || !fn.IsValid()) return;
    eng::Ref<eng::InputField> target(inputField);
    // The handle is not recorded in buttons, so RemoveClick and ClearClick do not reach this
    // listener; it stays until DetachAll. One field can have several.
    m_Listeners.Attach(inputField->onEndEdit, fn, [fn, target](std::span<const eng::EventArg> args) {
        UnityEventExtentions::CallWith(fn, args, target.Get());
    });
}

void LuaFormLogic::RemoveClick(eng::GameObject* go) {
    if (!go) return;
    std::string key = KeyOf(*go);
    std::erase_if(buttons, [&](const Click& c) {
        if (c.key != key) return false;
        m_Listeners.Detach(c.handle);
        return true;
    });
}

luab::LuaFunction LuaFormLogic::GetClickEvent(eng::GameObject* go) const {
    if (!go) return {};
    std::string key = KeyOf(*go);
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const Click& c) { return c.key == key; });
    // An object without a click gives an empty function, as null does, so callers test IsValid.
    return it == buttons.end() ? luab::LuaFunction() : it->fn;
}

void LuaFormLogic::ClearClick() {
    // Only clicks are detached here; end-edit listeners stay attached.
    for (const Click& c : buttons) m_Listeners.Detach(c.handle);
    buttons.clear();
}

void LuaFormLogic::PlayCommonClickSound() {
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) return;
    std::optional<std::vector<luab::LuaRef>> results;
    // The error is caught here because the click's own function runs after the sound: a failing
    // lookup costs the sound, not the click.
    try {
        results = lua->CallMethod("GameMain", "GetUISoundInfo", ClickSoundId);
    } catch (const luab::ScriptError& e) {
        LuaComponent::LogException(e.what(), e.Traceback());
        return;
    }
    if (!results || results->empty() || results->front().Type() != LUA_TTABLE) {
        // A call that gave no result list ends silently; an empty list or a first value that is no
        // table is warned about.
        if (results) fw::Log::Warning("GameMain.GetUISoundInfo did not give a table; no click sound.");
        return;
    }
    std::optional<std::string> asset = luab::LuaTable(results->front()).Get<std::string>("AssetName");
    if (!asset) {
        fw::Log::Warning("GameMain.GetUISoundInfo gave no \"AssetName\"; no click sound.");
        return;
    }
    fw::Log::Info("generic call return:{0} ", *asset);
    SoundExtension::PlayUISound(*asset);
}

void LuaFormLogic::RegisterType() { eng::ComponentTypes::Register<LuaFormLogic>("LuaFormLogic"); }

}  // namespace GameMain::Runtime
