/*
 * Carries out one card's placement and touch effects on two transforms: the card itself, which the
 * layout and the path animations move, and its child root, which tilts under a touch. Each touch
 * effect begins with a Reset call that records where the root starts, and its Set call blends from
 * that record, so the Reset has to come first. RestCardRoot folds the root's offset back into the
 * card before it sets off on a path. Steps that need the root or the canvas are skipped when that
 * object was not found.
 */
#include "cards/CardLayoutItem.h"

#include <algorithm>

#include "cards/CardAnimationCurve.h"
#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

using base::Mathf;
using base::Vector3;

namespace {
// The z angle of a rotation that turns about z only, with the Euler read-back otherwise;
// cards and their roots turn about z only, and this keeps the layout free of inverse trigonometry.
Vector3 WithZ(base::Quaternion q, float z) {
    // A pure z turn has x and y of exactly zero in its quaternion, so there is nothing to read
    // back and keep.
    if (q.x == 0 && q.y == 0) return {0, 0, z};
    Vector3 euler = q.EulerAngles();
    euler.z = z;
    return euler;
}
}  // namespace

void CardLayoutItem::Awake() {
    m_transform = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!m_transform) fw::Log::Error("Card '{0}' is not a UI rectangle: it can not be laid out.", GetGameObject()->Path());
    root = GetTransform()->Find("Root");
    if (!root) {
        fw::Log::Error("Card '{0}' has no child \"Root\" for its picture.", GetGameObject()->Path());
        return;
    }
    canvas = root->GetGameObject()->GetComponent<eng::Canvas>();
    if (!canvas) fw::Log::Error("Card '{0}' has no canvas on its \"Root\" to sort it with.", GetGameObject()->Path());
    NormalSort();
}

void CardLayoutItem::SetTargetX(float x) {
    targetX = x;
    // The move begins where the card is now, so a new layout in the middle of an old one continues
    // without a jump.
    originX = GetPos().x;
}

float CardLayoutItem::Xlerp(float value) const { return Mathf::Lerp(originX, targetX, value); }

void CardLayoutItem::SetPos(base::Vector2 position) {
    if (m_transform) m_transform->SetAnchoredPosition(position);
}

base::Vector2 CardLayoutItem::GetPos() const { return m_transform ? m_transform->AnchoredPosition() : base::Vector2(); }

void CardLayoutItem::SetPos3D(Vector3 position) { GetTransform()->SetPosition(position); }

Vector3 CardLayoutItem::GetPos3D() const { return GetTransform()->Position(); }

void CardLayoutItem::SetScale(float scale) { GetTransform()->SetLocalScale({scale, scale, scale}); }

void CardLayoutItem::SetRot(float angle) {
    eng::Transform* t = GetTransform();
    t->SetLocalEulerAngles(WithZ(t->LocalRotation(), angle));
}

void CardLayoutItem::NormalSort() {
    if (canvas) canvas->SetOverrideSorting(false);
}

void CardLayoutItem::PrioritySort() {
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(priorityLayer);
}

void CardLayoutItem::SetAnimation(AnimationSlot& slot, CardAnimationType type) {
    if (slot.type == type) return;
    slot.type = type;
    if (type == CardAnimationType::Curve) slot.animation = std::make_unique<CardAnimationCurve>(this);
    else slot.animation.reset();
}

void CardLayoutItem::RestCardRoot() {
    if (!root) return;
    eng::Transform* t = GetTransform();
    // The root is a child and moves along with the card, so the order matters: the card takes the
    // root's world pose first, and only then is the root's local pose cleared. Clearing first
    // would lose the offset.
    t->SetPosition(root->Position());
    t->SetRotation(root->Rotation());
    root->SetLocalPosition({});
    root->SetLocalRotation(base::Quaternion::Identity());
}

void CardLayoutItem::ResetDisCardRoot() {
    NormalSort();
    RestCardRoot();
}

void CardLayoutItem::ResetTouchprogress() {
    PrioritySort();
    touchprogress = 0;
    if (!root) return;
    // Cleared before the angle is recorded, so the record is the card's own tilt in the fan and
    // not a leftover of an earlier effect.
    root->SetLocalRotation(base::Quaternion::Identity());
    originalRootAngle = root->EulerAngles().z;
}

void CardLayoutItem::SetTouchprogress(float value) {
    touchprogress = std::min(value, 1.0f);
    if (!root) return;
    // World angles, so the root ends upright on screen although its parent card stays tilted.
    root->SetEulerAngles(WithZ(root->Rotation(), Mathf::LerpAngle(originalRootAngle, 0, touchprogress)));
}

void CardLayoutItem::ResetTouchRecoverProgress() {
    touchRecoverProgress = 0;
    NormalSort();
    if (!root) return;
    originalTouchRecoverRootAngle = root->LocalEulerAngles().z;
    originalTouchRecoverRootPos = root->LocalPosition();
}

void CardLayoutItem::SetTouchRecoverProgress(float value) {
    touchRecoverProgress = std::min(value, 1.0f);
    if (!root) return;
    // Local angles, so at progress 1 the root shares the card's tilt again.
    root->SetLocalEulerAngles(
        WithZ(root->LocalRotation(), Mathf::LerpAngle(originalTouchRecoverRootAngle, 0, touchRecoverProgress)));
    root->SetLocalPosition(Vector3::Lerp(originalTouchRecoverRootPos, Vector3::Zero(), touchRecoverProgress));
}

}  // namespace GameMain::Runtime
