/*
 * Lays out list items in lines of maxPerLine cells inside a scroll view and passes their life
 * cycle on to Lua item scripts. Init binds names, data and view, then calls Rebuild, which clears
 * the items, recomputes the counts and the start position and creates the slots. CellOffset turns
 * an index into a position from startPos, so ComputeStart has to run before it is used.
 */
#include "ui/CustomScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "ui/ItemScripts.h"

namespace GameMain::Runtime {

void CustomScroll::Init(const std::string& name, const luab::LuaRef& data) {
    SetModuleNames(name);
    InitData(data);
    items.clear();
    itemState.clear();
    // Cleared before the view is looked up, so a failed lookup leaves the list not ready.
    m_Ready = false;
    if (!FindView()) return;
    MeasureView();
    AnchorContent();
    ItemScripts::Call(*this, luaItemCtrl, "Awake", this);
    Rebuild();
}

void CustomScroll::Rebuild() {
    if (!scrollRect || !content || !item) return;
    RemoveAllItem();
    m_Ready = ComputeCounts();
    if (!m_Ready) return;
    ComputeStart();
    SetChildCount(ChildCount());
    BackTop();
    HookScrollView();
}

void CustomScroll::ComputeStart() {
    if (arrangement == Arrangement::Vertical) {
        float line = itemSize.y * maxPerLine + rowSpace * (maxPerLine - 1);
        float y = verticalAlign == VerticalAlign::Bottom   ? -(viewPort.y - marginBottom - line)
                  : verticalAlign == VerticalAlign::Middle ? -(viewPort.y * 0.5f - line * 0.5f)
                                                           : -marginTop;
        startPos = {0, y};
        return;
    }
    // With itemSize.x 100, maxPerLine 3 and columuSpace 10, line is 320; in a viewport 600 wide,
    // Middle gives 300 - 160 = 140.
    float line = itemSize.x * maxPerLine + columuSpace * (maxPerLine - 1);
    // Right-aligned places a single item flush right; kept as the layout has always been.
    float x = horizontalAlign == HorizontalAlign::Middle ? viewPort.x * 0.5f - line * 0.5f
              : horizontalAlign == HorizontalAlign::Right
                  ? viewPort.x - marginRight - itemSize.x * maxPerLine * ChildCount() - rowSpace * (maxPerLine - 1)
                  : marginLeft;
    startPos = {x, 0};
}

base::Vector2 CustomScroll::CellOffset(int i) const {
    float line = static_cast<float>(i / maxPerLine);
    float place = static_cast<float>(i % maxPerLine);
    base::Vector2 step(itemSize.x + columuSpace, itemSize.y + rowSpace);
    base::Vector2 offset = arrangement == Arrangement::Vertical ? base::Vector2(place * step.x, -line * step.y)
                                                                : base::Vector2(line * step.x, -place * step.y);
    return startPos + offset;
}

void CustomScroll::SlotCreated(int i, eng::RectTransform& slot, bool cloned) {
    if (!cloned || !ItemScripts::HostExists()) return;
    // Lua indices start at 1, hence i + 1. A cloned slot beyond the data count gets its view's
    // Init but no Start, as it has no data entry.
    ItemScripts::Call(*this, luaItemView, "Init", i + 1, slot.GetGameObject());
    if (i < ChildCount()) ItemScripts::Call(*this, luaItemCtrl, "Start", i + 1, itemData[static_cast<size_t>(i)]);
}

// Drops the data as well as the items, unlike Rebuild, which keeps itemData.
void CustomScroll::RemoveAll() {
    StopShowCoroutine();
    itemData.clear();
    RemoveAllItem();
}

void CustomScroll::RegisterType() {
    auto builder = eng::ComponentTypes::Register<CustomScroll>("CustomScroll");
    ListFields(builder);
}

}  // namespace GameMain::Runtime
