#include "scripting/UGuiForm.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/framework/Log.h"
#include "scripting/UGuiGroupHelper.h"
#include "scripting/UIExtension.h"
#include "shell/GameEntry.h"
#include "ui/AdaptRecover.h"
#include "ui/TweenProxy.h"

namespace GameMain::Runtime {

namespace {

// The extra vertex channel of the first additional texture coordinate.
constexpr int kTexCoord1Channel = 1;

std::shared_ptr<eng::Font>& MainFontSlot() {
    static std::shared_ptr<eng::Font> font;
    static const bool resets = eng::StaticsRegistry::Add([] { font.reset(); });
    (void)resets;
    return font;
}

void CloseNow(UGuiForm* form) { UIExtension::CloseUIForm(GameEntry::UI(), form); }

}  // namespace

int UGuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0; }

void UGuiForm::SetIsShow(bool show) {
    isShow = show;
    if (eng::CanvasGroup* group = m_CanvasGroup.Get()) group->SetInteractable(show);
}

void UGuiForm::SetMainFont(std::shared_ptr<eng::Font> mainFont) {
    if (!mainFont) {
        fw::Log::Error("Main font is invalid.");
        return;
    }
    MainFontSlot() = mainFont;
    if (!eng::Engine::Current()) return;
    // A label that uses the font once, so that it is ready before the first form needs it.
    eng::GameObject* probe = eng::GameObject::Create("MainFont");
    probe->AddComponent<eng::Text>()->SetFont(std::move(mainFont));
    eng::GameObject::Destroy(probe);
}

const std::shared_ptr<eng::Font>& UGuiForm::MainFont() { return MainFontSlot(); }

void UGuiForm::Close(const std::any& userData) { Close(userData, true); }

void UGuiForm::Close(const std::any&, bool ignoreFade) {
    StopAllTasks();
    // An inactive form runs no task: it closes at once rather than never.
    if (!ignoreFade && GetGameObject()->ActiveInHierarchy()) {
        m_FadingOut = true;
        if (StartTask(FadeOutClose()) != 0) return;
    }
    CloseNow(this);
}

eng::Task UGuiForm::FadeOutClose() {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0, FadeTime);
    CloseNow(this);
}

void UGuiForm::OnInit(const std::any& userData) {
    fw::UIFormLogic::OnInit(userData);
    eng::GameObject* go = GetGameObject();
    eng::Canvas* canvas = go->GetOrAddComponent<eng::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() | kTexCoord1Channel);
    m_CachedCanvas = eng::Ref<eng::Canvas>(canvas);
    m_OriginalDepth = canvas->SortingOrder();
    m_CanvasGroup = eng::Ref<eng::CanvasGroup>(go->GetOrAddComponent<eng::CanvasGroup>());
    if (auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    go->GetOrAddComponent<eng::UiRaycaster>();
    m_TweenProxy = eng::Ref<TweenProxy>(go->FindInChildren<TweenProxy>());
    m_AdaptRecover = eng::Ref<AdaptRecover>(GetComponent<AdaptRecover>());
}

void UGuiForm::OnOpen(const std::any& userData) {
    fw::UIFormLogic::OnOpen(userData);
    SetIsShow(true);
    if (TweenProxy* tween = m_TweenProxy.Get()) tween->OnStart();
    if (AdaptRecover* adapt = m_AdaptRecover.Get()) adapt->Recover();
}

void UGuiForm::OnClose(bool isShutdown, const std::any& userData) {
    if (std::exchange(m_FadingOut, false))
        if (eng::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(1);
    if (TweenProxy* tween = m_TweenProxy.Get()) tween->OnClose();
    SetIsShow(false);
    fw::UIFormLogic::OnClose(isShutdown, userData);
}

void UGuiForm::OnResume() {
    fw::UIFormLogic::OnResume();
    if (TweenProxy* tween = m_TweenProxy.Get()) tween->OnStart();
    if (AdaptRecover* adapt = m_AdaptRecover.Get()) adapt->Recover();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    int old = Depth();
    fw::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    int sorting = UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup + m_OriginalDepth;
    // Inactive nested canvases too, so that they sort right once shown.
    for (eng::Canvas* canvas : GetGameObject()->FindAllInChildren<eng::Canvas>(true))
        canvas->SetSortingOrder(sorting + canvas->SortingOrder() - old);
}

}  // namespace GameMain::Runtime
