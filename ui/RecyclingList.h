#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Task.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollView;
}  // namespace eng

namespace GameMain::Runtime {

// What one slot shows: the 0-based data index, and whether it is in use for the window.
struct ItemState {
    int dataIndex = 0;
    bool contain = false;
};

// The recycling core of the script-driven lists and grids (UIListContainer,
// UIListGroupClass, CustomScroll), on the object of a ScrollView. A few slots cloned from the
// item template show one window of the data: when the view's value changes to another first
// line, the slots that left the window take the data items that entered it, are moved,
// renamed after their data index and refreshed by the script. The pool never holds more
// than one window (maxPerLine x totalCount) and never shrinks. Indices and slot numbers
// handed to scripts are 1-based. The three lists differ only in the hooks below.
// A layout that would divide by nothing (no item size, no viewport, not one item per line
// or line per window) builds nothing and is logged, as a missing template is.
class RecyclingList : public eng::ScriptComponent {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    enum class HorizontalAlign { Left = 0, Middle = 1, Right = 2 };
    enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

    Arrangement arrangement = Arrangement::Vertical;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    eng::Ref<eng::GameObject> item;  // the template
    float tweenSpeed = 0;            // seconds per line of a Goto
    base::Vector2 itemSize;          // the cell
    eng::Ref<eng::RectTransform> content;
    float showScrollItemTime = 0;    // > 0: the window's slots are shown row by row
    std::vector<luab::LuaTable> itemData;
    std::vector<eng::Ref<eng::RectTransform>> items;  // the slots, in creation order
    std::vector<ItemState> itemState;                 // by slot number
    eng::Ref<eng::ScrollView> scrollRect;
    base::Vector2 viewPort;
    int scrollLineIndex = 0;
    int totalCount = 0;  // lines in a window
    base::Vector2 startPos;
    int startIndex = 0;  // the data window, end excluded
    int endIndex = 0;
    int maxPerLine = 0;
    base::Vector2 itemxy;    // the template's own size
    base::Vector2 maskSize;  // the viewport's size, for the alignments
    std::string luaItemCtrl;
    std::string luaItemView;
    float rowSpace = 0;
    float columuSpace = 0;
    float marginTop = 0;
    float marginBottom = 0;
    float marginLeft = 0;
    float marginRight = 0;

    int ChildCount() const { return static_cast<int>(itemData.size()); }

    // Set-up with the module name and the script array `data`, then the first window.
    virtual void Init(const std::string& name, const luab::LuaRef& data);
    void UpdateAllList(const luab::LuaRef& data);
    void UpdateAllData(const luab::LuaRef& data);
    void RefreshChildsDataOnly(const luab::LuaRef& data);
    // Replaces one data item and refreshes it when a slot shows it.
    void RefreshChild(int index, luab::LuaTable table);
    // Refreshes every data item of the window that a slot shows.
    void RefreshAll();
    void BackTop();
    void BackBottom();
    // Scrolls smoothly to the line of a data item (nothing when it is the current line).
    void Goto(int index);
    // A click of the button on go calls fn(go, slotNumber, the data item that slot shows at
    // the time of the click, nil when it shows none).
    void AddClick(eng::GameObject* go, luab::LuaFunction fn, int slotNumber);
    virtual void RemoveAll();
    void StopShowCoroutine();
    void EditorList() {}
    void AddChildByIndex(int index, luab::LuaTable table);
    void AddChild(luab::LuaTable table);
    void RemoveChild(int index);

    // Takes the script tables of the array part of `data`, in order; anything else (and
    // non-table data) is skipped.
    void InitData(const luab::LuaRef& data);
    // The first line the content's position shows.
    int GetCurrentLineIndex() const;
    // The slot (0-based) whose state shows the data index, or -1.
    int SlotShowing(int dataIndex) const;
    // The data item slot (0-based) shows, or an empty table.
    luab::LuaTable ItemOfSlot(int slot) const;
    bool IsBuilt() const { return m_Ready; }

    template <typename Builder>
    static Builder& ListFields(Builder& builder) {
        return builder.Field("arrangement", &RecyclingList::arrangement)
            .Field("horizontalAlign", &RecyclingList::horizontalAlign)
            .Field("verticalAlign", &RecyclingList::verticalAlign)
            .Field("item", &RecyclingList::item)
            .Field("tweenSpeed", &RecyclingList::tweenSpeed)
            .Field("itemSize", &RecyclingList::itemSize)
            .Field("content", &RecyclingList::content)
            .Field("showScrollItemTime", &RecyclingList::showScrollItemTime)
            .Field("rowSpace", &RecyclingList::rowSpace)
            .Field("columuSpace", &RecyclingList::columuSpace)
            .Field("marginTop", &RecyclingList::marginTop)
            .Field("marginBottom", &RecyclingList::marginBottom)
            .Field("marginLeft", &RecyclingList::marginLeft)
            .Field("marginRight", &RecyclingList::marginRight);
    }

protected:
    // ---- Where the three lists differ ----
    virtual void SetModuleNames(const std::string& name);
    // Fills `items` for the data count and lays out the first window.
    virtual void Rebuild();
    // The script calls for a new slot of data index i (already named, placed and appended);
    // `cloned` is false for a child of the content taken as the slot.
    virtual void SlotCreated(int i, eng::RectTransform& slot, bool cloned);
    virtual void RefreshItem(int slot, int dataIndex);
    virtual base::Vector2 CellOffset(int i) const;
    // startPos from the margins and the alignments.
    virtual void ComputeStart();
    // Empties the slot list and the states, deactivates the content's children (kept for
    // reuse) and lays out line 0.
    virtual void RemoveAllItem();
    // The staged reveal waits before each row, or (true) after each slot.
    virtual bool RevealsEachSlot() const { return false; }
    virtual void RevealStarting() {}

    void OnDestroy() override;

    // ---- Shared steps ----
    // The scroll view on this object and its content unless one is set; false (logged)
    // when the view, the content or the template is missing.
    bool FindView();
    void AnchorContent();
    // viewPort, maskSize and itemxy.
    void MeasureView();
    // maxPerLine and totalCount; false (logged) when they cannot be worked out.
    bool ComputeCounts();
    void SetChildCount(int count);
    void LayoutWindow(int line);
    void HookScrollView();
    int Lines(int count) const;
    // Tweens the content to the line (ease number), calling done once there.
    void TweenToLine(int line, int ease, std::function<void()> done);
    // The window's bounds for the current line, without the data-count limit.
    void WindowWithoutLimit();
    void DeactivateChildren();
    std::string Path() const;

    bool m_Ready = false;

private:
    void SetupData(const luab::LuaRef& data);
    void MarkSlot(size_t slot);
    // Each slot active exactly when in use; a staged reveal switches them on itself.
    void ShowMarkedSlots(bool staged);
    void OnScrolled();
    void UnhookScrollView();
    void StartReveal();
    eng::Task Reveal();

    eng::Ref<eng::ScrollView> m_HookedView;
    eng::ListenerId m_ScrollListener = 0;
    eng::TaskId m_RevealTask = 0;
    int32_t m_GotoTween = 0;
};

}  // namespace GameMain::Runtime
