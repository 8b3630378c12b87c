/*
 * Runs a form's life by passing each step to its script tables. OnInit creates View and Ctrl,
 * OnOpen and Close play an animation and finish the step in its end callback, and OnDestroy takes
 * everything down. Because scripts run in the middle of these steps and animations end later,
 * m_OpenCount and m_ClosePending tell a late callback whether the open or close it belongs to
 * still stands. Control bindings all pass through Bind, which holds one listener per object and
 * kind.
 */
#include "scripting/LuaUGuiForm.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "scripting/LuaComponent.h"
#include "scripting/UGuiGroupHelper.h"
#include "scripting/UIExtension.h"
#include "scripting/UnityEventExtentions.h"
#include "shell/GameEntry.h"
#include "ui/EventManager.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

namespace {

void CloseNow(LuaUGuiForm* form) { UIExtension::CloseUIForm(GameEntry::UI(), form); }

}  // namespace

// The table is passed again as the first argument, so a script function written with a colon gets
// it as self. Without a Ctrl the step is skipped silently.
template <typename... Args>
void LuaUGuiForm::CallCtrl(std::string_view name, const Args&... args) const {
    if (ctrlTable.IsValid()) LuaComponent::SafeCallOn(ctrlTable, name, ctrlTable, args...);
}

std::string LuaUGuiForm::FormName() const {
    std::string name = GetGameObject()->Name();
    constexpr std::string_view kClone = "(Clone)";
    // The search goes on from where the text was cut, so "Shop(Clone)(Clone)" becomes "Shop".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) name.erase(at, kClone.size());
    return name;
}

void LuaUGuiForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Listeners.DetachAll();
    std::string name = FormName();
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) {
        fw::Log::Error("Form '{0}' finds no script host; it runs without its View and Ctrl.", name);
    } else {
        viewTable = lua->SafeRequireNew(base::Format(ViewPath, name));
        if (viewTable.IsValid()) {
            // The variables go in before "Init", so the View's own setup can already use them. The
            // Ctrl is made after that and is handed the View, even an invalid one if its script
            // failed to load.
            variables.InjectInto(viewTable, name);
            LuaComponent::SafeCallOn(viewTable, "Init", viewTable, GetGameObject());
        }
        ctrlTable = lua->SafeRequireNew(base::Format(CtrlPath, name));
        CallCtrl("OnInit", viewTable, this, luab::LuaRef::FromAny(userData));
    }
    InitAnimations();
}

void LuaUGuiForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    SetIsShow(false);
    m_ClosePending = false;
    // Each open takes its own number. If the form opens as 1, closes and opens again as 2, the end
    // callback of open 1 compares 1 with 2 and leaves the input flag alone.
    int open = ++m_OpenCount;
    UIAnimation* animation = OpenAnimation();
    if (animation) animation->AnimationReset();
    CallCtrl("OnAddListener");
    CallCtrl("OnOpen", animation, luab::LuaRef::FromAny(userData));
    // The Ctrl may have closed the form, or begun to.
    auto stillOpening = [open](const LuaUGuiForm& form) {
        return form.Available() && !form.m_ClosePending && form.m_OpenCount == open;
    };
    if (!stillOpening(*this)) return;
    // Asked for again, since the Ctrl's code has run since the first lookup.
    animation = OpenAnimation();
    if (!animation) {
        SetIsShow(true);
        return;
    }
    // Chained before Play, after the Ctrl's own callbacks.
    eng::Ref<LuaUGuiForm> self(this);
    animation->OnEnd([self, stillOpening] {
        LuaUGuiForm* form = self.Get();
        if (form && stillOpening(*form)) form->SetIsShow(true);
    });
    animation->Play();
}

void LuaUGuiForm::Close(const std::any&) {
    if (m_ClosePending) return;
    SetIsShow(false);
    UIAnimation* animation = CloseAnimation();
    if (!animation) {
        CloseNow(this);
        return;
    }
    // Set before Play, because the end callback closes the form only while this flag is set; it
    // also makes further Close calls return at once.
    m_ClosePending = true;
    animation->AnimationReset();
    eng::Ref<LuaUGuiForm> self(this);
    eng::Ref<UIAnimation> played(animation);
    int open = m_OpenCount;
    animation->OnEnd([self, played, open] {
        LuaUGuiForm* form = self.Get();
        // If the form was closed some other way in the meantime, OnClose has cleared the flag and
        // nothing is closed twice. The animation is reset in any case, through its own reference,
        // as the form may be gone by then.
        if (form && form->m_ClosePending && form->m_OpenCount == open) CloseNow(form);
        if (UIAnimation* a = played.Get()) a->AnimationReset();
    });
    animation->Play();
}

// The Ctrl removes its listeners before it hears "OnClose", and whatever it left in the event
// registry under this form's id is dropped afterwards. Clearing the pending flag here also covers
// closes that did not come through Close, so that the next Close is not ignored.
void LuaUGuiForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    CallCtrl("OnRemoveListener");
    CallCtrl("OnClose", CloseAnimation(), luab::LuaRef::FromAny(userData));
    EventManager::GetInstance().RemoveFormNameAllEventListener(InstanceId());
    m_ClosePending = false;
}

void LuaUGuiForm::OnPause() {
    UGuiForm::OnPause();
    CallCtrl("OnPause");
}

void LuaUGuiForm::OnResume() {
    UGuiForm::OnResume();
    CallCtrl("OnResume");
}

void LuaUGuiForm::OnCover() {
    UGuiForm::OnCover();
    CallCtrl("OnCover");
}

void LuaUGuiForm::OnReveal() {
    UGuiForm::OnReveal();
    CallCtrl("OnReveal");
}

void LuaUGuiForm::OnRefocus(const std::any& userData) {
    UGuiForm::OnRefocus(userData);
    CallCtrl("OnRefocus", luab::LuaRef::FromAny(userData));
}

void LuaUGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Off unless the form's data or a script turns it on, which spares forms without a frame step
    // one script call per frame.
    if (EnableUpdate) CallCtrl("OnUpdate", elapseSeconds, realElapseSeconds);
}

void LuaUGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UGuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // Scripts get scaled depths, not indices: a group depth of 2 arrives as 2 *
    // UGuiGroupHelper::DepthFactor.
    CallCtrl("OnDepthChanged", UGuiGroupHelper::DepthFactor * uiGroupDepth, DepthFactor * depthInUIGroup);
}

void LuaUGuiForm::UpdateVariables() {
    if (!eng::App::IsPlaying()) {
        eng::EngineLog::Error("只能在编辑器运行时使用");
        return;
    }
    if (!viewTable.IsValid() || !ctrlTable.IsValid()) return;
    variables.InjectInto(viewTable, FormName());
    CallCtrl("OnValidate");
}

void LuaUGuiForm::Bind(eng::GameObject* go, BindingKind kind, eng::ControlEventBase* event, const luab::LuaFunction& fn,
                       eng::ControlEventBase::ErasedListener listener, const char* what) {
    if (!go || !fn.IsValid()) return;
    eng::Ref<eng::GameObject> key(go);
    // The key is object and kind together: a click and an end-edit binding can share one object,
    // while a second click binding on it throws. This is tested before the event, so a taken key
    // throws even when the control has since gone.
    bool taken = std::any_of(buttons.begin(), buttons.end(), [&](const Binding& b) { return b.go == key && b.kind == kind; });
    if (taken)
        throw eng::GameError(base::Format("{0}: '{1}' is bound already; remove the binding first", what, go->Path()));
    if (!event) {
        fw::Log::Error("{0}: '{1}' has no control of that kind; nothing is bound.", what, go->Path());
        return;
    }
    LuaEventListeners::Handle handle = m_Listeners.Attach(*event, fn, std::move(listener));
    // A zero handle means nothing was attached; it is not recorded, so the key stays free for
    // another try.
    if (handle != 0) buttons.push_back(Binding{key, kind, handle});
}

void LuaUGuiForm::AddClick(eng::GameObject* go, const luab::LuaFunction& fn) {
    eng::Button* button = go ? go->GetComponent<eng::Button>() : nullptr;
    eng::Ref<eng::GameObject> target(go);
    // A missing button arrives as a null event, which Bind logs; a null object makes Bind return
    // without a word.
    Bind(go, BindingKind::Click, button ? &button->onClick : nullptr, fn,
         [fn, target](std::span<const eng::EventArg>) {
             eng::GameObject* clicked = target.Get();
             if (clicked) EventManager::PlayCommonClickSound(*clicked);
             // If the object has been destroyed, the sound is left out and the function is called
             // with null.
             fn.Call(clicked);
         },
         "AddClick");
}

void LuaUGuiForm::AddToggleTabGroupSwitchTab(eng::GameObject* go, const luab::LuaFunction& fn) {
    EventManager::Binding tabs = go ? EventManager::FindSwitchEvent(*go) : EventManager::Binding{};
    eng::Ref<eng::GameObject> target(go);
    Bind(go, BindingKind::SwitchTab, tabs.event, fn,
         [fn, target](std::span<const eng::EventArg> args) {
             eng::GameObject* switched = target.Get();
             if (switched) EventManager::PlayCommonClickSound(*switched);
             UnityEventExtentions::CallWith(fn, args, switched);
         },
         "AddToggleTabGroupSwitchTab");
}

void LuaUGuiForm::AddInputFieldEndEdit(eng::GameObject* go, const luab::LuaFunction& fn) {
    eng::InputField* field = go ? go->GetComponent<eng::InputField>() : nullptr;
    eng::Ref<eng::GameObject> target(go);
    Bind(go, BindingKind::EndEdit, field ? &field->onEndEdit : nullptr, fn,
         [fn, target](std::span<const eng::EventArg> args) { UnityEventExtentions::CallWith(fn, args, target.Get()); },
         "AddInputFieldEndEdit");
}

void LuaUGuiForm::AddInputFieldValueChange(eng::GameObject* go, const luab::LuaFunction& fn) {
    eng::InputField* field = go ? go->GetComponent<eng::InputField>() : nullptr;
    eng::Ref<eng::GameObject> target(go);
    Bind(go, BindingKind::ValueChange, field ? &field->onValueChanged : nullptr, fn,
         [fn, target](std::span<const eng::EventArg> args) { UnityEventExtentions::CallWith(fn, args, target.Get()); },
         "AddInputFieldValueChange");
}

void LuaUGuiForm::RemoveClick(eng::GameObject* go) {
    eng::Ref<eng::GameObject> key(go);
    // Goes by object alone, so tab and input field bindings are removed along with the click. A
    // null object matches nothing.
    std::erase_if(buttons, [&](const Binding& b) {
        if (!go || b.go != key) return false;
        m_Listeners.Detach(b.handle);
        return true;
    });
}

void LuaUGuiForm::AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    m_Listeners.AddEventListener(event, fn);
}

void LuaUGuiForm::RemoveEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    m_Listeners.RemoveEventListener(event, fn);
}

void LuaUGuiForm::AddEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn) {
    EventManager::GetInstance().AddEventListener(InstanceId(), event, go, fn);
}

void LuaUGuiForm::RemoveEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction&) {
    EventManager::GetInstance().RemoveEventListener(InstanceId(), go, event);
}

// Listeners and registrations go first, so no control event can reach a script while the tables
// are taken down. The View is destroyed and released before the Ctrl's "OnDestroy", which
// therefore can't count on an intact View. Collection is requested last, once this form's
// references are released.
void LuaUGuiForm::OnDestroy() {
    buttons.clear();
    m_Listeners.DetachAll();
    EventManager::GetInstance().RemoveFormNameAllEventListener(InstanceId());
    if (viewTable.IsValid()) LuaComponent::SafeCallOn(viewTable, "Destroy", viewTable);
    viewTable.Reset();
    CallCtrl("OnDestroy");
    ctrlTable.Reset();
    if (LuaComponent* lua = GameEntry::Lua()) lua->TryFormGC();
}

void LuaUGuiForm::RegisterType() {
    eng::ComponentTypes::Register<LuaUGuiForm>("LuaUGuiForm")
        .Field("variables", &LuaUGuiForm::variables)
        .Field("EnableUpdate", &LuaUGuiForm::EnableUpdate);
}

}  // namespace GameMain::Runtime
