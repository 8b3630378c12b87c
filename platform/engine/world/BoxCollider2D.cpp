/*
 * Keeps one static list of references to the enabled 2D boxes; OnEnable adds to it, OnDisable
 * trims it, and Live turns it into plain pointers for the ray casts.
 */
#include "platform/engine/world/BoxCollider2D.h"

#include <algorithm>

#include "platform/engine/Ref.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

namespace {
std::vector<Ref<BoxCollider2D>>& EnabledColliders() {
    static std::vector<Ref<BoxCollider2D>> colliders;
    // The static initialiser runs once, on the first call, so the clearing callback is registered
    // a single time.
    static const bool resets = StaticsRegistry::Add([] { colliders.clear(); });
    (void)resets;
    return colliders;
}
}  // namespace

std::vector<BoxCollider2D*> BoxCollider2D::Live() {
    std::vector<BoxCollider2D*> out;
    for (const Ref<BoxCollider2D>& c : EnabledColliders())
        if (BoxCollider2D* live = c.Get()) out.push_back(live);
    // A collider switched off and on again goes to the end of the list, so sorting by id restores
    // creation order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

void BoxCollider2D::OnEnable() { EnabledColliders().emplace_back(this); }

void BoxCollider2D::OnDisable() {
    // References that no longer resolve are dropped along with this one.
    std::erase_if(EnabledColliders(), [this](const Ref<BoxCollider2D>& c) { return !c.Get() || c.Get() == this; });
}

void BoxCollider2D::RegisterType() {
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D")
        .Field("offset", &BoxCollider2D::offset)
        .Field("size", &BoxCollider2D::size);
}

}  // namespace eng
