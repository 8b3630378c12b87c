#pragma once
#include <cstdint>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/templates/FieldCodec.h"

namespace tw {
class Tween;
}

namespace GameMain::Runtime {

// What the tween items of LTTweenAnimation and LTTween share: their kinds and modes, the
// fields that say what to tween, the tween of each kind and mode, and the put-back of the
// starting values stored with an item.
class TweenItemKinds {
public:
    enum class LTTweenType : int32_t { Move = 0, Alpha = 1, Scale = 2, Rotate = 3, Color = 4 };
    enum class LTVector3Mode : int32_t { X = 0, Y = 1, Z = 2, XYZ = 3 };
    enum class LTCoordMode : int32_t { World = 0, Local = 1, AppendWorld = 2, AppendLocal = 3 };
    enum class LTAlphaMode : int32_t {
        alpha_RectTransform = 0,
        alpha_GameObject = 1,
        alphaVertex_GameObject = 2,
        alphaCanvas_CanvasGroup = 3,
        alphaText_RectTransform = 4,
    };
    enum class LTScaleMode : int32_t { scale_RectTransform = 0, scale_GameObject = 1 };
    enum class LTRotateMode : int32_t {
        rotate_RectTransform = 0,
        rotate_GameObject = 1,
        rotateLocal_GameObject = 2,
        rotateAround_GameObject = 3,
        rotateAround_RectTransform = 4,
        rotateAroundLocal_GameObject = 5,
        rotateAroundLocal_RectTransform = 6,
    };
    enum class LTColorMode : int32_t { color_GameObject = 0, color_RectTransform = 1, colorText_RectTransform = 2 };

    // The fields of an item that say what it tweens, with their values when created.
    struct Target {
        int32_t _nGroup = 0;
        eng::Ref<eng::GameObject> _gameobject;
        int32_t _animType = 0;  // an ease number of the tween layer
        float _fTime = 0;
        float _fDelay = 0;
        bool _bMoveOnTweening = false;
        LTTweenType _ltType = LTTweenType::Move;
        LTVector3Mode _vtMode = LTVector3Mode::XYZ;
        base::Vector3 _vtValue;
        base::Color _clrValue = base::Color::White();
        float _fValue = 0;
        LTCoordMode _mode_move = LTCoordMode::AppendLocal;
        LTAlphaMode _mode_alpha = LTAlphaMode::alphaCanvas_CanvasGroup;
        LTScaleMode _mode_scale = LTScaleMode::scale_GameObject;
        LTRotateMode _mode_rotate = LTRotateMode::rotateLocal_GameObject;
        LTColorMode _mode_color = LTColorMode::color_GameObject;
    };
    // The starting values a reset puts back (set in the editor, never captured).
    struct Origin {
        base::Vector3 _origvValue;
        base::Color _origclValue = base::Color::White();
        float _origValue = 0;
    };

    // The tween of the item's kind and mode over _fTime seconds, with its ease and delay set;
    // null (logged by the tween layer) when the object or the component it needs is missing.
    static tw::Tween* Create(const Target& item);
    // Puts the item's starting values back; nothing for a missing object or component.
    static void Reset(const Target& item, const Origin& origin);

    // Template fields of both, by their names; absent ones keep their values.
    static bool ReadTarget(const eng::FieldContext::Json& j, Target& out, const eng::FieldContext& ctx);
    static bool ReadOrigin(const eng::FieldContext::Json& j, Origin& out, const eng::FieldContext& ctx);
    static void WriteTarget(const Target& item, eng::FieldContext::Json& j, const eng::FieldContext& ctx);
    static void WriteOrigin(const Origin& item, eng::FieldContext::Json& j, const eng::FieldContext& ctx);
};

}  // namespace GameMain::Runtime
