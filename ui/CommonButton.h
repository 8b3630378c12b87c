#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {
class CanvasGroup;
}

namespace GameMain::Runtime {

// Hover and press feedback by transparency, for the primary pointer button only: entering
// fades to OnHoverAlpha and raises m_OnHover, leaving fades back to 1, a press sets
// OnClickAlpha at once and raises m_OnClick, a release sets OnHoverAlpha. Disabling it puts
// the alpha back to 1. A press does not stop a running fade.
class CommonButton final : public eng::ScriptComponent, public eng::IUiHandler {
public:
    static constexpr double FadeTime = 0.3;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    eng::ControlEvent<> m_OnHover{this};
    eng::ControlEvent<> m_OnClick{this};

    eng::CanvasGroup* Group() const { return m_CanvasGroup.Get(); }
    uint32_t HandledKinds() const override;
    void HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) override;
    static void RegisterType();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void FadeTo(float alpha);
    void SetAlpha(float alpha);

    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
};

}  // namespace GameMain::Runtime
