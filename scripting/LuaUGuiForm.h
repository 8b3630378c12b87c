#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "scripting/LuaEventListeners.h"
#include "scripting/UGuiForm.h"
#include "scripting/VariableArray.h"
#include "ui/IAnimationProxy.h"

namespace eng {
class GameObject;
}

namespace GameMain::Runtime {

// The logic of a form driven by scripts. From the form's name (its object's name without
// "(Clone)") it makes a View ("UI.Form.View.{0}View") and a Ctrl ("UI.Form.Controller.{0}Ctrl")
// through require(...).New(), injects the designer variables into the View, and calls the Ctrl
// at each step of the form's life; every such call is protected (a missing function is
// skipped, an error logged). As the owner of the form's animations it plays the open animation
// when the form opens (the form takes input only once it has ended) and the close animation
// before the form closes.
//
// Control bindings (AddClick and the like) are kept per control and kind of binding for as
// long as the form object lives; a second binding of one kind on one control is a script
// error. Registrations with the control-event registry end at each close. When the form object
// is destroyed, only this form's listeners are detached and every script reference is
// released.
class LuaUGuiForm final : public UGuiForm, public IAnimationProxy {
public:
    static constexpr std::string_view ViewPath = "UI.Form.View.{0}View";
    static constexpr std::string_view CtrlPath = "UI.Form.Controller.{0}Ctrl";

    // Clears the show flag and plays the close animation, after which the form closes; without
    // one it closes at once. Ignored while a close is pending.
    void Close(const std::any& userData) override;
    using UGuiForm::Close;
    void SetShow(bool show) { SetIsShow(show); }
    // Injects the variables into the View again and calls the Ctrl's "OnValidate".
    void UpdateVariables();

    // Calls fn(go) on each click, after the common click sound (none when go carries
    // UIBtnSound).
    void AddClick(eng::GameObject* go, const luab::LuaFunction& fn);
    // Calls fn(go, tab name) on each switch of go's toggle-tab group, after the click sound.
    void AddToggleTabGroupSwitchTab(eng::GameObject* go, const luab::LuaFunction& fn);
    // Call fn(go, text) when the input field on go ends editing, or changes.
    void AddInputFieldEndEdit(eng::GameObject* go, const luab::LuaFunction& fn);
    void AddInputFieldValueChange(eng::GameObject* go, const luab::LuaFunction& fn);
    // Detaches every binding of go, which may then be bound again.
    void RemoveClick(eng::GameObject* go);
    void AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    void RemoveEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    // Through the control-event registry, under this form's instance id.
    void AddEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn);
    void RemoveEventListenerNew(eng::ControlEventBase* event, eng::GameObject* go, const luab::LuaFunction& fn);

    std::string FormName() const;
    bool ClosePending() const { return m_ClosePending; }
    const LuaEventListeners& Listeners() const { return m_Listeners; }
    static void RegisterType();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    VariableArray variables;
    luab::LuaTable viewTable;
    luab::LuaTable ctrlTable;
    bool EnableUpdate = false;

protected:
    void OnDestroy() override;

private:
    enum class BindingKind { Click, SwitchTab, EndEdit, ValueChange };
    struct Binding {
        eng::Ref<eng::GameObject> go;
        BindingKind kind;
        LuaEventListeners::Handle handle;
    };
    // Records fn for (go, kind), then attaches `listener` to `event`; a null go or fn does
    // nothing, a taken key raises.
    void Bind(eng::GameObject* go, BindingKind kind, eng::ControlEventBase* event, const luab::LuaFunction& fn,
              eng::ControlEventBase::ErasedListener listener, const char* what);
    template <typename... Args>
    void CallCtrl(std::string_view name, const Args&... args) const;

    std::vector<Binding> buttons;
    LuaEventListeners m_Listeners;
    bool m_ClosePending = false;
    // Counts opens, so that an animation's end from an earlier open does nothing.
    int m_OpenCount = 0;
};

}  // namespace GameMain::Runtime
