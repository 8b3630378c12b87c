#pragma once
#include <memory>

#include "cards/CardAnimationBase.h"
#include "cards/CardAnimationType.h"
#include "cards/CardItemState.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {
class Canvas;
class RectTransform;
class Transform;
}  // namespace eng

namespace GameMain::Runtime {

// One card of the hand: its slot, its state, its three path animations (drawn in, discarded,
// used) and the touch effects on its child "Root", which carries the picture on a canvas of
// its own and is the part that tilts and follows the finger. Positions are in the canvas's
// pixels, angles in degrees.
class CardLayoutItem : public eng::ScriptComponent {
public:
    int index = 0;       // slot in the hand, 0 at the left
    float targetX = 0;   // slot being moved to
    float originX = 0;   // where the card was when that move began
    CardItemState currentState = CardItemState::AnimationState;
    int priorityLayer = 2;  // sorting order of a touched card

    // This card's objects, found when it wakes; null when missing (logged then).
    eng::RectTransform* RectTransform() const { return m_transform.Get(); }
    eng::Transform* Root() const { return root.Get(); }

    void SetTargetX(float x);
    float Xlerp(float value) const;
    // Anchored position, world position, uniform local scale, local z angle (x and y kept).
    void SetPos(base::Vector2 position);
    base::Vector2 GetPos() const;
    void SetPos3D(base::Vector3 position);
    base::Vector3 GetPos3D() const;
    void SetScale(float scale);
    void SetRot(float angle);
    void SetState(CardItemState state) { currentState = state; }
    CardItemState GetState() const { return currentState; }

    // The root's canvas draws in the hand's order, or above it with priorityLayer.
    void NormalSort();
    void PrioritySort();

    // A Curve type makes this card's animation of that purpose once; the same type again
    // keeps it.
    void SetDrawCardAniamation(CardAnimationType type) { SetAnimation(m_Draw, type); }
    void SetDisCardAniamation(CardAnimationType type) { SetAnimation(m_Discard, type); }
    void SetUseHandCardAniamation(CardAnimationType type) { SetAnimation(m_Use, type); }
    CardAnimationBase* GetGrawCardAniamation() const { return m_Draw.animation.get(); }
    CardAnimationBase* GetDisCardAniamation() const { return m_Discard.animation.get(); }
    CardAnimationBase* GetUseHandCardAniamation() const { return m_Use.animation.get(); }

    // The card takes the root's world position and rotation, and the root goes back to the
    // card's origin, so the picture stays where it is on screen.
    void RestCardRoot();
    // Normal drawing order, then RestCardRoot: before the card leaves the hand.
    void ResetDisCardRoot();
    void ResetUseHandCardRoot() { ResetDisCardRoot(); }

    // Touch straightening: drawn above the others, the root's world z angle goes the short
    // way from where it was to upright as the progress goes to 1.
    void ResetTouchprogress();
    void SetTouchprogress(float value);
    float GetTouchprogress() const { return touchprogress; }
    // Touch recovery: normal order again, the root's local z angle and position go back to
    // zero (the short way round) as the progress goes to 1.
    void ResetTouchRecoverProgress();
    void SetTouchRecoverProgress(float value);
    float GetTouchRecoverProgress() const { return touchRecoverProgress; }

    float touchprogress = 0;
    float originalRootAngle = 0;
    float touchRecoverProgress = 0;
    float originalTouchRecoverRootAngle = 0;
    base::Vector3 originalTouchRecoverRootPos;

protected:
    void Awake() override;

private:
    struct AnimationSlot {
        CardAnimationType type = CardAnimationType::None;
        std::unique_ptr<CardAnimationBase> animation;
    };
    void SetAnimation(AnimationSlot& slot, CardAnimationType type);

    eng::Ref<eng::RectTransform> m_transform;
    eng::Ref<eng::Transform> root;
    eng::Ref<eng::Canvas> canvas;
    AnimationSlot m_Draw, m_Discard, m_Use;
};

}  // namespace GameMain::Runtime
