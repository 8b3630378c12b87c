/*
 * Describes the engine's objects, scene components, UI controls, video player and event records to
 * the Lua registrar, one builder chain per native type. The Bind functions only register; the
 * lambdas and member pointers they pass run later, when a script uses the property or method.
 * Inside each function a base class is registered ahead of the classes that name it as their base,
 * and several functions build on ScriptComponent from BindEngineObjects. BindEngineLazy differs:
 * it files callbacks under a module name and a native type, and those callbacks do the
 * registering. A property given a getter alone cannot be assigned by scripts.
 */
#include "scripting/bind/EngineBindings.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/SizeFitter.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/events/AxisEventData.h"
#include "platform/engine/ui/events/BaseEventData.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/BlendWeights.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/engine/assets/RenderTexture.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/CapsuleCollider.h"
#include "platform/engine/world/CharacterController.h"
#include "platform/engine/world/MeshCollider.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/Rigidbody.h"
#include "platform/engine/world/Renderer.h"
#include "platform/engine/world/SphereCollider.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/lua/ClassToken.h"
#include "platform/lua/Delegate.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "platform/lua/Registrar.h"
#include "platform/lua/Shared.h"

namespace GameMain::Runtime {

using luab::Registrar;

namespace {
// What GetComponent looks for, named by a template type name ("Button"; derived classes
// match too) or by a class table. An unknown name is logged and matches nothing.
eng::GameObject::ComponentMatch ByName(std::string_view name) {
    // The lookup happens once, when the matcher is made, and not for each component that is then
    // tested.
    const eng::ComponentType* type = eng::ComponentTypes::Find(name);
    if (!type) {
        // The warning carries the name as the script spelled it, which is the only trace of a
        // misspelling: the script itself just sees a search without a result.
        eng::EngineLog::Warning(base::Format("GetComponent: no component type is named '{0}'", name));
        // A predicate that rejects everything keeps the result callable, so FindComponent runs as
        // usual and its callers need no separate test for an unknown name.
        return [](const eng::Component*) { return false; };
    }
    // The component type brings its own test, so a name and a class table end up as the same kind
    // of predicate and share one search path.
    return type->matches;
}
eng::GameObject::ComponentMatch ByClass(luab::ClassToken cls) {
    // The token is captured by value because the matcher outlives this call. The matcher receives
    // a const component while the token's test is handed a mutable one, hence the cast.
    return [cls](const eng::Component* c) { return cls.IsInstance(const_cast<eng::Component*>(c)); };
}

// A control's event as scripts hold it: the value they hand to the control-event registry.
template <typename C, typename E>
auto EventOf(E C::*member) {
    // The result is an address inside the control and not a copy, so whoever receives it works on
    // the control's own event. Converting to the base pointer lets one registered class,
    // ControlEvent, stand for events of every argument list. The member pointer is captured by
    // value and stays valid after EventOf returns.
    return [member](C& control) -> eng::ControlEventBase* { return &(control.*member); };
}
}  // namespace

// Registers the roots of the class tree. Renderer, Canvas, VideoPlayer and the lazily registered
// colliders all name ScriptComponent from here as their base, so a change to these chains shows in
// every class below them.
void BindEngineObjects(Registrar& r) {
    // The name setter takes its string by value and moves it on, so the converted text is not
    // copied a second time.
    r.BeginClass<eng::Object>("Object")
        .Property("name", [](eng::Object& o) { return o.Name(); }, [](eng::Object& o, std::string name) { o.SetName(std::move(name)); })
        .Method("GetInstanceID", &eng::Object::InstanceId)
        .StaticFunction("Destroy", [](eng::Object* o) {
            // A null pointer turns the call into a no-op, so GameObject::Destroy never receives
            // one from this binding.
            if (o) eng::GameObject::Destroy(o);
        })
        .EndClass();
    // activeSelf and activeInHierarchy have getters only; a script changes the state through
    // SetActive. GetComponent accepts a type name or a class table, whereas GetComponentInChildren
    // accepts a class table alone, so ByName serves only the first.
    r.BeginClass<eng::GameObject, eng::Object>("GameObject")
        .Property("transform", &eng::GameObject::GetTransform)
        .Property("activeSelf", &eng::GameObject::ActiveSelf)
        .Property("activeInHierarchy", &eng::GameObject::ActiveInHierarchy)
        .Property("layer", &eng::GameObject::Layer, &eng::GameObject::SetLayer)
        .Method("SetActive", &eng::GameObject::SetActive)
        .Method("GetComponent",
                [](eng::GameObject& go, std::string_view name) { return go.FindComponent(ByName(name)); },
                [](eng::GameObject& go, luab::ClassToken cls) { return go.FindComponent(ByClass(cls)); })
        .Method("GetComponentInChildren",
                [](eng::GameObject& go, luab::ClassToken cls) { return go.FindComponentInChildren(ByClass(cls)); },
                [](eng::GameObject& go, luab::ClassToken cls, bool includeInactive) {
                    // The flag is passed on as given; the one-argument form above leaves the
                    // choice about inactive children to FindComponentInChildren itself.
                    return go.FindComponentInChildren(ByClass(cls), includeInactive);
                })
        .StaticFunction("Find", [](std::string_view nameOrPath) { return eng::GameObject::Find(nameOrPath); })
        .EndClass();
    // Both properties lack a setter: a script can walk from a component to its object and
    // transform but cannot move the component to another object. Transform and ScriptComponent
    // inherit the pair, which is why neither repeats it.
    r.BeginClass<eng::Component, eng::Object>("Component")
        .Property("gameObject", &eng::Component::GetGameObject)
        .Property("transform", &eng::Component::GetTransform)
        .EndClass();
    // parent can be read but not assigned; reparenting goes through SetParent, where the caller
    // may also state keepWorld. Its two lambdas are needed because a member pointer carries no
    // default arguments: the short form lets the native call choose, the long one passes the flag
    // on. lossyScale and childCount are getters only as well, so scale is changed through
    // localScale.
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
    // rect has no setter; scripts change the anchors, pivot, size delta or anchored position and
    // read rect afterwards. Position, parent and sibling order come from Transform, so one script
    // variable serves for both kinds of access.
    r.BeginClass<eng::RectTransform, eng::Transform>("RectTransform")
        .Property("anchorMin", &eng::RectTransform::AnchorMin, &eng::RectTransform::SetAnchorMin)
        .Property("anchorMax", &eng::RectTransform::AnchorMax, &eng::RectTransform::SetAnchorMax)
        .Property("pivot", &eng::RectTransform::Pivot, &eng::RectTransform::SetPivot)
        .Property("sizeDelta", &eng::RectTransform::SizeDelta, &eng::RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &eng::RectTransform::AnchoredPosition, &eng::RectTransform::SetAnchoredPosition)
        .Property("rect", &eng::RectTransform::Rect)
        .EndClass();
    // enabled is the component's switch, which scripts may write, while isActiveAndEnabled is a
    // query only. Classes registered with this base need not declare either again.
    r.BeginClass<eng::ScriptComponent, eng::Component>("ScriptComponent")
        .Property("enabled", &eng::ScriptComponent::Enabled, &eng::ScriptComponent::SetEnabled)
        .Property("isActiveAndEnabled", &eng::ScriptComponent::IsActiveAndEnabled)
        .EndClass();
}

// Scene objects that would draw: scripts swap sprites and sorting orders of map tiles.
void BindEngineWorld(Registrar& r) {
    // Loaded assets: scripts pass them on, read their sizes and bytes, and tint materials.
    r.BeginClass<eng::Asset>("Asset").Property("name", [](eng::Asset& a) { return a.Name(); }).EndClass();
    // Both properties are read-only. rect and textureSize come from different objects, the sprite
    // and its texture, so a script should not use one in place of the other.
    r.BeginClass<eng::Sprite, eng::Asset>("Sprite")
        .Property("rect", &eng::Sprite::Rect)
        .Property("textureSize",
                  [](eng::Sprite& s) {
                      // A const reference works whether GetTexture returns a reference or a
                      // temporary, since it extends the life of a temporary to the end of the
                      // lambda.
                      const auto& t = s.GetTexture();
                      // Vector2 is built from floats, so the dimensions are converted explicitly;
                      // a texture 1024 wide and 512 high reads as (1024, 512).
                      return base::Vector2(static_cast<float>(t->Width()), static_cast<float>(t->Height()));
                  })
        .EndClass();
    // The content is handed out through a getter alone, so a script can read the bytes of the
    // asset but has no way to replace them.
    r.BeginClass<eng::TextAsset, eng::Asset>("TextAsset")
        .Property("bytes", [](eng::TextAsset& t) { return t.Bytes(); })
        .EndClass();
    // SetFloat writes to the bound material itself and not to a copy, so everything else that
    // holds the same material object sees the new value. HasProperty lets a script ask about a
    // name before it reads or writes it.
    r.BeginClass<eng::Material, eng::Asset>("Material")
        .Method("HasProperty", [](eng::Material& m, std::string_view name) { return m.HasProperty(name); })
        .Method("GetFloat", [](eng::Material& m, std::string_view name) { return m.GetFloat(name); })
        .Method("SetFloat", [](eng::Material& m, std::string_view name, float value) { m.SetFloat(name, value); })
        .EndClass();
    // Forms: the main font reaches the form base through scripts too.
    r.BeginClass<eng::Font, eng::Asset>("Font").EndClass();
    // The sorting order is registered on the base so that SpriteRenderer, and MeshRenderer once it
    // is loaded on demand, share this one definition.
    r.BeginClass<eng::Renderer, eng::ScriptComponent>("Renderer")
        .Property("sortingOrder", &eng::Renderer::SortingOrder, &eng::Renderer::SetSortingOrder)
        .EndClass();
    // A sprite is a shared asset, so it crosses as a shared pointer: the getter wraps it in
    // luab::Shared for the script, and the setter takes its own reference and moves it into the
    // renderer. Binding a bare pointer here would leave the script's value without a share in the
    // ownership.
    r.BeginClass<eng::SpriteRenderer, eng::Renderer>("SpriteRenderer")
        .Property(
            "sprite", [](eng::SpriteRenderer& sr) { return luab::Shared<eng::Sprite>{sr.GetSprite()}; },
            [](eng::SpriteRenderer& sr, std::shared_ptr<eng::Sprite> sprite) { sr.SetSprite(std::move(sprite)); })
        .EndClass();
    // main belongs to the class and not to an instance, so it is read as Camera.main; it has no
    // setter, and scripts cannot choose another main camera through it.
    r.BeginClass<eng::Camera, eng::ScriptComponent>("Camera")
        .StaticProperty("main", &eng::Camera::Main)
        .Method("WorldToScreenPoint", &eng::Camera::WorldToScreenPoint)
        .EndClass();
}

// The UI state the start-up screens and forms show; drawing is not ours.
void BindEngineUi(Registrar& r) {
    // sortingOrder and overrideSorting are separate native settings, and writing one here does not
    // write the other; a script that needs both must set both.
    r.BeginClass<eng::Canvas, eng::ScriptComponent>("Canvas")
        .Property("sortingOrder", &eng::Canvas::SortingOrder, &eng::Canvas::SetSortingOrder)
        .Property("overrideSorting", &eng::Canvas::OverrideSorting, &eng::Canvas::SetOverrideSorting)
        .EndClass();
    // These are the group's own values; this binding does not touch the controls beneath it one by
    // one.
    r.BeginClass<eng::CanvasGroup, eng::ScriptComponent>("CanvasGroup")
        .Property("alpha", &eng::CanvasGroup::Alpha, &eng::CanvasGroup::SetAlpha)
        .Property("interactable", &eng::CanvasGroup::Interactable, &eng::CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &eng::CanvasGroup::BlocksRaycasts, &eng::CanvasGroup::SetBlocksRaycasts)
        .EndClass();
    // Image and Text name this class as their base, so tinting and the raycast switch work alike
    // on both and are declared only here.
    r.BeginClass<eng::Graphic, eng::ScriptComponent>("Graphic")
        .Property("color", &eng::Graphic::Color, &eng::Graphic::SetColor)
        .Property("raycastTarget", &eng::Graphic::RaycastTarget, &eng::Graphic::SetRaycastTarget)
        .EndClass();
    // The sprite follows the same shared-pointer pattern as in SpriteRenderer. Assigning it calls
    // SetSprite alone; a script that wants the image resized to fit calls SetNativeSize as a step
    // of its own.
    r.BeginClass<eng::Image, eng::Graphic>("Image")
        .Property(
            "sprite", [](eng::Image& i) { return luab::Shared<eng::Sprite>{i.GetSprite()}; },
            [](eng::Image& i, std::shared_ptr<eng::Sprite> sprite) { i.SetSprite(std::move(sprite)); })
        .Property("fillAmount", &eng::Image::FillAmount, &eng::Image::SetFillAmount)
        .Property("preserveAspect", &eng::Image::PreserveAspect, &eng::Image::SetPreserveAspect)
        .Method("SetNativeSize", &eng::Image::SetNativeSize)
        .EndClass();
    // preferredWidth and preferredHeight are queries without setters. A script that sizes a box to
    // its text assigns text and fontSize first and reads them afterwards, since a value read
    // earlier belongs to the earlier text.
    r.BeginClass<eng::Text, eng::Graphic>("Text")
        .Property("text", [](eng::Text& t) { return t.GetText(); }, [](eng::Text& t, std::string text) { t.SetText(std::move(text)); })
        .Property("fontSize", &eng::Text::FontSize, &eng::Text::SetFontSize)
        .Property("lineSpacing", &eng::Text::LineSpacing, &eng::Text::SetLineSpacing)
        .Property("preferredWidth", &eng::Text::PreferredWidth)
        .Property("preferredHeight", &eng::Text::PreferredHeight)
        .EndClass();
    // Scripts know eng::Control under the name Selectable, so a class lookup in Lua uses that name
    // and not the native one. The property and the method reach two different native functions,
    // Interactable and IsInteractable, and are not interchangeable.
    r.BeginClass<eng::Control, eng::ScriptComponent>("Selectable")
        .Property("interactable", &eng::Control::Interactable, &eng::Control::SetInteractable)
        .Method("IsInteractable", &eng::Control::IsInteractable)
        .EndClass();
    // onClick has no setter: a script receives the button's event and works with it but cannot put
    // another event in its place. The other controls' events follow the same rule.
    r.BeginClass<eng::Button, eng::Control>("Button").Property("onClick", EventOf(&eng::Button::onClick)).EndClass();
    // Assigning isOn goes through SetIsOn, while SetIsOnWithoutNotify is a separate entry for
    // updating the display from code. A handler of onValueChanged that corrects its own toggle
    // should use the second, so that it does not depend on being called again.
    r.BeginClass<eng::Toggle, eng::Control>("Toggle")
        .Property("isOn", &eng::Toggle::IsOn, &eng::Toggle::SetIsOn)
        .Property("group", &eng::Toggle::Group, &eng::Toggle::SetGroup)
        .Property("onValueChanged", EventOf(&eng::Toggle::onValueChanged))
        .Method("SetIsOnWithoutNotify", &eng::Toggle::SetIsOnWithoutNotify)
        .EndClass();
    // The form of SetAllTogglesOff without an argument leaves the notify choice to the native
    // function; the other form states it. Both are lambdas because a member pointer would demand
    // the argument in every call.
    r.BeginClass<eng::ToggleGroup, eng::ScriptComponent>("ToggleGroup")
        .Property("allowSwitchOff", &eng::ToggleGroup::AllowSwitchOff, &eng::ToggleGroup::SetAllowSwitchOff)
        .Method("AnyTogglesOn", &eng::ToggleGroup::AnyTogglesOn)
        .Method("SetAllTogglesOff", [](eng::ToggleGroup& g) { g.SetAllTogglesOff(); },
                [](eng::ToggleGroup& g, bool notify) { g.SetAllTogglesOff(notify); })
        .EndClass();
    // The new text is taken by value and moved in. onValueChanged and onEndEdit are two distinct
    // events of the field, so a listener on one is not a listener on the other.
    r.BeginClass<eng::InputField, eng::Control>("InputField")
        .Property("text", [](eng::InputField& f) { return f.GetText(); },
                  [](eng::InputField& f, std::string text) { f.SetText(std::move(text)); })
        .Property("characterLimit", &eng::InputField::CharacterLimit, &eng::InputField::SetCharacterLimit)
        .Property("onValueChanged", EventOf(&eng::InputField::onValueChanged))
        .Property("onEndEdit", EventOf(&eng::InputField::onEndEdit))
        .EndClass();
    // The options getter returns by value, since a lambda's deduced return type drops a reference.
    // Changing the list a script has read therefore leaves the dropdown as it was; the script must
    // assign options again or use AddOptions and ClearOptions. value and SetValueWithoutNotify are
    // two separate native paths, as with Toggle.
    r.BeginClass<eng::Dropdown, eng::Control>("Dropdown")
        .Property("value", &eng::Dropdown::Value, &eng::Dropdown::SetValue)
        .Property("options", [](eng::Dropdown& d) { return d.Options(); }, &eng::Dropdown::SetOptions)
        .Property("captionText", &eng::Dropdown::CaptionText, &eng::Dropdown::SetCaptionText)
        .Property("onValueChanged", EventOf(&eng::Dropdown::onValueChanged))
        .Method("AddOptions", &eng::Dropdown::AddOptions)
        .Method("ClearOptions", &eng::Dropdown::ClearOptions)
        .Method("RefreshShownValue", &eng::Dropdown::RefreshShownValue)
        .Method("SetValueWithoutNotify", &eng::Dropdown::SetValueWithoutNotify)
        .EndClass();
    // This class derives from ScriptComponent and not from Selectable, so it has enabled but no
    // interactable. The scroll position can be written for both axes at once or for one axis, and
    // the single-axis properties spare a script from reading the pair first just to keep the other
    // half.
    r.BeginClass<eng::ScrollView, eng::ScriptComponent>("ScrollView")
        .Property("content", &eng::ScrollView::Content, &eng::ScrollView::SetContent)
        .Property("viewport", &eng::ScrollView::Viewport, &eng::ScrollView::SetViewport)
        .Property("horizontal", &eng::ScrollView::Horizontal, &eng::ScrollView::SetHorizontal)
        .Property("vertical", &eng::ScrollView::Vertical, &eng::ScrollView::SetVertical)
        .Property("scrollSensitivity", &eng::ScrollView::ScrollSensitivity, &eng::ScrollView::SetScrollSensitivity)
        .Property("normalizedPosition", &eng::ScrollView::NormalizedPosition, &eng::ScrollView::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &eng::ScrollView::HorizontalNormalizedPosition,
                  &eng::ScrollView::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &eng::ScrollView::VerticalNormalizedPosition,
                  &eng::ScrollView::SetVerticalNormalizedPosition)
        .Property("onValueChanged", EventOf(&eng::ScrollView::onValueChanged))
        .EndClass();
    // normalizedValue is a getter only; a script moves the slider by writing value, in the units
    // of minValue and maxValue. When a script sets up a slider, the range belongs before the
    // value, so that the value is judged against the new limits.
    r.BeginClass<eng::Slider, eng::Control>("Slider")
        .Property("value", &eng::Slider::Value, &eng::Slider::SetValue)
        .Property("minValue", &eng::Slider::MinValue, &eng::Slider::SetMinValue)
        .Property("maxValue", &eng::Slider::MaxValue, &eng::Slider::SetMaxValue)
        .Property("wholeNumbers", &eng::Slider::WholeNumbers, &eng::Slider::SetWholeNumbers)
        .Property("normalizedValue", &eng::Slider::NormalizedValue)
        .Method("SetValueWithoutNotify", &eng::Slider::SetValueWithoutNotify)
        .Property("onValueChanged", EventOf(&eng::Slider::onValueChanged))
        .EndClass();
    // The fit modes are plain settings, and the two layout methods let a script run the fitting
    // itself, one axis at a time, when it needs the new size at once.
    r.BeginClass<eng::SizeFitter, eng::ScriptComponent>("SizeFitter")
        .Property("horizontalFit", &eng::SizeFitter::HorizontalFit, &eng::SizeFitter::SetHorizontalFit)
        .Property("verticalFit", &eng::SizeFitter::VerticalFit, &eng::SizeFitter::SetVerticalFit)
        .Method("SetLayoutHorizontal", &eng::SizeFitter::SetLayoutHorizontal)
        .Method("SetLayoutVertical", &eng::SizeFitter::SetLayoutVertical)
        .EndClass();
}

namespace {
using video::VideoPlayer;
using PlayerEvent = luab::Delegate<VideoPlayer*>;
using PlayerError = luab::Delegate<VideoPlayer*, std::string>;
using PlayerFrame = luab::Delegate<VideoPlayer*, int64_t>;
using PlayerTime = luab::Delegate<VideoPlayer*, double>;

// A player's event as a script property: a delegate goes in as the handler, and the handler
// comes out as a delegate, so that scripts can add to it.
template <typename D, typename F, typename... Extra>
auto PlayerHandler(F VideoPlayer::*member) {
    // Reads the handler as a delegate. Both returns must have the type D, because the lambda's
    // return type is deduced from them.
    auto get = [member](VideoPlayer& p) {
        // This copy is what the delegate will call, so a handler assigned to the player later does
        // not change a delegate that a script has already taken.
        F handler = p.*member;
        // Without a handler the script gets an empty delegate, which it can fill and assign back;
        // wrapping the empty handler would give a delegate that looks filled and fails when
        // called.
        if (!handler) return D();
        // The result is a new wrapper around the handler and not the delegate that was once
        // stored: after a script assigns a delegate and reads the property, the call passes
        // through this lambda, then the handler, then the script's delegate.
        return D([handler](VideoPlayer* source, Extra... extra) {
            // Delegates carry the player as a pointer, the native handler wants a reference; a
            // null source is dropped here because it cannot be turned into one.
            if (source) handler(*source, extra...);
        });
    };
    // Assignment replaces the whole handler. To add a listener, a script reads the property,
    // combines the delegate with its own and assigns the result.
    auto set = [member](VideoPlayer& p, D delegate) {
        // An empty delegate must clear the member. Wrapped in a lambda it would make the handler
        // test as set, and the getter above would no longer report an empty one.
        if (delegate.Empty()) {
            p.*member = nullptr;
            return;
        }
        // The lambda owns a copy of the delegate, which keeps it alive for as long as the handler
        // stays in place. A native call with (source, 42) reaches the delegate as (&source, 42).
        p.*member = [delegate](VideoPlayer& source, Extra... extra) { delegate(&source, extra...); };
    };
    // Returned as a pair so that the caller registers both halves of one event together: first is
    // the getter, second the setter.
    return std::make_pair(get, set);
}
}  // namespace

// The handler pairs are built before the class chain because each is used twice there, once for
// its getter and once for its setter.
void BindEngineVideo(Registrar& r) {
    // The frame count is converted to double, the usual Lua number, which is exact for whole
    // numbers up to 2^53. All three properties are read-only.
    r.BeginClass<video::VideoClip>("VideoClip")
        .Property("frameCount", [](video::VideoClip& c) { return static_cast<double>(c.frameCount()); })
        .Property("frameRate", &video::VideoClip::frameRate)
        .Property("length", &video::VideoClip::Length)
        .EndClass();
    // For this event and the next two, the handler type is deduced from the member pointer and the
    // Extra list stays empty, so the delegate receives the player alone.
    auto prepared = PlayerHandler<PlayerEvent>(&VideoPlayer::prepareCompleted);
    auto started = PlayerHandler<PlayerEvent>(&VideoPlayer::started);
    auto loop = PlayerHandler<PlayerEvent>(&VideoPlayer::loopPointReached);
    // Extra occurs in no function parameter and so cannot be deduced. Naming it means spelling out
    // the handler type as well, since that stands before it in the template list. The listed type
    // must agree with the delegate's second argument, here the string of PlayerError.
    auto error = PlayerHandler<PlayerError, VideoPlayer::ErrorEventHandler, std::string>(&VideoPlayer::errorReceived);
    // The frame number stays an int64_t on its way through the handler, unlike the frame property
    // below, which converts it to double.
    auto frame = PlayerHandler<PlayerFrame, VideoPlayer::FrameReadyEventHandler, int64_t>(&VideoPlayer::frameReady);
    // The extra argument is the double that PlayerTime declares after the player.
    auto resync = PlayerHandler<PlayerTime, VideoPlayer::TimeEventHandler, double>(&VideoPlayer::clockResyncOccurred);
    // Events are registered as properties and not as fields because the member holds a native
    // handler while scripts deal in delegates, and the pairs above convert between them. time can
    // be written through SetTime; frame can only be read. The clip is shared, so the player keeps
    // its own reference after the script lets go.
    r.BeginClass<VideoPlayer, eng::ScriptComponent>("VideoPlayer")
        .Field("url", &VideoPlayer::Url)
        .Property("clip", [](VideoPlayer& p) { return luab::Shared<video::VideoClip>{p.clip}; },
                  [](VideoPlayer& p, std::shared_ptr<video::VideoClip> clip) { p.clip = std::move(clip); })
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("sendFrameReadyEvents", &VideoPlayer::sendFrameReadyEvents)
        .Property("isPlaying", &VideoPlayer::IsPlaying)
        .Property("isPrepared", &VideoPlayer::IsPrepared)
        .Property("time", &VideoPlayer::time, &VideoPlayer::SetTime)
        .Property("frame", [](VideoPlayer& p) { return static_cast<double>(p.frame()); })
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop)
        .Property("prepareCompleted", prepared.first, prepared.second)
        .Property("started", started.first, started.second)
        .Property("loopPointReached", loop.first, loop.second)
        .Property("errorReceived", error.first, error.second)
        .Property("frameReady", frame.first, frame.second)
        .Property("clockResyncOccurred", resync.first, resync.second)
        .EndClass();
    // The module bears the class's name, so the constructors read as VideoPlayer.EventHandler and
    // so on. There are four for six events, because prepareCompleted, started and loopPointReached
    // share one signature. A new event with another argument list needs its own delegate type
    // here.
    r.BeginModule("VideoPlayer")
        .DelegateConstructor<PlayerEvent>("EventHandler")
        .DelegateConstructor<PlayerError>("ErrorEventHandler")
        .DelegateConstructor<PlayerFrame>("FrameReadyEventHandler")
        .DelegateConstructor<PlayerTime>("TimeEventHandler")
        .EndModule();
}

// Each entry gives a dotted module name, the native type and a callback that registers the class.
// The callbacks capture nothing and use the registrar they are handed, so they hold no reference
// to r after this function returns.
void BindEngineLazy(Registrar& r) {
    // No members are added: sorting order and enabled come from the bases. The class is still
    // needed so that scripts can name it, for instance as the class table given to GetComponent.
    r.AddPreload("Engine.MeshRenderer", typeid(eng::MeshRenderer),
                 [](Registrar& rr) { rr.BeginClass<eng::MeshRenderer, eng::Renderer>("MeshRenderer").EndClass(); });
    // center and size go through accessor pairs, so a write from a script runs the collider's
    // setter.
    r.AddPreload("Engine.BoxCollider", typeid(eng::BoxCollider), [](Registrar& rr) {
        using C = eng::BoxCollider;
        rr.BeginClass<C, eng::ScriptComponent>("BoxCollider")
            .Property("center", &C::Center, &C::SetCenter)
            .Property("size", &C::Size, &C::SetSize)
            .EndClass();
    });
    // Both members are bound as data, without accessor functions in between, so code that must
    // react to a change would need a property here instead.
    r.AddPreload("Engine.MeshCollider", typeid(eng::MeshCollider), [](Registrar& rr) {
        rr.BeginClass<eng::MeshCollider, eng::ScriptComponent>("MeshCollider")
            .Field("convex", &eng::MeshCollider::convex)
            .Field("isTrigger", &eng::MeshCollider::isTrigger)
            .EndClass();
    });
    // Registered with the same accessor style as the box, but with a radius in place of a size.
    r.AddPreload("Engine.SphereCollider", typeid(eng::SphereCollider), [](Registrar& rr) {
        using C = eng::SphereCollider;
        rr.BeginClass<C, eng::ScriptComponent>("SphereCollider")
            .Property("center", &C::Center, &C::SetCenter)
            .Property("radius", &C::Radius, &C::SetRadius)
            .EndClass();
    });
    // The five values are public data members, and a write from a script lands in them without
    // passing through a setter.
    r.AddPreload("Engine.CharacterController", typeid(eng::CharacterController), [](Registrar& rr) {
        using C = eng::CharacterController;
        rr.BeginClass<C, eng::ScriptComponent>("CharacterController")
            .Field("center", &C::center)
            .Field("radius", &C::radius)
            .Field("height", &C::height)
            .Field("slopeLimit", &C::slopeLimit)
            .Field("stepOffset", &C::stepOffset)
            .EndClass();
    });
    // center, radius and height match the names used by CharacterController, but the classes are
    // unrelated siblings under ScriptComponent, so a lookup for one does not find the other.
    r.AddPreload("Engine.CapsuleCollider", typeid(eng::CapsuleCollider), [](Registrar& rr) {
        using C = eng::CapsuleCollider;
        rr.BeginClass<C, eng::ScriptComponent>("CapsuleCollider")
            .Field("center", &C::center)
            .Field("radius", &C::radius)
            .Field("height", &C::height)
            .Field("direction", &C::direction)
            .Field("isTrigger", &C::isTrigger)
            .EndClass();
    });
    // isPlaying and IsPlaying differ only in case, and Lua tells them apart: the property calls
    // the native query without a name, the method asks about one named clip. Play likewise comes
    // with and without a name and returns the native result in both forms.
    r.AddPreload("Engine.LegacyAnimation", typeid(eng::LegacyAnimation), [](Registrar& rr) {
        using A = eng::LegacyAnimation;
        rr.BeginClass<A, eng::ScriptComponent>("LegacyAnimation")
            .Property("clip", [](A& a) { return luab::Shared<eng::AnimationClip>{a.Clip()}; },
                      [](A& a, std::shared_ptr<eng::AnimationClip> clip) { a.SetClip(std::move(clip)); })
            .Property("isPlaying", [](A& a) { return a.IsPlaying(); })
            .Method("Play", [](A& a) { return a.Play(); }, [](A& a, std::string name) { return a.Play(name); })
            .Method("IsPlaying", [](A& a, std::string name) { return a.IsPlaying(name); })
            .Method("GetClipCount", &A::ClipCount)
            .Method("RemoveClip", [](A& a, std::string name) { a.RemoveClip(name); })
            .EndClass();
    });
    // This class has no base, so it lacks the members of Asset and declares name itself. The empty
    // constructor lets scripts create a clip and fill in its fields.
    r.AddPreload("Engine.AnimationClip", typeid(eng::AnimationClip), [](Registrar& rr) {
        rr.BeginClass<eng::AnimationClip>("AnimationClip")
            .Constructor<>()
            .Field("name", &eng::AnimationClip::name)
            .Field("length", &eng::AnimationClip::length)
            .EndClass();
    });
    // Only time can be written; normalizedTime and length are read-only, so a script seeks by
    // setting time. There is no constructor, and scripts cannot make a state of their own.
    r.AddPreload("Engine.AnimationState", typeid(eng::AnimationState), [](Registrar& rr) {
        using S = eng::AnimationState;
        rr.BeginClass<S>("AnimationState")
            .Property("name", [](S& s) { return s.Name(); })
            .Property("length", &S::Length)
            .Property("time", &S::Time, &S::SetTime)
            .Property("normalizedTime", &S::NormalizedTime)
            .EndClass();
    });
    // An enumeration goes through the same on-demand path, filed under its own native type; values
    // are taken from the native enumerators, so the two sides cannot drift apart.
    r.AddPreload("Engine.BlendWeights", typeid(eng::BlendWeights), [](Registrar& rr) {
        rr.BeginEnum("BlendWeights")
            .Enumerator("OneBone", eng::BlendWeights::OneBone)
            .Enumerator("TwoBones", eng::BlendWeights::TwoBones)
            .Enumerator("FourBones", eng::BlendWeights::FourBones)
            .EndEnum();
    });
    // A script creates one with three integers. The dimensions have no setters, so another size
    // means another object.
    r.AddPreload("Engine.RenderTexture", typeid(eng::RenderTexture), [](Registrar& rr) {
        using T = eng::RenderTexture;
        rr.BeginClass<T>("RenderTexture")
            .Constructor<int, int, int>()
            .Property("width", &T::width)
            .Property("height", &T::height)
            .Property("depth", &T::depth)
            .EndClass();
    });
    // These are direct data members too; velocity is replaced as a whole vector when a script
    // assigns it.
    r.AddPreload("Engine.Rigidbody", typeid(eng::Rigidbody), [](Registrar& rr) {
        using B = eng::Rigidbody;
        rr.BeginClass<B, eng::ScriptComponent>("Rigidbody")
            .Field("mass", &B::mass)
            .Field("useGravity", &B::useGravity)
            .Field("isKinematic", &B::isKinematic)
            .Field("velocity", &B::velocity)
            .EndClass();
    });
}

// Records reach scripts as copies (a kept one never changes); scripts may make their own to
// raise an event by hand.
void BindEngineEvents(Registrar& r) {
    // The used mark cannot be assigned: a script sets it by calling Use and, through this binding,
    // has no way to clear it.
    r.BeginClass<eng::BaseEventData>("BaseEventData")
        .Constructor<>()
        .Property("used", &eng::BaseEventData::Used)
        .Method("Use", &eng::BaseEventData::Use)
        .EndClass();
    // used and Use come from the base. The constructor is declared again because the one of
    // BaseEventData would create only a base record.
    r.BeginClass<eng::PointerEventData, eng::BaseEventData>("PointerEventData")
        .Constructor<>()
        .Field("pointerId", &eng::PointerEventData::pointerId)
        .Field("position", &eng::PointerEventData::position)
        .Field("delta", &eng::PointerEventData::delta)
        .Field("pressPosition", &eng::PointerEventData::pressPosition)
        .Field("scrollDelta", &eng::PointerEventData::scrollDelta)
        .EndClass();
    // A sibling of PointerEventData: a handler given this record finds the move fields but no
    // pointer position.
    r.BeginClass<eng::AxisEventData, eng::BaseEventData>("AxisEventData")
        .Constructor<>()
        .Field("moveVector", &eng::AxisEventData::moveVector)
        .Field("moveDir", &eng::AxisEventData::moveDir)
        .EndClass();
    // A control's event (onClick, onValueChanged...): a value that stays tied to its control.
    r.BeginClass<eng::ControlEventBase>("ControlEvent").EndClass();
    // No members of its own are offered; registration gives the type a class table and the enabled
    // switch of its base.
    r.BeginClass<eng::EventTrigger, eng::ScriptComponent>("EventTrigger").EndClass();
}

}  // namespace GameMain::Runtime
