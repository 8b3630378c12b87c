/*
 * Shows a long script data array in a scroll view with just enough slot objects to fill the
 * viewport plus one line. Init measures the view, works out the counts and start position, then
 * loads the data; nothing is laid out until m_Ready is set. Scrolling leads through OnScrolled to
 * LayoutWindow, which keeps the slots still in the window and gives the others new positions,
 * names and data. A slot's object name holds its data index, and itemState is rebuilt from those
 * names on each layout. Script calls can come back into the list, so loops read sizes afresh.
 */
#include "ui/RecyclingList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/lua/Convert.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "ui/ItemScripts.h"

namespace GameMain::Runtime {

namespace {
// Counts beyond this mean sizes that make no sense for a screen.
constexpr double kMostPerWindow = 100000;

// The data index a slot's name holds; -1 when the name is not a whole number.
int NameToIndex(const std::string& name) {
    // The end check refuses trailing text: "12" gives 12, but "12a" gives -1.
    int value = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

// Clamped before the cast, because converting a double outside the range of int is undefined.
int ToLine(double value) { return static_cast<int>(std::clamp(std::floor(value), 0.0, 1e9)); }

int Ceil(double value) { return static_cast<int>(std::ceil(value)); }

base::Vector3 Flat(base::Vector2 v) { return {v.x, v.y, 0}; }
}  // namespace

std::string RecyclingList::Path() const { return GetGameObject() ? GetGameObject()->Path() : std::string(); }

// ---- Set-up ----

void RecyclingList::Init(const std::string& name, const luab::LuaRef& data) {
    // m_Ready goes up only once view, sizes, counts and start position are all known, in that
    // order, as each step uses the one before. The data is loaded even when set-up fails, so the
    // data array is filled while no slots are built.
    SetModuleNames(name);
    m_Ready = false;
    if (FindView()) {
        AnchorContent();
        MeasureView();
        if (ComputeCounts()) {
            ComputeStart();
            HookScrollView();
            m_Ready = true;
        }
    }
    SetupData(data);
}

void RecyclingList::SetModuleNames(const std::string& name) {
    luaItemCtrl = name + "Ctrl";
    luaItemView = name + "View";
}

bool RecyclingList::FindView() {
    scrollRect = GetComponent<eng::ScrollView>();
    eng::ScrollView* view = scrollRect.Get();
    // Content assigned beforehand wins over the scroll view's own.
    if (view && !content) content = view->Content();
    const char* missing = !view ? "no ScrollView on its object" : !content ? "no content" : !item ? "no item template" : nullptr;
    if (missing) eng::EngineLog::Warning(base::Format("{0} on '{1}' builds nothing: {2}", TypeName(), Path(), missing));
    return !missing;
}

// With anchors and pivot at the top left, {0, 0} is the start of the list: scrolling down makes
// the anchored y grow, scrolling right makes x negative. The line and clamp calculations rely on
// these signs.
void RecyclingList::AnchorContent() {
    eng::RectTransform* c = content.Get();
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 1});
}

// A missing viewport measures as zero, which ComputeCounts then refuses.
void RecyclingList::MeasureView() {
    eng::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
    viewPort = viewport ? viewport->Rect().Size() : base::Vector2();
    maskSize = viewPort;
    auto* templateRect = item ? dynamic_cast<eng::RectTransform*>(item->GetTransform()) : nullptr;
    itemxy = templateRect ? templateRect->Rect().Size() : base::Vector2();
}

bool RecyclingList::ComputeCounts() {
    bool vertical = arrangement == Arrangement::Vertical;
    // Floating-point division lets a zero item size through to the check below instead of
    // trapping.
    double across = vertical ? viewPort.x / double(itemSize.x) : viewPort.y / double(itemSize.y);
    double along = vertical ? viewPort.y / double(itemSize.y) : viewPort.x / double(itemSize.x);
    double lineStep = vertical ? rowSpace + itemSize.y : columuSpace + itemSize.x;
    const char* problem = nullptr;
    // The tests are written as negated comparisons so that NaN fails them too.
    if (!(itemSize.x > 0 && itemSize.y > 0)) problem = "the item size is not positive";
    else if (!(viewPort.x > 0 && viewPort.y > 0)) problem = "the viewport has no size";
    else if (!(lineStep > 0)) problem = "a line and its gap take no room";
    else if (!(across < kMostPerWindow && along < kMostPerWindow)) problem = "the viewport holds too many items";
    if (problem) {
        maxPerLine = 0;
        totalCount = 0;
        eng::EngineLog::Warning(base::Format("{0} on '{1}' builds nothing: {2}", TypeName(), Path(), problem));
        return false;
    }
    maxPerLine = std::max(1, Ceil(across));
    // One line more than fits, since a scrolled view can cut a line at both ends. A 300 by 450
    // viewport with 100 by 100 items, arranged vertically, gives 3 per line and 5 + 1 = 6 lines.
    totalCount = Ceil(along) + 1;
    return true;
}

// Position of cell 0; y is negative downwards. Right and bottom alignment use the template's
// measured size, while the middle centres a full line: 3 items of 100 with gaps of 10 take 320, so
// in a mask 300 wide x starts at 150 - 160 = -10.
void RecyclingList::ComputeStart() {
    float lineX = itemSize.x * maxPerLine + columuSpace * (maxPerLine - 1);
    float lineY = itemSize.y * maxPerLine + rowSpace * (maxPerLine - 1);
    startPos.x = horizontalAlign == HorizontalAlign::Right    ? maskSize.x - itemxy.x
                 : horizontalAlign == HorizontalAlign::Middle ? maskSize.x * 0.5f - lineX * 0.5f
                                                              : marginLeft;
    startPos.y = verticalAlign == VerticalAlign::Bottom   ? itemxy.y - maskSize.y
                 : verticalAlign == VerticalAlign::Middle ? -(maskSize.y * 0.5f - lineY * 0.5f)
                                                          : -marginTop;
}

void RecyclingList::HookScrollView() {
    // Removing the old listener first keeps a repeated Init from laying out twice per scroll. The
    // hooked view is remembered apart from scrollRect, which FindView may already have changed.
    UnhookScrollView();
    eng::ScrollView* view = scrollRect.Get();
    if (!view) return;
    // The weak reference turns the listener into a no-op once the list is gone.
    eng::Ref<RecyclingList> self(this);
    m_ScrollListener = view->onValueChanged.AddListener([self](base::Vector2) {
        if (RecyclingList* list = self.Get()) list->OnScrolled();
    });
    m_HookedView = view;
}

void RecyclingList::UnhookScrollView() {
    if (eng::ScrollView* view = m_HookedView.Get()) view->onValueChanged.RemoveListener(m_ScrollListener);
    m_HookedView = nullptr;
    m_ScrollListener = 0;
}

void RecyclingList::OnDestroy() {
    UnhookScrollView();
    // Otherwise a running Goto would go on moving the content after the list is destroyed.
    tw::Tweens::Cancel(m_GotoTween);
}

// Forgets the slot records but not the objects: SetChildCount picks up the content's existing
// children again before it clones more.
void RecyclingList::SetupData(const luab::LuaRef& data) {
    items.clear();
    itemState.clear();
    InitData(data);
    Rebuild();
}

void RecyclingList::Rebuild() {
    SetChildCount(ChildCount());
    BackTop();
}

void RecyclingList::InitData(const luab::LuaRef& data) {
    itemData.clear();
    luab::LuaTable table(data);
    // Script arrays count from 1. Elements that are not tables are skipped and later ones close
    // up, so {a, 5, b} gives a at index 0 and b at index 1.
    for (int i = 1, n = table.Length(); i <= n; ++i)
        if (std::optional<luab::LuaTable> element = table.Get<luab::LuaTable>(i)) itemData.push_back(std::move(*element));
}

// ---- Layout ----

int RecyclingList::Lines(int count) const { return maxPerLine > 0 ? (count + maxPerLine - 1) / maxPerLine : 0; }

base::Vector2 RecyclingList::CellOffset(int i) const {
    int line = i / maxPerLine;
    int place = i % maxPerLine;
    bool horizontal = arrangement == Arrangement::Horizontal;
    float x = static_cast<float>(horizontal ? line : place) * itemSize.x;
    float y = static_cast<float>(horizontal ? place : line) * itemSize.y;
    if (horizontalAlign == HorizontalAlign::Right) x = -x;
    if (verticalAlign != VerticalAlign::Bottom) y = -y;
    return startPos + base::Vector2(x, y);
}

// Grows the slots up to one window's worth, fits the content size to count and lays out again.
// Slots are never removed here; surplus ones are switched off by the layout.
void RecyclingList::SetChildCount(int count) {
    if (!m_Ready || totalCount <= 0) return;
    eng::RectTransform* c = content.Get();
    if (!c) return;
    size_t most = static_cast<size_t>(std::min(count, maxPerLine * totalCount));
    // m_Ready and the size are tested on each pass because SlotCreated runs scripts that may set
    // the list up again.
    while (m_Ready && items.size() < most) {
        int i = static_cast<int>(items.size());
        bool cloned = false;
        eng::Transform* child = c->GetChild(i);
        eng::GameObject* slotObject = child ? child->GetGameObject() : nullptr;
        if (!slotObject && item) {
            slotObject = eng::GameObject::Instantiate(item.Get(), c);
            slotObject->GetTransform()->SetLocalScale(base::Vector3::One());
            cloned = true;
        }
        auto* slot = slotObject ? dynamic_cast<eng::RectTransform*>(slotObject->GetTransform()) : nullptr;
        if (!slot) {
            eng::EngineLog::Warning(base::Format("{0} on '{1}': no slot {2} ({3}); no more slots", TypeName(), Path(), i,
                                                 slotObject ? "it has no RectTransform" : "the template is gone"));
            break;
        }
        slot->SetLocalPosition(Flat(CellOffset(i)));
        slotObject->SetName(std::to_string(i));
        // Recorded before the script calls, so a script that comes back into the list finds this
        // slot.
        items.emplace_back(slot);
        SlotCreated(i, *slot, cloned);
    }
    int lines = Lines(count);
    float gaps = static_cast<float>(std::max(lines - 1, 0));
    base::Vector2 at = c->AnchoredPosition();
    if (arrangement == Arrangement::Vertical) {
        // 3 lines of 80 with gaps of 10 and margins of 5 give 10 + 240 + 20 = 270.
        float height = lines == 0 ? 0 : marginTop + marginBottom + lines * itemSize.y + gaps * rowSpace;
        c->SetSizeDelta({viewPort.x, height});
        // After the list shrinks, the old scroll position may lie past the end, so it is pulled
        // back to the last full view: height 270 in a viewport of 200 allows y up to 70.
        if (height > viewPort.y && at.y > height - viewPort.y) c->SetAnchoredPosition({at.x, height - viewPort.y});
    } else {
        float width = lines == 0 ? 0 : marginLeft + marginRight + lines * itemSize.x + gaps * columuSpace;
        c->SetSizeDelta({width, viewPort.y});
        if (width > viewPort.x && at.x < viewPort.x - width) c->SetAnchoredPosition({viewPort.x - width, at.y});
    }
    LayoutWindow(GetCurrentLineIndex());
}

// Adopted children get no script calls here, which is why UpdateAllList ends with RefreshAll.
void RecyclingList::SlotCreated(int i, eng::RectTransform& slot, bool cloned) {
    if (!cloned || !ItemScripts::HostExists()) return;
    ItemScripts::Call(*this, luaItemCtrl, "Awake", this);
    ItemScripts::Call(*this, luaItemView, "Init", i + 1, slot.GetGameObject());
    // The count is tested again because Awake or Init may have changed the data.
    if (i < ChildCount()) ItemScripts::Call(*this, luaItemCtrl, "Start", i + 1, itemData[static_cast<size_t>(i)]);
}

int RecyclingList::GetCurrentLineIndex() const {
    eng::RectTransform* c = content.Get();
    if (!c) return 0;
    base::Vector2 at = c->AnchoredPosition();
    bool vertical = arrangement == Arrangement::Vertical;
    double step = vertical ? rowSpace + itemSize.y : columuSpace + itemSize.x;
    if (!(step > 0)) return 0;
    double distance = vertical ? (at.y > -0.1f ? at.y : -0.1f - marginTop) : (at.x < 0.1f ? at.x : 0.1f - marginLeft);
    return ToLine(std::abs(distance) / step);
}

void RecyclingList::OnScrolled() {
    if (!m_Ready) return;
    int line = GetCurrentLineIndex();
    // Scrolling within one line changes no slot, so most of the work is saved here.
    if (line != scrollLineIndex) LayoutWindow(line);
}

void RecyclingList::MarkSlot(size_t k) {
    if (k >= itemState.size()) itemState.resize(k + 1);
    eng::RectTransform* slot = items[k].Get();
    int d = slot ? NameToIndex(slot->GetGameObject()->Name()) : -1;
    // startIndex and endIndex must already describe the new window. A destroyed slot gets -1 and
    // counts as outside.
    itemState[k] = {d, slot && d >= startIndex && d < endIndex};
}

// In a staged layout only the slots outside are switched off; Reveal switches on the others.
void RecyclingList::ShowMarkedSlots(bool staged) {
    for (size_t k = 0; k < items.size() && k < itemState.size(); ++k) {
        eng::RectTransform* slot = items[k].Get();
        bool in = itemState[k].contain;
        if (slot && (!staged || !in)) slot->GetGameObject()->SetActive(in);
    }
}

void RecyclingList::LayoutWindow(int line) {
    if (!m_Ready || line < 0) return;
    startIndex = line * maxPerLine;
    endIndex = std::min((line + totalCount) * maxPerLine, ChildCount());
    bool staged = showScrollItemTime > 0;
    for (size_t k = 0; k < items.size(); ++k) MarkSlot(k);
    for (int i = startIndex; i < endIndex && i < ChildCount(); ++i) {
        if (SlotShowing(i) >= 0) continue;
        // Sizes are read afresh each time: a script's Refresh may have rebuilt the list.
        size_t free = 0;
        while (free < items.size() && (!items[free] || (free < itemState.size() && itemState[free].contain))) ++free;
        if (free >= items.size()) break;
        if (free >= itemState.size()) itemState.resize(free + 1);
        eng::RectTransform* slot = items[free].Get();
        if (staged) slot->GetGameObject()->SetActive(false);  // its new row comes in turn
        // State, position and name are set before the script's Refresh, so a script asking about
        // this slot gets the new item.
        itemState[free] = {i, true};
        slot->SetLocalPosition(Flat(CellOffset(i)));
        slot->GetGameObject()->SetName(std::to_string(i));
        RefreshItem(static_cast<int>(free), i);
    }
    // Activation once the window is settled: a slot that stays in use is never switched
    // off and on (which would run its objects' enable hooks for nothing).
    ShowMarkedSlots(staged);
    scrollLineIndex = line;
    if (staged) StartReveal();
}

int RecyclingList::SlotShowing(int dataIndex) const {
    for (size_t k = 0; k < itemState.size() && k < items.size(); ++k)
        if (itemState[k].contain && itemState[k].dataIndex == dataIndex) return static_cast<int>(k);
    return -1;
}

luab::LuaTable RecyclingList::ItemOfSlot(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= itemState.size()) return {};
    int d = itemState[static_cast<size_t>(slot)].dataIndex;
    return d >= 0 && d < ChildCount() ? itemData[static_cast<size_t>(d)] : luab::LuaTable();
}

void RecyclingList::RefreshItem(int slot, int dataIndex) {
    ItemScripts::Call(*this, luaItemCtrl, "Refresh", slot + 1, itemData[static_cast<size_t>(dataIndex)]);
}

// ---- Staged reveal ----

void RecyclingList::StartReveal() {
    // Stopping the previous reveal first keeps two from running at once when scrolling is quick.
    StopTask(m_RevealTask);
    m_RevealTask = StartTask(Reveal());
}

eng::Task RecyclingList::Reveal() {
    RevealStarting();
    bool eachSlot = RevealsEachSlot();
    for (size_t k = 0; k < items.size(); ++k) {
        // Waits once before each line's first slot, so with 3 per line before slots 0, 3 and 6.
        if (!eachSlot && maxPerLine > 0 && k % static_cast<size_t>(maxPerLine) == 0)
            co_await eng::WaitGameSeconds(showScrollItemTime);
        // The list may have been emptied or rebuilt during the wait, so slot and state are checked
        // anew.
        if (k >= items.size()) break;
        eng::RectTransform* slot = items[k].Get();
        if (slot && k < itemState.size() && itemState[k].contain) slot->GetGameObject()->SetActive(true);
        if (eachSlot) co_await eng::WaitGameSeconds(showScrollItemTime);
    }
    m_RevealTask = 0;
}

void RecyclingList::StopShowCoroutine() {
    StopTask(m_RevealTask);
    m_RevealTask = 0;
}

// ---- Operations ----

void RecyclingList::RefreshAll() {
    for (int i = startIndex; i < endIndex && i < ChildCount(); ++i) {
        int slot = SlotShowing(i);
        if (slot >= 0) RefreshItem(slot, i);
    }
}

void RecyclingList::RefreshChild(int index, luab::LuaTable table) {
    if (index < 0 || index >= ChildCount()) return;
    // Stored even when the item is out of the window; it then shows once scrolling brings it in.
    itemData[static_cast<size_t>(index)] = std::move(table);
    if (index < startIndex || index >= endIndex) return;
    int slot = SlotShowing(index);
    if (slot >= 0) RefreshItem(slot, index);
}

// Refreshes only the items in the window and leaves content size, slots and scroll position as
// they are.
void RecyclingList::UpdateAllData(const luab::LuaRef& data) {
    InitData(data);
    RefreshAll();
}

void RecyclingList::UpdateAllList(const luab::LuaRef& data) {
    InitData(data);
    // Empties the slot records and hides the objects first, so Rebuild takes the same objects in
    // child order from index 0.
    RemoveAllItem();
    Rebuild();
    RefreshAll();
}

void RecyclingList::RefreshChildsDataOnly(const luab::LuaRef& data) { InitData(data); }

void RecyclingList::DeactivateChildren() {
    eng::RectTransform* c = content.Get();
    if (!c) return;
    // Works on a copy, as switching an object off can run hooks that change the child list.
    for (eng::Transform* child : std::vector<eng::Transform*>(c->Children())) child->GetGameObject()->SetActive(false);
}

void RecyclingList::RemoveAllItem() {
    items.clear();
    itemState.clear();
    DeactivateChildren();
    LayoutWindow(0);
}

void RecyclingList::RemoveAll() {
    StopShowCoroutine();
    items.clear();
    itemState.clear();
    itemData.clear();
    if (eng::RectTransform* c = content.Get())
        for (eng::Transform* child : std::vector<eng::Transform*>(c->Children())) eng::GameObject::Destroy(child->GetGameObject());
    scrollLineIndex = 0;
}

void RecyclingList::BackTop() {
    if (eng::RectTransform* c = content.Get()) c->SetAnchoredPosition({0, 0});
    LayoutWindow(0);
}

void RecyclingList::BackBottom() {
    eng::RectTransform* c = content.Get();
    if (!m_Ready || !c) return;
    base::Vector2 size = c->Rect().Size();
    if (arrangement == Arrangement::Vertical)
        c->SetAnchoredPosition({0, std::max(0.0f, size.y - viewPort.y)});
    else
        c->SetAnchoredPosition({std::min(0.0f, viewPort.x - size.x), 0});
    LayoutWindow(GetCurrentLineIndex());
}

void RecyclingList::Goto(int index) {
    if (!m_Ready || index < 0 || index >= ChildCount()) return;
    int gotoMaxLine = std::max(0, Lines(ChildCount()) - totalCount + 1);
    int line = std::min(index / maxPerLine, gotoMaxLine);
    if (line == scrollLineIndex) return;
    TweenToLine(line, 7, nullptr);
}

void RecyclingList::TweenToLine(int line, int ease, std::function<void()> done) {
    tw::Tweens::Cancel(m_GotoTween);
    m_GotoTween = 0;
    eng::RectTransform* c = content.Get();
    int lines = Lines(ChildCount());
    if (!c || lines == 0) {
        if (done) done();
        return;
    }
    float fraction = static_cast<float>(line) / static_cast<float>(lines);
    double seconds = std::abs(scrollLineIndex - line) * static_cast<double>(tweenSpeed);
    base::Vector2 size = c->Rect().Size();
    tw::Tween* tween = arrangement == Arrangement::Vertical ? tw::Tweens::AnchoredAxis(c, 1, fraction * size.y, seconds)
                                                            : tw::Tweens::AnchoredAxis(c, 0, -fraction * size.x, seconds);
    if (!tween) {
        if (done) done();
        return;
    }
    tween->Ease(ease);
    if (done) tween->OnDone(std::move(done));
    m_GotoTween = tween->Id();
}

void RecyclingList::AddClick(eng::GameObject* go, luab::LuaFunction fn, int slotNumber) {
    auto* button = go && fn.IsValid() ? go->GetComponent<eng::Button>() : nullptr;
    if (!button) return;
    eng::Ref<RecyclingList> self(this);
    eng::Ref<eng::GameObject> target(go);
    // The item is looked up at click time, since a slot changes its data while scrolling. Each
    // call adds another listener, so adding the same handler twice runs it twice.
    button->onClick.AddListener([self, target, fn = std::move(fn), slotNumber] {
        RecyclingList* list = self.Get();
        eng::GameObject* clicked = target.Get();
        if (list && clicked) fn.Call(clicked, slotNumber, list->ItemOfSlot(slotNumber - 1));
    });
}

// The end is not cut to the data count, so loops over this window need their own ChildCount test,
// as in RefreshAll.
void RecyclingList::WindowWithoutLimit() {
    startIndex = scrollLineIndex * maxPerLine;
    endIndex = (scrollLineIndex + totalCount) * maxPerLine;
}

void RecyclingList::AddChildByIndex(int index, luab::LuaTable table) {
    if (index < 0 || index > ChildCount()) return;
    WindowWithoutLimit();
    itemData.insert(itemData.begin() + index, std::move(table));
    itemState.clear();
    SetChildCount(ChildCount());
    // Items from index on have moved up by one while slot names stayed the same, so all shown
    // slots need their data again.
    RefreshAll();
}

void RecyclingList::AddChild(luab::LuaTable table) {
    WindowWithoutLimit();
    itemData.push_back(std::move(table));
    itemState.clear();
    // Appending shifts no item, so the layout alone fills a new or spare slot and no full refresh
    // follows.
    SetChildCount(ChildCount());
}

void RecyclingList::RemoveChild(int index) {
    if (index < 0 || index >= ChildCount()) return;
    WindowWithoutLimit();
    itemData.erase(itemData.begin() + index);
    SetChildCount(ChildCount());
    // Later items have moved down into the indices the slots already show, and the layout alone
    // would not notice.
    RefreshAll();
}

}  // namespace GameMain::Runtime
