#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace lv {
class LoopList;
class LoopListItem;
}  // namespace lv

namespace GameMain::Runtime {

// Bends the shown items of the LoopList on its object onto an arc around the viewport's
// centre, once a frame after the per-frame updates, and shrinks them with their distance
// when Scale is not 1. It moves and scales only each item's child "Root"; an item without
// one is left as it is. Without a list view it disables itself.
class CircleStyle final : public eng::ScriptComponent {
public:
    struct Bend {
        float offset;  // anchored y of "Root"
        float scale;   // of "Root", when scaling is on
    };

    eng::Ref<lv::LoopList> mLoopListView;
    float radius = 2000;
    bool IsUp = true;       // true: the arc falls away from the centre; false: it rises
    float Scale = 1;        // at the centre, relative to far items; 1 switches scaling off
    float ScaleDistan = 200;  // distance over which the scale goes from Scale to 1

    // For an item at distance d from the centre. Beyond the radius it lies on the circle's
    // edge; a ScaleDistan of 0 or less gives Scale at the centre and 1 elsewhere.
    Bend BendAt(float d) const;

    // The list view's item maker: a new "Item" with the index.
    lv::LoopListItem* OnGetItemByIndex(lv::LoopList& view, int index);
    // Write the item's index to the engine log.
    void OnSnapNearestChanged(lv::LoopList& view, lv::LoopListItem& item);
    void OnSnapItemFinished(lv::LoopList& view, lv::LoopListItem& item);

    static void RegisterType();

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace GameMain::Runtime
