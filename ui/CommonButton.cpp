/*
 * Turns pointer events into alpha changes on a canvas group and into two events for listeners.
 * Enter and exit go through FadeTo, which runs a timed task; press, release and disabling go
 * through SetAlpha, which acts at once. Both end at the group that Awake finds or adds.
 */
#include "ui/CommonButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "scripting/UIExtension.h"

namespace GameMain::Runtime {

void CommonButton::Awake() { m_CanvasGroup = eng::Ref<eng::CanvasGroup>(GetGameObject()->GetOrAddComponent<eng::CanvasGroup>()); }

void CommonButton::OnDisable() { SetAlpha(1); }

// Names the same four kinds that HandleUi switches on; the two have to be kept in step.
uint32_t CommonButton::HandledKinds() const {
    using eng::UiEventKind;
    return eng::UiKindBit(UiEventKind::PointerEnter) | eng::UiKindBit(UiEventKind::PointerExit) |
           eng::UiKindBit(UiEventKind::PointerDown) | eng::UiKindBit(UiEventKind::PointerUp);
}

void CommonButton::HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) {
    auto* pointer = dynamic_cast<eng::PointerEventData*>(&data);
    if (!pointer || pointer->button != 0) return;
    switch (kind) {
        case eng::UiEventKind::PointerEnter:
            FadeTo(OnHoverAlpha);
            m_OnHover.Invoke();
            break;
        case eng::UiEventKind::PointerExit: FadeTo(1); break;
        case eng::UiEventKind::PointerDown:
            // The alpha changes before the listeners run. The click event is raised on the press,
            // not on the release.
            SetAlpha(OnClickAlpha);
            m_OnClick.Invoke();
            break;
        case eng::UiEventKind::PointerUp: SetAlpha(OnHoverAlpha); break;
        default: break;
    }
}

void CommonButton::FadeTo(float alpha) {
    // Ends the fade before it, so two fades do not pull the alpha in different directions. It
    // stops all tasks of this component, so another task started here would end too.
    StopAllTasks();
    StartTask(UIExtension::FadeToAlpha(m_CanvasGroup, alpha, FadeTime));
}

void CommonButton::SetAlpha(float alpha) {
    if (eng::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(alpha);
}

void CommonButton::RegisterType() {
    eng::ComponentTypes::Register<CommonButton>("CommonButton")
        .Field("m_OnHover", &CommonButton::m_OnHover)
        .Field("m_OnClick", &CommonButton::m_OnClick);
}

}  // namespace GameMain::Runtime
