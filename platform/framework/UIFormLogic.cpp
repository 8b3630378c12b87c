/*
 * Keeps a form's object active or inactive in step with its life, remembering the last state so
 * that repeated requests do nothing.
 */
#include "platform/framework/UIFormLogic.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIForm.h"

namespace fw {

UIForm* UIFormLogic::GetUIForm() const { return GetComponent<UIForm>(); }

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warning("UI form '{0}' is not open; its visibility stays.", Name());
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

// Takes the state from the object, so the first SetVisible compares with what is really there.
void UIFormLogic::OnInit(const std::any&) { m_Visible = GetGameObject()->ActiveSelf(); }

void UIFormLogic::OnOpen(const std::any&) {
    m_Available = true;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool, const std::any&) {
    // Hidden while still available, since SetVisible refuses a form that is not.
    SetVisible(false);
    m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }

void UIFormLogic::OnResume() { SetVisible(true); }

void UIFormLogic::InternalSetVisible(bool visible) { GetGameObject()->SetActive(visible); }

}  // namespace fw
