#include "scripting/bind/EngineBindings.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/Renderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/lua/Registrar.h"
#include "platform/lua/Shared.h"

namespace GameMain::Runtime {

using luab::Registrar;

void BindEngineObjects(Registrar& r) {
    r.BeginClass<eng::Object>("Object")
        .Property("name", [](eng::Object& o) { return o.Name(); }, [](eng::Object& o, std::string name) { o.SetName(std::move(name)); })
        .Method("GetInstanceID", &eng::Object::InstanceId)
        .StaticFunction("Destroy", [](eng::Object* o) {
            if (o) eng::GameObject::Destroy(o);
        })
        .EndClass();
    r.BeginClass<eng::GameObject, eng::Object>("GameObject")
        .Property("transform", &eng::GameObject::GetTransform)
        .Property("activeSelf", &eng::GameObject::ActiveSelf)
        .Property("activeInHierarchy", &eng::GameObject::ActiveInHierarchy)
        .Property("layer", &eng::GameObject::Layer, &eng::GameObject::SetLayer)
        .Method("SetActive", &eng::GameObject::SetActive)
        .StaticFunction("Find", [](std::string_view nameOrPath) { return eng::GameObject::Find(nameOrPath); })
        .EndClass();
    r.BeginClass<eng::Component, eng::Object>("Component")
        .Property("gameObject", &eng::Component::GetGameObject)
        .Property("transform", &eng::Component::GetTransform)
        .EndClass();
    r.BeginClass<eng::Transform, eng::Component>("Transform")
        .Property("position", &eng::Transform::Position, &eng::Transform::SetPosition)
        .Property("localPosition", &eng::Transform::LocalPosition, &eng::Transform::SetLocalPosition)
        .Property("rotation", &eng::Transform::Rotation, &eng::Transform::SetRotation)
        .Property("localRotation", &eng::Transform::LocalRotation, &eng::Transform::SetLocalRotation)
        .Property("eulerAngles", &eng::Transform::EulerAngles, &eng::Transform::SetEulerAngles)
        .Property("localEulerAngles", &eng::Transform::LocalEulerAngles, &eng::Transform::SetLocalEulerAngles)
        .Property("localScale", &eng::Transform::LocalScale, &eng::Transform::SetLocalScale)
        .Property("lossyScale", &eng::Transform::LossyScale)
        .Property("parent", &eng::Transform::Parent)
        .Property("childCount", &eng::Transform::ChildCount)
        .Method("SetParent", [](eng::Transform& t, eng::Transform* parent) { return t.SetParent(parent); },
                [](eng::Transform& t, eng::Transform* parent, bool keepWorld) { return t.SetParent(parent, keepWorld); })
        .Method("GetChild", &eng::Transform::GetChild)
        .Method("Find", &eng::Transform::Find)
        .Method("GetSiblingIndex", &eng::Transform::SiblingIndex)
        .Method("SetSiblingIndex", &eng::Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &eng::Transform::MoveToFirstSibling)
        .Method("SetAsLastSibling", &eng::Transform::MoveToLastSibling)
        .Method("TransformPoint", &eng::Transform::TransformPoint)
        .Method("InverseTransformPoint", &eng::Transform::InverseTransformPoint)
        .EndClass();
    r.BeginClass<eng::RectTransform, eng::Transform>("RectTransform")
        .Property("anchorMin", &eng::RectTransform::AnchorMin, &eng::RectTransform::SetAnchorMin)
        .Property("anchorMax", &eng::RectTransform::AnchorMax, &eng::RectTransform::SetAnchorMax)
        .Property("pivot", &eng::RectTransform::Pivot, &eng::RectTransform::SetPivot)
        .Property("sizeDelta", &eng::RectTransform::SizeDelta, &eng::RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &eng::RectTransform::AnchoredPosition, &eng::RectTransform::SetAnchoredPosition)
        .Property("rect", &eng::RectTransform::Rect)
        .EndClass();
    r.BeginClass<eng::ScriptComponent, eng::Component>("ScriptComponent")
        .Property("enabled", &eng::ScriptComponent::Enabled, &eng::ScriptComponent::SetEnabled)
        .Property("isActiveAndEnabled", &eng::ScriptComponent::IsActiveAndEnabled)
        .EndClass();
}

// Scene objects that would draw: scripts swap sprites and sorting orders of map tiles.
void BindEngineWorld(Registrar& r) {
    r.BeginClass<eng::Sprite>("Sprite")
        .Property("name", [](eng::Sprite& s) { return s.Name(); })
        .EndClass();
    r.BeginClass<eng::Renderer, eng::ScriptComponent>("Renderer")
        .Property("sortingOrder", &eng::Renderer::SortingOrder, &eng::Renderer::SetSortingOrder)
        .EndClass();
    r.BeginClass<eng::SpriteRenderer, eng::Renderer>("SpriteRenderer")
        .Property(
            "sprite", [](eng::SpriteRenderer& sr) { return luab::Shared<eng::Sprite>{sr.GetSprite()}; },
            [](eng::SpriteRenderer& sr, std::shared_ptr<eng::Sprite> sprite) { sr.SetSprite(std::move(sprite)); })
        .EndClass();
}

// The UI state the start-up screens and forms show; drawing is not ours.
void BindEngineUi(Registrar& r) {
    r.BeginClass<eng::CanvasGroup, eng::ScriptComponent>("CanvasGroup")
        .Property("alpha", &eng::CanvasGroup::Alpha, &eng::CanvasGroup::SetAlpha)
        .Property("interactable", &eng::CanvasGroup::Interactable, &eng::CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &eng::CanvasGroup::BlocksRaycasts, &eng::CanvasGroup::SetBlocksRaycasts)
        .EndClass();
    r.BeginClass<eng::Graphic, eng::ScriptComponent>("Graphic")
        .Property("color", &eng::Graphic::Color, &eng::Graphic::SetColor)
        .Property("raycastTarget", &eng::Graphic::RaycastTarget, &eng::Graphic::SetRaycastTarget)
        .EndClass();
    r.BeginClass<eng::Image, eng::Graphic>("Image")
        .Property("fillAmount", &eng::Image::FillAmount, &eng::Image::SetFillAmount)
        .Property("preserveAspect", &eng::Image::PreserveAspect, &eng::Image::SetPreserveAspect)
        .Method("SetNativeSize", &eng::Image::SetNativeSize)
        .EndClass();
    r.BeginClass<eng::Text, eng::Graphic>("Text")
        .Property("text", [](eng::Text& t) { return t.GetText(); }, [](eng::Text& t, std::string text) { t.SetText(std::move(text)); })
        .Property("fontSize", &eng::Text::FontSize, &eng::Text::SetFontSize)
        .Property("lineSpacing", &eng::Text::LineSpacing, &eng::Text::SetLineSpacing)
        .Property("preferredWidth", &eng::Text::PreferredWidth)
        .Property("preferredHeight", &eng::Text::PreferredHeight)
        .EndClass();
    r.BeginClass<eng::Control, eng::ScriptComponent>("Selectable")
        .Property("interactable", &eng::Control::Interactable, &eng::Control::SetInteractable)
        .Method("IsInteractable", &eng::Control::IsInteractable)
        .EndClass();
    r.BeginClass<eng::Button, eng::Control>("Button").EndClass();
    r.BeginClass<eng::Slider, eng::Control>("Slider")
        .Property("value", &eng::Slider::Value, &eng::Slider::SetValue)
        .Property("minValue", &eng::Slider::MinValue, &eng::Slider::SetMinValue)
        .Property("maxValue", &eng::Slider::MaxValue, &eng::Slider::SetMaxValue)
        .Property("wholeNumbers", &eng::Slider::WholeNumbers, &eng::Slider::SetWholeNumbers)
        .Property("normalizedValue", &eng::Slider::NormalizedValue)
        .Method("SetValueWithoutNotify", &eng::Slider::SetValueWithoutNotify)
        .EndClass();
}

}  // namespace GameMain::Runtime
