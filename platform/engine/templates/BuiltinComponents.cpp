/*
 * Fills the component registry with the engine's own types. RectTransform is described here field
 * by field, while the other classes each bring their own RegisterType. The registry runs this on
 * its first use, after setting a flag, so the nested registrations go straight through instead of
 * starting the list again. Transform is absent because the registry adds it when it is
 * constructed.
 */
#include "platform/engine/templates/BuiltinComponents.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SphereCollider.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace eng {

namespace {
// The Transform accessors are invoked on a RectTransform, which works because it derives from
// Transform. Fields are stored in call order, so reordering these lines changes which value wins:
// localRotation follows localEulerAngles and overrides it when a template gives both.
void RegisterRectTransform() {
    // The local position first: the anchored position read after it keeps its depth.
    ComponentTypes::Register<RectTransform>("RectTransform")
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}
}  // namespace

// Names must stay distinct, since a later registration replaces the entry of the same name. A
// registration of "RectTransform" from elsewhere, even as the very first call, first triggers this
// whole list and is stored afterwards, so it replaces the built-in entry.
void BuiltinComponents::Register() {
    RegisterRectTransform();
    Canvas::RegisterType();
    CanvasGroup::RegisterType();
    UiRaycaster::RegisterType();
    Image::RegisterType();
    RawImage::RegisterType();
    Text::RegisterType();
    Button::RegisterType();
    Toggle::RegisterType();
    ToggleGroup::RegisterType();
    Slider::RegisterType();
    InputField::RegisterType();
    Dropdown::RegisterType();
    Camera::RegisterType();
    EventTrigger::RegisterType();
    ScrollView::RegisterType();
    SpriteRenderer::RegisterType();
    MeshRenderer::RegisterType();
    BoxCollider::RegisterType();
    SphereCollider::RegisterType();
    LegacyAnimation::RegisterType();
}

}  // namespace eng
