/*
 * Keeps each collider in Physics3D's list from waking to destruction, even while disabled.
 */
#include "platform/engine/world/Collider.h"

#include "platform/engine/world/Physics3D.h"

namespace eng {

void Collider::Awake() { Physics3D::Add(this); }

void Collider::OnDestroy() { Physics3D::Remove(this); }

}  // namespace eng
