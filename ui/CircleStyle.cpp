/*
 * Places list items on an arc by moving a child of each shown item, not the item itself, so the
 * list's own positions stay as they are. LateUpdate asks the list for fresh distances, turns each
 * into an offset and a scale with BendAt, and writes them to the child. The remaining methods are
 * callbacks that make items and log the snap results.
 */
#include "ui/CircleStyle.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/Mathf.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/listview/LoopList.h"
#include "platform/listview/LoopListItem.h"

namespace GameMain::Runtime {

CircleStyle::Bend CircleStyle::BendAt(float d) const {
    // Clamping to the radius keeps the square root's argument from going negative.
    d = std::min(std::abs(d), std::abs(radius));
    float h = std::sqrt(radius * radius - d * d);
    // With radius 2000 and d 1200, h is 1600, so the offset is -400 when IsUp and 400 otherwise.
    // At d 0 both are 0.
    float offset = IsUp ? h - radius : radius - h;
    // With Scale 1.5 and ScaleDistan 200, d 100 gives t 0.5 and a scale of 1.25.
    float t = ScaleDistan > 0 ? base::Mathf::Clamp01(1 - d / ScaleDistan) : (d == 0 ? 1.0f : 0.0f);
    return {offset, 1 + (Scale - 1) * t};
}

void CircleStyle::OnEnable() {
    mLoopListView = GetComponent<lv::LoopList>();
    if (!mLoopListView) SetEnabled(false);
}

void CircleStyle::LateUpdate() {
    lv::LoopList* view = mLoopListView.Get();
    // Covers a list that went away after OnEnable had found it.
    if (!view) {
        SetEnabled(false);
        return;
    }
    // Brings the list up to the content's position first, so the order of the two
    // LateUpdates within the frame does not matter.
    view->RefreshSnapData();
    for (int i = 0; i < view->ShownItemCount(); ++i) {
        lv::LoopListItem* item = view->ShownItem(i);
        eng::Transform* root = item ? item->GetTransform()->Find("Root") : nullptr;
        auto* rect = dynamic_cast<eng::RectTransform*>(root);
        if (!rect) continue;
        Bend bend = BendAt(item->DistanceWithViewPortSnapCenter());
        rect->SetAnchoredPosition({0, bend.offset});
        // At Scale 1 the local scale is not written, so setting Scale back to 1 at run time leaves
        // the last scale in place.
        if (Scale != 1) rect->SetLocalScale({bend.scale, bend.scale, 1});
    }
}

lv::LoopListItem* CircleStyle::OnGetItemByIndex(lv::LoopList& view, int index) {
    lv::LoopListItem* item = view.NewItem("Item");
    if (item) item->SetItemIndex(index);
    return item;
}

void CircleStyle::OnSnapNearestChanged(lv::LoopList&, lv::LoopListItem& item) {
    eng::EngineLog::Info(base::Format("CircleStyle on '{0}': nearest item {1}", GetGameObject()->Path(), item.ItemIndex()));
}

void CircleStyle::OnSnapItemFinished(lv::LoopList&, lv::LoopListItem& item) {
    eng::EngineLog::Info(base::Format("CircleStyle on '{0}': settled on item {1}", GetGameObject()->Path(), item.ItemIndex()));
}

void CircleStyle::RegisterType() {
    eng::ComponentTypes::Register<CircleStyle>("CircleStyle")
        .Field("radius", &CircleStyle::radius)
        .Field("IsUp", &CircleStyle::IsUp)
        .Field("Scale", &CircleStyle::Scale)
        .Field("ScaleDistan", &CircleStyle::ScaleDistan);
}

}  // namespace GameMain::Runtime
