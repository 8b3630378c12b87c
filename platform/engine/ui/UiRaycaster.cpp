/*
 * Finds the UI graphics under a screen point by walking the object tree from every root. The walk
 * carries the nearest enabled canvas, and whether that canvas takes hits, down to the children,
 * and appends each graphic that passes to the caller's vector. The climb through the ancestors'
 * filters comes last, so only graphics that already passed the other tests pay for it. One sort at
 * the end puts the topmost hit first.
 */
#include "platform/engine/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/IRaycastFilter.h"

namespace eng {

namespace {
bool HasRaycaster(const Canvas& canvas) {
    const GameObject& go = *canvas.GetGameObject();
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        auto* r = ComponentCast<UiRaycaster>(go.ComponentAt(i));
        // A disabled raycaster does not end the search: a second, enabled one on the same object
        // still counts.
        if (r && r->IsActiveAndEnabled()) return true;
    }
    return false;
}

bool PassesFilters(const GameObject& object, base::Vector2 point) {
    if (!CanvasGroup::AllowsRaycasts(object)) return false;
    // The climb starts at the object itself and goes to the root, so a filter on any ancestor can
    // veto the hit. A filter that is also a script is asked only while enabled; one that is not a
    // script is asked regardless.
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        const GameObject& go = *t->GetGameObject();
        for (size_t i = 0; i < go.ComponentCount(); ++i) {
            Component* c = go.ComponentAt(i);
            auto* filter = ComponentCast<IRaycastFilter>(c);
            auto* script = ComponentCast<ScriptComponent>(c);
            if (filter && (!script || script->IsActiveAndEnabled()) && !filter->IsRaycastLocationValid(point))
                return false;
        }
    }
    return true;
}

struct Walker {
    base::Vector2 point;
    std::vector<UiRaycaster::Hit>& hits;
    int depth = 0;

    // canvas and tested are passed by value, so a nested canvas changes them for its own subtree
    // only and the siblings keep the parent's.
    void Visit(const GameObject& go, Canvas* canvas, bool tested) {
        if (!go.ActiveInHierarchy()) return;
        for (size_t i = 0; i < go.ComponentCount(); ++i) {
            auto* c = ComponentCast<Canvas>(go.ComponentAt(i));
            // A disabled canvas is passed over, which leaves its graphics to the canvas above it.
            if (c && c->IsActiveAndEnabled()) {
                canvas = c;
                tested = HasRaycaster(*c);
                break;
            }
        }
        for (size_t i = 0; i < go.ComponentCount() && canvas; ++i) {
            auto* g = ComponentCast<Graphic>(go.ComponentAt(i));
            if (!g || !g->IsActiveAndEnabled()) continue;
            // Counted before the hit tests, so a depth depends on the tree and not on the point.
            // If the first and third of three graphics are hit, they get 1 and 3, and at equal
            // sorting order the third comes first.
            int at = ++depth;
            if (tested && g->RaycastTarget() && g->Raycast(point) && PassesFilters(go, point))
                hits.push_back({const_cast<GameObject*>(&go), g, canvas, canvas->RenderOrder(), at});
        }
        for (Transform* child : go.GetTransform()->Children()) Visit(*child->GetGameObject(), canvas, tested);
    }
};
}  // namespace

std::vector<UiRaycaster::Hit> UiRaycaster::RaycastAll(base::Vector2 screenPoint) {
    std::vector<Hit> hits;
    RaycastAll(screenPoint, hits);
    return hits;
}

void UiRaycaster::RaycastAll(base::Vector2 screenPoint, std::vector<Hit>& hits) {
    hits.clear();
    EngineState* state = EngineState::Current();
    if (!state) return;
    Walker walker{screenPoint, hits, 0};
    for (Transform* root : state->Roots()) walker.Visit(*root->GetGameObject(), nullptr, false);
    // Depths are unique, so the order is total and needs no stable sort (which would take a
    // buffer from the heap on every pass).
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

void UiRaycaster::RegisterType() { ComponentTypes::Register<UiRaycaster>("UiRaycaster"); }

}  // namespace eng
