#pragma once
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "scripting/LuaEventListeners.h"
#include "scripting/UGuiForm.h"

namespace eng {
class GameObject;
class InputField;
}  // namespace eng

namespace GameMain::Runtime {

// The older script-driven form: every step goes through the one script dispatcher
// UIManager.CallUIFunction(UIManager, target, function, ...), with the targets "<form>View"
// and "<form>Ctrl" (the form's name is its object's name without "(Clone)"). Dispatches are
// unprotected: a script error ends the step (the form dispatcher logs it). A form whose init
// found no dispatcher dispatches nothing, even once another form has found it.
//
// The dispatcher is looked up at each init until found and kept for all such forms while one
// of them lives and the script state stays the same; after a restart a living form finds the
// new state's dispatcher at its next step. Click bindings are kept per control; removing one
// detaches its listener too, so a released function is never called.
class LuaFormLogic final : public UGuiForm {
public:
    static constexpr int ClickSoundId = 3005;

    // Calls fn(go) on each click, after the common click sound unless go carries UIBtnSound.
    void AddClick(eng::GameObject* go, const luab::LuaFunction& fn);
    // Calls fn(go, userData) on each click, without a sound.
    void AddItemClick(eng::GameObject* go, const luab::LuaFunction& fn, const luab::LuaRef& userData);
    // Calls fn(inputField, text) when editing ends; not kept with the clicks.
    void AddInputFieldEndEdit(eng::InputField* inputField, const luab::LuaFunction& fn);
    void RemoveClick(eng::GameObject* go);
    luab::LuaFunction GetClickEvent(eng::GameObject* go) const;
    void ClearClick();
    void OnReconnectSuccess();
    void PlaySound() {}

    const std::string& CtrlName() const { return m_luaFormCtrl; }
    int ClickCount() const { return static_cast<int>(buttons.size()); }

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

protected:
    void OnDestroy() override;

private:
    struct Click {
        std::string key;  // the control's name followed by its instance id
        luab::LuaFunction fn;
        LuaEventListeners::Handle handle;
    };
    static std::string KeyOf(const eng::GameObject& go);
    void Bind(eng::GameObject* go, const luab::LuaFunction& fn, eng::ControlEventBase::ErasedListener listener);
    template <typename... Args>
    void Dispatch(const std::string& target, std::string_view function, const Args&... args) const;
    // Keeps the live state's dispatcher in the statics; false when it has none.
    static bool FindDispatcher();
    // "GameMain.GetUISoundInfo"(3005).AssetName, played as a UI sound; nothing on a failure.
    static void PlayCommonClickSound();

    std::string m_luaFormCtrl;
    std::string m_luaFormView;
    std::vector<Click> buttons;
    LuaEventListeners m_Listeners;
    bool m_Counted = false;

    // Shared by the live forms of this kind; released with the last of them, so nothing
    // points into a script state that has gone.
    static luab::LuaTable LuaUIManager;
    static luab::LuaFunction luaUIFunction;
    static int s_LiveForms;
};

}  // namespace GameMain::Runtime
