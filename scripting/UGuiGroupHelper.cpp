#include "scripting/UGuiGroupHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRaycaster.h"

namespace GameMain::Runtime {

void UGuiGroupHelper::Awake() {
    m_CachedCanvas = eng::Ref<eng::Canvas>(GetGameObject()->GetOrAddComponent<eng::Canvas>());
    GetGameObject()->GetOrAddComponent<eng::UiRaycaster>();
}

void UGuiGroupHelper::Start() {
    if (eng::Canvas* canvas = m_CachedCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(DepthFactor * m_Depth);
    }
    rect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(GetTransform()));
    if (eng::RectTransform* r = rect.Get()) {
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({1, 1});
        r->SetAnchoredPosition({0, 0});
        r->SetSizeDelta({0, 0});
    }
}

void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (eng::Canvas* canvas = m_CachedCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(DepthFactor * depth);
    }
}

void UGuiGroupHelper::RegisterType() { eng::ComponentTypes::Register<UGuiGroupHelper>("UGuiGroupHelper"); }

}  // namespace GameMain::Runtime
