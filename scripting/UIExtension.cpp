#include "scripting/UIExtension.h"

#include "platform/base/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UIModule.h"
#include "scripting/UGuiForm.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

fw::UIModule* UI(const char* what) {
    fw::UIModule* ui = GameEntry::UI();
    if (!ui) fw::Log::Error("{0}: there is no UI component.", what);
    return ui;
}

bool StillOpen(fw::UIForm* form) { return form && form->GetUIGroup() && form->GetUIGroup()->HasUIForm(form); }

// Closes the forms of a snapshot that are still open when their turn comes.
void CloseEach(const std::vector<fw::UIForm*>& forms) {
    std::vector<eng::Ref<fw::UIForm>> snapshot(forms.begin(), forms.end());
    fw::UIModule* ui = GameEntry::UI();
    for (const eng::Ref<fw::UIForm>& ref : snapshot) {
        fw::UIForm* form = ref.Get();
        if (!StillOpen(form)) {
            fw::Log::Info("A UI form closed meanwhile is skipped.");
            continue;
        }
        if (ui) ui->CloseUIForm(form);
    }
}

// The steps of FadeToAlpha and SmoothValue over any value.
template <typename Target, typename Get, typename Set>
eng::Task MoveValue(eng::Ref<Target> target, float to, double duration, Get get, Set set) {
    if (!target) co_return;
    int64_t length = eng::Time::FromSeconds(duration);
    int64_t t = 0;
    float from = get(*target);
    while (t < length) {
        t += eng::Time::GameDelta();
        set(*target, base::Mathf::Lerp(from, to, static_cast<float>(static_cast<double>(t) / static_cast<double>(length))));
        co_await eng::EndOfFrame();
        if (!target) co_return;
    }
    set(*target, to);
}

}  // namespace

bool UIExtension::IsShown(const fw::UIForm* form) {
    auto* logic = form ? dynamic_cast<const UGuiForm*>(form->Logic()) : nullptr;
    return logic && logic->IsShow();
}

void UIExtension::CloseUIForm(fw::UIModule* uiComponent, UGuiForm* uiForm) {
    if (!uiComponent || !uiForm) {
        fw::Log::Error("CloseUIForm needs a UI component and a form.");
        return;
    }
    uiComponent->CloseUIForm(uiForm->GetUIForm());
}

void UIExtension::CloseUIForm(int serialId) {
    if (fw::UIModule* ui = UI("CloseUIForm")) ui->CloseUIForm(serialId);
}

void UIExtension::CloseUIForm(UGuiForm* uiForm) { CloseUIForm(UI("CloseUIForm"), uiForm); }

void UIExtension::RefocusUIForm(UGuiForm* uiForm) {
    fw::UIModule* ui = UI("RefocusUIForm");
    if (!ui) return;
    if (!uiForm) {
        fw::Log::Error("RefocusUIForm needs a form.");
        return;
    }
    ui->RefocusUIForm(uiForm->GetUIForm());
}

std::vector<fw::UIForm*> UIExtension::GetAllLoadedUIForms() {
    fw::UIModule* ui = GameEntry::UI();
    return ui ? ui->GetAllLoadedUIForms() : std::vector<fw::UIForm*>{};
}

std::vector<fw::UIForm*> UIExtension::GetAllOpenUIForms() {
    std::vector<fw::UIForm*> open;
    for (fw::UIForm* form : GetAllLoadedUIForms())
        if (IsShown(form)) open.push_back(form);
    return open;
}

void UIExtension::CloseAllOpenUIForm() { CloseEach(GetAllOpenUIForms()); }

void UIExtension::CloseAllOpenUIFormExcept(UGuiForm* uiForm) {
    if (!uiForm) {
        fw::Log::Warning("CloseAllOpenUIFormExcept needs the form to keep; nothing is closed.");
        return;
    }
    std::vector<fw::UIForm*> others;
    for (fw::UIForm* form : GetAllOpenUIForms())
        if (form->Logic()->Name() != uiForm->Name()) others.push_back(form);
    CloseEach(others);
}

std::optional<std::vector<fw::UIForm*>> UIExtension::GetGroupAllOpenUIForms(std::string_view groupName) {
    fw::UIModule* ui = GameEntry::UI();
    fw::UIGroup* group = ui ? ui->GetUIGroup(groupName) : nullptr;
    if (!group) return std::nullopt;
    std::vector<fw::UIForm*> open;
    for (fw::UIForm* form : group->GetAllUIForms())
        if (IsShown(form)) open.push_back(form);
    return open;
}

void UIExtension::CloseGroupAllOpenUIForm(std::string_view groupName) {
    if (auto forms = GetGroupAllOpenUIForms(groupName)) CloseEach(*forms);
}

bool UIExtension::IsGroupHaveOpenUIForm(std::string_view groupName) {
    fw::UIModule* ui = GameEntry::UI();
    fw::UIGroup* group = ui ? ui->GetUIGroup(groupName) : nullptr;
    return group && group->CurrentUIForm();
}

eng::Camera* UIExtension::GetUICamera() {
    fw::UIModule* ui = GameEntry::UI();
    return ui ? ui->UICamera() : nullptr;
}

eng::Task UIExtension::FadeToAlpha(eng::Ref<eng::CanvasGroup> canvasGroup, float alpha, double duration) {
    return MoveValue(
        std::move(canvasGroup), alpha, duration, [](eng::CanvasGroup& g) { return g.Alpha(); },
        [](eng::CanvasGroup& g, float v) { g.SetAlpha(v); });
}

eng::Task UIExtension::SmoothValue(eng::Ref<eng::Slider> slider, float value, double duration) {
    return MoveValue(
        std::move(slider), value, duration, [](eng::Slider& s) { return s.Value(); },
        [](eng::Slider& s, float v) { s.SetValue(v); });
}

}  // namespace GameMain::Runtime
