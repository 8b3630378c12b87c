#include "ui/TweenItemKinds.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/ObjectTint.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

namespace {

using K = TweenItemKinds;

// X, Y or Z; any other value (a template may hold one) counts as all three axes.
bool OneAxis(K::LTVector3Mode mode) {
    return mode == K::LTVector3Mode::X || mode == K::LTVector3Mode::Y || mode == K::LTVector3Mode::Z;
}
int AxisOf(K::LTVector3Mode mode) { return static_cast<int>(mode); }

float Component(base::Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

base::Vector3 WithAxis(base::Vector3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

// The axis of the mode taken from `from`, the others from `now`; all three for XYZ.
base::Vector3 Merge(base::Vector3 now, base::Vector3 from, K::LTVector3Mode mode) {
    if (!OneAxis(mode)) return from;
    return WithAxis(now, AxisOf(mode), Component(from, AxisOf(mode)));
}

eng::RectTransform* RectOf(eng::GameObject& go) { return dynamic_cast<eng::RectTransform*>(go.GetTransform()); }

// The image on the rectangle, else its raw image.
eng::Graphic* PictureOf(eng::GameObject& go) {
    if (!RectOf(go)) return nullptr;
    if (auto* image = go.GetComponent<eng::Image>()) return image;
    return go.GetComponent<eng::RawImage>();
}

base::Color WithAlpha(base::Color c, float a) { return {c.r, c.g, c.b, a}; }
base::Color WithRgb(base::Color c, base::Color rgb) { return {rgb.r, rgb.g, rgb.b, c.a}; }

tw::Tween* Move(const K::Target& item, eng::Transform* t) {
    const double time = item._fTime;
    const bool local = item._mode_move == K::LTCoordMode::Local || item._mode_move == K::LTCoordMode::AppendLocal;
    const bool append = item._mode_move == K::LTCoordMode::AppendWorld || item._mode_move == K::LTCoordMode::AppendLocal;
    base::Vector3 to = item._vtValue;
    if (append) to = (local ? t->LocalPosition() : t->Position()) + item._vtValue;
    if (!OneAxis(item._vtMode))
        return local ? tw::Tweens::LocalPosition(t, to, time) : tw::Tweens::Position(t, to, time);
    int axis = AxisOf(item._vtMode);
    return tw::Tweens::PositionAxis(t, axis, Component(to, axis), time, local);
}

tw::Tween* Rotate(const K::Target& item, eng::GameObject& go) {
    const double time = item._fTime;
    eng::Transform* t = go.GetTransform();
    eng::RectTransform* rect = RectOf(go);
    switch (item._mode_rotate) {
        case K::LTRotateMode::rotate_RectTransform:
            return rect ? tw::Tweens::RotationZ(rect, item._vtValue.z, time) : nullptr;
        case K::LTRotateMode::rotate_GameObject:
            return tw::Tweens::Rotation(t, Merge(t->EulerAngles(), item._vtValue, item._vtMode), time);
        case K::LTRotateMode::rotateLocal_GameObject: return tw::Tweens::LocalRotation(t, item._vtValue, time);
        case K::LTRotateMode::rotateAround_GameObject: return tw::Tweens::Orbit(t, item._vtValue, item._fValue, time);
        case K::LTRotateMode::rotateAround_RectTransform:
            return rect ? tw::Tweens::Orbit(rect, item._vtValue, item._fValue, time) : nullptr;
        case K::LTRotateMode::rotateAroundLocal_GameObject:
            return tw::Tweens::Orbit(t, item._vtValue, item._fValue, time, true);
        case K::LTRotateMode::rotateAroundLocal_RectTransform:
            return rect ? tw::Tweens::Orbit(rect, item._vtValue, item._fValue, time, true) : nullptr;
    }
    return nullptr;
}

tw::Tween* Make(const K::Target& item, eng::GameObject& go) {
    const double time = item._fTime;
    eng::Transform* t = go.GetTransform();
    eng::RectTransform* rect = RectOf(go);
    switch (item._ltType) {
        case K::LTTweenType::Move: return Move(item, t);
        case K::LTTweenType::Alpha:
            switch (item._mode_alpha) {
                case K::LTAlphaMode::alpha_RectTransform:
                case K::LTAlphaMode::alphaText_RectTransform:
                    return rect ? tw::Tweens::ImageAlpha(rect, item._fValue, time) : nullptr;
                case K::LTAlphaMode::alpha_GameObject:
                case K::LTAlphaMode::alphaVertex_GameObject: return tw::Tweens::ObjectAlpha(&go, item._fValue, time);
                case K::LTAlphaMode::alphaCanvas_CanvasGroup: {
                    auto* group = go.GetComponent<eng::CanvasGroup>();
                    return group ? tw::Tweens::GroupAlpha(group, item._fValue, time) : nullptr;
                }
            }
            return nullptr;
        case K::LTTweenType::Scale:
            if (item._mode_scale == K::LTScaleMode::scale_RectTransform)
                return rect ? tw::Tweens::Scale(rect, item._vtValue, time) : nullptr;
            if (!OneAxis(item._vtMode)) return tw::Tweens::Scale(t, item._vtValue, time);
            return tw::Tweens::ScaleAxis(t, AxisOf(item._vtMode), Component(item._vtValue, AxisOf(item._vtMode)), time);
        case K::LTTweenType::Rotate: return Rotate(item, go);
        case K::LTTweenType::Color:
            switch (item._mode_color) {
                case K::LTColorMode::color_GameObject: return tw::Tweens::ObjectColor(&go, item._clrValue, time);
                case K::LTColorMode::color_RectTransform:
                    return rect ? tw::Tweens::GraphicColor(rect, item._clrValue, time) : nullptr;
                case K::LTColorMode::colorText_RectTransform:
                    return rect ? tw::Tweens::TextColor(rect, item._clrValue, time) : nullptr;
            }
            return nullptr;
    }
    return nullptr;
}

}  // namespace

tw::Tween* TweenItemKinds::Create(const Target& item) {
    eng::GameObject* go = item._gameobject.Get();
    if (!go) return nullptr;
    tw::Tween* tween = Make(item, *go);
    if (tween) tween->Ease(item._animType).Delay(item._fDelay);
    return tween;
}

void TweenItemKinds::Reset(const Target& item, const Origin& origin) {
    eng::GameObject* go = item._gameobject.Get();
    if (!go) return;
    eng::Transform* t = go->GetTransform();
    eng::RectTransform* rect = RectOf(*go);
    const base::Vector3 orig = origin._origvValue;
    switch (item._ltType) {
        case LTTweenType::Move:
            if (item._mode_move == LTCoordMode::World || item._mode_move == LTCoordMode::AppendWorld)
                t->SetPosition(Merge(t->Position(), orig, item._vtMode));
            else
                t->SetLocalPosition(Merge(t->LocalPosition(), orig, item._vtMode));
            return;
        case LTTweenType::Alpha:
            switch (item._mode_alpha) {
                case LTAlphaMode::alpha_RectTransform:
                case LTAlphaMode::alphaText_RectTransform:
                    if (eng::Graphic* picture = PictureOf(*go))
                        picture->SetColor(WithAlpha(picture->Color(), origin._origValue));
                    return;
                case LTAlphaMode::alpha_GameObject:
                case LTAlphaMode::alphaVertex_GameObject:
                    tw::ObjectTint::Write(*go, {0, 0, 0, origin._origValue}, tw::ObjectTint::Part::Alpha);
                    return;
                case LTAlphaMode::alphaCanvas_CanvasGroup:
                    if (auto* group = go->GetComponent<eng::CanvasGroup>()) group->SetAlpha(origin._origValue);
                    return;
            }
            return;
        case LTTweenType::Scale:
            if (item._mode_scale == LTScaleMode::scale_RectTransform) {
                if (rect) rect->SetLocalScale(orig);
            } else {
                t->SetLocalScale(Merge(t->LocalScale(), orig, item._vtMode));
            }
            return;
        case LTTweenType::Rotate:
            switch (item._mode_rotate) {
                case LTRotateMode::rotate_RectTransform:
                    if (rect) {
                        base::Vector3 now = rect->LocalEulerAngles();
                        rect->SetLocalEulerAngles({now.x, now.y, orig.z});
                    }
                    return;
                case LTRotateMode::rotate_GameObject: t->SetEulerAngles(Merge(t->EulerAngles(), orig, item._vtMode)); return;
                case LTRotateMode::rotateLocal_GameObject: t->SetLocalEulerAngles(orig); return;
                // The turns about an axis put a position back, not an angle.
                case LTRotateMode::rotateAround_GameObject: t->SetPosition(orig); return;
                case LTRotateMode::rotateAroundLocal_GameObject: t->SetLocalPosition(orig); return;
                case LTRotateMode::rotateAround_RectTransform:
                case LTRotateMode::rotateAroundLocal_RectTransform:
                    if (rect) rect->SetAnchoredPosition({orig.x, orig.y});
                    return;
            }
            return;
        case LTTweenType::Color:
            switch (item._mode_color) {
                case LTColorMode::colorText_RectTransform:
                    if (auto* text = rect ? go->GetComponent<eng::Text>() : nullptr)
                        text->SetColor(WithRgb(text->Color(), origin._origclValue));
                    return;
                case LTColorMode::color_RectTransform:
                    if (eng::Graphic* picture = PictureOf(*go))
                        picture->SetColor(WithRgb(picture->Color(), origin._origclValue));
                    return;
                case LTColorMode::color_GameObject:
                    tw::ObjectTint::Write(*go, origin._origclValue, tw::ObjectTint::Part::Rgb);
                    return;
            }
            return;
    }
}

namespace {
template <typename M>
bool ReadField(const eng::FieldContext::Json& j, const char* key, M& member, const eng::FieldContext& ctx) {
    auto it = j.find(key);
    return it == j.end() || eng::FieldCodec<M>::Read(*it, member, ctx);
}
template <typename M>
void WriteField(eng::FieldContext::Json& j, const char* key, const M& member, const eng::FieldContext& ctx) {
    j[key] = eng::FieldCodec<M>::Write(member, ctx);
}
// Every field of the record by its name, read or written by `visit`.
template <typename Visit>
bool EachTarget(K::Target& i, Visit&& visit) {
    return visit("_nGroup", i._nGroup) && visit("_gameobject", i._gameobject) && visit("_animType", i._animType) &&
           visit("_fTime", i._fTime) && visit("_fDelay", i._fDelay) && visit("_bMoveOnTweening", i._bMoveOnTweening) &&
           visit("_ltType", i._ltType) && visit("_vtMode", i._vtMode) && visit("_vtValue", i._vtValue) &&
           visit("_clrValue", i._clrValue) && visit("_fValue", i._fValue) && visit("_mode_move", i._mode_move) &&
           visit("_mode_alpha", i._mode_alpha) && visit("_mode_scale", i._mode_scale) &&
           visit("_mode_rotate", i._mode_rotate) && visit("_mode_color", i._mode_color);
}
template <typename Visit>
bool EachOrigin(K::Origin& i, Visit&& visit) {
    return visit("_origvValue", i._origvValue) && visit("_origclValue", i._origclValue) &&
           visit("_origValue", i._origValue);
}
}  // namespace

bool TweenItemKinds::ReadTarget(const eng::FieldContext::Json& j, Target& out, const eng::FieldContext& ctx) {
    return EachTarget(out, [&](const char* key, auto& m) { return ReadField(j, key, m, ctx); });
}

bool TweenItemKinds::ReadOrigin(const eng::FieldContext::Json& j, Origin& out, const eng::FieldContext& ctx) {
    return EachOrigin(out, [&](const char* key, auto& m) { return ReadField(j, key, m, ctx); });
}

void TweenItemKinds::WriteTarget(const Target& item, eng::FieldContext::Json& j, const eng::FieldContext& ctx) {
    Target copy = item;
    EachTarget(copy, [&](const char* key, auto& m) {
        WriteField(j, key, m, ctx);
        return true;
    });
}

void TweenItemKinds::WriteOrigin(const Origin& item, eng::FieldContext::Json& j, const eng::FieldContext& ctx) {
    Origin copy = item;
    EachOrigin(copy, [&](const char* key, auto& m) {
        WriteField(j, key, m, ctx);
        return true;
    });
}

}  // namespace GameMain::Runtime
