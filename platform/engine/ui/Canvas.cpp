/*
 * Finds a canvas's place among the canvases above it and fits a root canvas to the screen. The
 * lookups all rest on ParentCanvas, which walks the live hierarchy each time and stores nothing,
 * so a canvas that is enabled, disabled or moved counts at once. Awake makes sure there is a
 * RectTransform, which FitScreen needs on enable.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

// Starts at the parent, so another canvas on the same object is not considered. Disabled canvases
// are passed over and the search goes on above them.
Canvas* Canvas::ParentCanvas() const {
    // Through the components in place rather than a list of them: this runs on every enable.
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        GameObject* go = t->GetGameObject();
        for (size_t i = 0; i < go->ComponentCount(); ++i)
            if (auto* c = ComponentCast<Canvas>(go->ComponentAt(i)); c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* parent = c->ParentCanvas()) c = parent;
    return const_cast<Canvas*>(c);
}

// Goes up until a canvas overrides sorting or has no parent. With a root at 2, a nested canvas set
// to 7 gives 2 without the override and 7 with it.
int Canvas::RenderOrder() const {
    Canvas* parent = ParentCanvas();
    return !parent || m_OverrideSorting ? m_SortingOrder : parent->RenderOrder();
}

void Canvas::FitScreen() {
    auto* rect = ComponentCast<RectTransform>(GetTransform());
    // A nested canvas keeps its own size and position.
    if (!rect || !IsRootCanvas()) return;
    float w = static_cast<float>(Device::ScreenWidth());
    float h = static_cast<float>(Device::ScreenHeight());
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeAlongAxis(RectTransform::Axis::Horizontal, w);
    rect->SetSizeAlongAxis(RectTransform::Axis::Vertical, h);
    rect->SetRotation(base::Quaternion::Identity());
    rect->SetLocalScale(base::Vector3::One());
    // With the pivot in the middle, half the screen size puts the lower left corner at the origin:
    // 1920 x 1080 gives (960, 540).
    rect->SetPosition({w / 2, h / 2, 0});
}

void Canvas::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() { FitScreen(); }

void Canvas::RegisterType() {
    ComponentTypes::Register<Canvas>("Canvas")
        .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
        .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
        .Property("additionalShaderChannels", &Canvas::AdditionalShaderChannels, &Canvas::SetAdditionalShaderChannels);
}

}  // namespace eng
