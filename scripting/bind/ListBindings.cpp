/*
 * Registers the scroll lists, the UI event listeners and the loop list with the script registrar.
 * Members that several classes share are added by function templates, which take a class
 * registration that is still open and so must run between BeginClass and EndClass. Script
 * functions and tables are moved into the native objects that use them. For events, scripts can
 * both set callbacks on a listener and raise an event by hand with a record.
 */
#include "scripting/bind/ListBindings.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/events/AxisEventData.h"
#include "platform/engine/ui/events/BaseEventData.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "platform/listview/LoopList.h"
#include "platform/listview/LoopListItem.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/Registrar.h"
#include "ui/CustomScroll.h"
#include "ui/EventTriggerListener.h"
#include "ui/ExecuteEventsUtility.h"
#include "ui/LoopScroll.h"
#include "ui/PointerEventListener.h"
#include "ui/PropagateEventTrigger.h"
#include "ui/RepeatPressEventTrigger.h"
#include "ui/ScrollEventListener.h"
#include "ui/UIListContainer.h"
#include "ui/UIListGroupClass.h"

namespace GameMain::Runtime {

using eng::UiEventKind;
using luab::ClassRegistrar;
using luab::LuaFunction;
using luab::LuaRef;
using luab::LuaTable;
using luab::Registrar;

namespace {
// Gives the script method name for an event kind.
const char* EventMethodName(UiEventKind kind) {
    // The table is indexed by the numeric value of the kind, so its order must match the
    // declaration order of UiEventKind and not the chain order further down. Value 5, for example,
    // gives OnDrag. A new kind needs its name at the same position, or the names after it shift.
    static const char* const names[] = {
        "OnPointerEnter", "OnPointerExit", "OnPointerDown", "OnPointerUp", "OnPointerClick", "OnDrag",
        "OnDrop", "OnScroll", "OnUpdateSelected", "OnSelect", "OnDeselect", "OnMove",
        "OnInitializePotentialDrag", "OnBeginDrag", "OnEndDrag", "OnSubmit", "OnCancel"};
    // There is no range check, so the kind must be one of the seventeen. The names are string
    // literals and stay valid for the whole run.
    return names[static_cast<int>(kind)];
}

// Scripts raise an event by hand with the record it needs (a pointer record for the pointer
// kinds, an axis record for a move); nil raises nothing.
template <typename T>
void EventMethods(ClassRegistrar<T>& c, std::initializer_list<UiEventKind> kinds) {
    // Registers one method per kind. The kind is captured by value because the methods are called
    // long after this loop has ended.
    for (UiEventKind kind : kinds)
        c.Method(EventMethodName(kind), [kind](T& self, eng::BaseEventData* data) {
            // HandleUi takes a reference, so the null test has to come before the record is
            // dereferenced.
            if (data) self.HandleUi(kind, *data);
        });
}

// The seventeen kinds in the order of the listener's chains.
const std::initializer_list<UiEventKind> kChainOrder = {
    UiEventKind::PointerEnter, UiEventKind::PointerExit, UiEventKind::PointerDown, UiEventKind::PointerUp,
    UiEventKind::PointerClick, UiEventKind::InitializePotentialDrag, UiEventKind::BeginDrag, UiEventKind::Drag,
    UiEventKind::EndDrag, UiEventKind::Drop, UiEventKind::Scroll, UiEventKind::UpdateSelected,
    UiEventKind::Select, UiEventKind::Deselect, UiEventKind::Move, UiEventKind::Submit, UiEventKind::Cancel};

// What the three lists share, besides each one's own operations.
template <typename T>
void ListMembers(ClassRegistrar<T>& c) {
    // The fields are named through RecyclingList, so T must derive from it, and all three lists
    // expose the same base members. Reading itemData returns the stored value, but writing it
    // calls InitData, so list.itemData = t does whatever that function does and is not a plain
    // store. childCount has no setter.
    c.Method("Init", [](T& l, std::string name, LuaRef data) { l.Init(name, data); })
        .Method("RefreshChild", [](T& l, int index, LuaTable table) { l.RefreshChild(index, std::move(table)); })
        .Method("BackTop", [](T& l) { l.BackTop(); })
        .Method("BackBottom", [](T& l) { l.BackBottom(); })
        .Method("Goto", [](T& l, int index) { l.Goto(index); })
        .Method("AddClick", [](T& l, eng::GameObject* go, LuaFunction fn, int slotNumber) {
            // The list takes over the script function; the slot number is passed on unchanged.
            l.AddClick(go, std::move(fn), slotNumber);
        })
        .Method("RefreshAll", [](T& l) { l.RefreshAll(); })
        .Method("RemoveAll", [](T& l) { l.RemoveAll(); })
        .Method("StopShowCoroutine", [](T& l) { l.StopShowCoroutine(); })
        .Field("arrangement", &RecyclingList::arrangement)
        .Field("horizontalAlign", &RecyclingList::horizontalAlign)
        .Field("verticalAlign", &RecyclingList::verticalAlign)
        .Field("item", &RecyclingList::item)
        .Field("tweenSpeed", &RecyclingList::tweenSpeed)
        .Field("itemSize", &RecyclingList::itemSize)
        .Field("content", &RecyclingList::content)
        .Field("showScrollItemTime", &RecyclingList::showScrollItemTime)
        .Property("itemData", [](T& l) { return l.itemData; }, [](T& l, LuaRef data) { l.InitData(data); })
        .Property("childCount", [](T& l) { return l.ChildCount(); });
}

// UIListContainer's and UIListGroupClass's whole-data operations.
template <typename T>
void DataMembers(ClassRegistrar<T>& c) {
    // Used by two of the three lists; CustomScroll works with single children instead. The data
    // goes on as a LuaRef, so its shape is not checked here.
    c.Method("EditorList", [](T& l) { l.EditorList(); })
        .Method("UpdateAllList", [](T& l, LuaRef data) { l.UpdateAllList(data); })
        .Method("UpdateAllData", [](T& l, LuaRef data) { l.UpdateAllData(data); })
        .Method("RefreshChildsDataOnly", [](T& l, LuaRef data) { l.RefreshChildsDataOnly(data); });
}
}  // namespace

void BindPropagateEventTrigger(Registrar& r) {
    // The registration is kept in a local because the helper templates take it by non-const
    // reference and so cannot be part of the call chain.
    auto c = r.BeginClass<PropagateEventTrigger, eng::EventTrigger>("PropagateEventTrigger");
    // The order differs from kChainOrder but the set is the same: all seventeen kinds can be
    // raised by hand.
    EventMethods(c, {UiEventKind::PointerEnter, UiEventKind::PointerExit, UiEventKind::Drag, UiEventKind::Drop,
                     UiEventKind::PointerDown, UiEventKind::PointerUp, UiEventKind::PointerClick, UiEventKind::Select,
                     UiEventKind::Deselect, UiEventKind::Scroll, UiEventKind::Move, UiEventKind::UpdateSelected,
                     UiEventKind::InitializePotentialDrag, UiEventKind::BeginDrag, UiEventKind::EndDrag,
                     UiEventKind::Submit, UiEventKind::Cancel});
    // EndClass comes last because it closes the registration that the lines above add to.
    c.Field("isStopAllEventPropagate", &PropagateEventTrigger::isStopAllEventPropagate).EndClass();
}

void BindCustomScroll(Registrar& r) {
    auto c = r.BeginClass<CustomScroll, eng::ScriptComponent>("CustomScroll");
    // The shared list members go in first, followed by the operations on single children that only
    // this list has.
    ListMembers(c);
    // The index goes to the list as the script gave it, with no shift between 1-based and 0-based
    // counting. The table is moved in.
    c.Method("AddChildByIndex", [](CustomScroll& l, int index, LuaTable t) { l.AddChildByIndex(index, std::move(t)); })
        .Method("AddChild", [](CustomScroll& l, LuaTable t) { l.AddChild(std::move(t)); })
        .Method("RemoveChild", [](CustomScroll& l, int index) { l.RemoveChild(index); })
        .EndClass();
}

void BindEventTriggerListener(Registrar& r) {
    using L = EventTriggerListener;
    // Methods and callbacks differ only in the case of their first letter: listener.onDrag is the
    // field that holds the callback, while listener:OnDrag(data) raises the event.
    auto c = r.BeginClass<L, eng::EventTrigger>("EventTriggerListener");
    c.StaticFunction("GetListener", &L::GetListener);
    // Covers all seventeen kinds, and each of them also has a callback field below.
    EventMethods(c, kChainOrder);
    // The value-change functions are static, so scripts call them on the class and not on a
    // listener. The three delegate types are registered here inside the class, and again in a
    // module of the same name by BindListenerDelegates.
    c.StaticFunction("OnValueChanged", &L::OnValueChanged)
        .StaticFunction("OnSliderValueChanged", &L::OnSliderValueChanged)
        .StaticFunction("OnInputFieldValueChanged", &L::OnInputFieldValueChanged)
        .StaticFunction("OnScrollRectValueChanged", &L::OnScrollRectValueChanged)
        .DelegateConstructor<L::BaseEventDelegate>("BaseEventDelegate")
        .DelegateConstructor<L::AxisEventDelegate>("AxisEventDelegate")
        .DelegateConstructor<L::PointerEventDelegate>("PointerEventDelegate")
        .Field("onPointerEnter", &L::onPointerEnter)
        .Field("onPointerExit", &L::onPointerExit)
        .Field("onPointerDown", &L::onPointerDown)
        .Field("onPointerUp", &L::onPointerUp)
        .Field("onPointerClick", &L::onPointerClick)
        .Field("onInitializePotentialDrag", &L::onInitializePotentialDrag)
        .Field("onBeginDrag", &L::onBeginDrag)
        .Field("onDrag", &L::onDrag)
        .Field("onEndDrag", &L::onEndDrag)
        .Field("onDrop", &L::onDrop)
        .Field("onScroll", &L::onScroll)
        .Field("onUpdateSelected", &L::onUpdateSelected)
        .Field("onSelect", &L::onSelect)
        .Field("onDeselect", &L::onDeselect)
        .Field("onMove", &L::onMove)
        .Field("onSubmit", &L::onSubmit)
        .Field("onCancel", &L::onCancel)
        .EndClass();
}

void BindScrollEventListener(Registrar& r) {
    using L = ScrollEventListener;
    auto c = r.BeginClass<L, eng::EventTrigger>("ScrollEventListener");
    c.StaticFunction("GetListener", &L::GetListener);
    // Only the three drag phases and the drop are offered, matching the four callback fields
    // below.
    EventMethods(c, {UiEventKind::BeginDrag, UiEventKind::Drag, UiEventKind::EndDrag, UiEventKind::Drop});
    c.DelegateConstructor<L::PointerEventDelegate>("PointerEventDelegate")
        .Field("scrollRect", &L::scrollRect)
        .Field("onBeginDrag", &L::onBeginDrag)
        .Field("onDrag", &L::onDrag)
        .Field("onEndDrag", &L::onEndDrag)
        .Field("onDrop", &L::onDrop)
        .EndClass();
}

void BindRepeatPressEventTrigger(Registrar& r) {
    using T = RepeatPressEventTrigger;
    auto c = r.BeginClass<T, eng::EventTrigger>("RepeatPressEventTrigger");
    c.StaticFunction("GetListener", &T::GetListener);
    // Exit, down and up can be raised by hand. The callbacks onPointerLong and onPointerLongRepeat
    // have no method of their own here, so a script can set them but not raise them directly.
    EventMethods(c, {UiEventKind::PointerExit, UiEventKind::PointerDown, UiEventKind::PointerUp});
    c.DelegateConstructor<T::PointerEventDelegate>("PointerEventDelegate")
        .Field("onPointerExit", &T::onPointerExit)
        .Field("onPointerDown", &T::onPointerDown)
        .Field("onPointerUp", &T::onPointerUp)
        .Field("onPointerLong", &T::onPointerLong)
        .Field("onPointerLongRepeat", &T::onPointerLongRepeat)
        .EndClass();
}

void BindPointerEventListener(Registrar& r) {
    using L = PointerEventListener;
    // The base is the plain script component, not EventTrigger as for the other listeners, so code
    // that expects an EventTrigger cannot take this one.
    auto c = r.BeginClass<L, eng::ScriptComponent>("PointerEventListener");
    c.StaticFunction("GetListener", &L::GetListener);
    // The five pointer kinds have raising methods; onEnable and onDisable are callbacks only.
    EventMethods(c, {UiEventKind::PointerEnter, UiEventKind::PointerExit, UiEventKind::PointerDown,
                     UiEventKind::PointerUp, UiEventKind::PointerClick});
    c.DelegateConstructor<L::ActiveEventDelegate>("ActiveEventDelegate")
        .DelegateConstructor<L::PointerEventDelegate>("PointerEventDelegate")
        .Field("onPointerEnter", &L::onPointerEnter)
        .Field("onPointerExit", &L::onPointerExit)
        .Field("onPointerDown", &L::onPointerDown)
        .Field("onPointerUp", &L::onPointerUp)
        .Field("onPointerClick", &L::onPointerClick)
        .Field("onEnable", &L::onEnable)
        .Field("onDisable", &L::onDisable)
        .EndClass();
}

void BindUIListContainer(Registrar& r) {
    auto c = r.BeginClass<UIListContainer, eng::ScriptComponent>("UIListContainer");
    // This list adds nothing of its own: all its members come from the two helpers.
    DataMembers(c);
    ListMembers(c);
    c.EndClass();
}

void BindUIListGroupClass(Registrar& r) {
    using G = UIListGroupClass;
    // Has everything that UIListContainer has, plus the operations registered below.
    auto c = r.BeginClass<G, eng::ScriptComponent>("UIListGroupClass");
    DataMembers(c);
    ListMembers(c);
    // The shape without isTweenMove leaves that choice to the native default. In both shapes the
    // function is moved into the call.
    c.Method("GotoWithFunc", [](G& l, int index, LuaFunction f) { l.GotoWithFunc(index, std::move(f)); },
             [](G& l, int index, LuaFunction f, bool isTweenMove) { l.GotoWithFunc(index, std::move(f), isTweenMove); })
        .Method("RefreshAllWithStart", &G::RefreshAllWithStart)
        .Method("UpdateAllDataWithStart", [](G& l, LuaRef data) { l.UpdateAllDataWithStart(data); })
        .EndClass();
}

// This list does not use ListMembers: Init and AddClick are written out, and the other members are
// its own. The three drag handlers take their record by reference, so the lambdas ignore a null
// record instead of dereferencing it.
void BindLoopScroll(Registrar& r) {
    r.BeginClass<LoopScroll, eng::ScriptComponent>("LoopScroll")
        .Method("Init", [](LoopScroll& l, std::string name, LuaRef data) { l.Init(name, data); })
        .Method("RefreshItemList", &LoopScroll::RefreshItemList)
        // Scripts name an item by its slot number (1-based); the records are not theirs.
        .Method("RefreshItem", [](LoopScroll& l, int slotNumber) {
            // The lower bound is tested first because a negative number cast to size_t would
            // become huge. With 5 items, slot 1 refreshes element 0 and slot 5 element 4, while 0
            // and 6 do nothing and raise no error.
            if (slotNumber >= 1 && static_cast<size_t>(slotNumber) <= l.loopItemList.size())
                l.RefreshItem(l.loopItemList[static_cast<size_t>(slotNumber - 1)]);
        })
        .Method("GetData", &LoopScroll::GetData)
        .Method("GetDataCount", &LoopScroll::GetDataCount)
        .Method("AddClick", [](LoopScroll& l, eng::GameObject* go, LuaFunction fn, int slotNumber) {
            // Same argument order as AddClick on the other lists, so scripts can treat them alike.
            l.AddClick(go, std::move(fn), slotNumber);
        })
        .Method("OnBeginDrag", [](LoopScroll& l, eng::PointerEventData* d) { if (d) l.OnBeginDrag(*d); })
        .Method("OnDrag", [](LoopScroll& l, eng::PointerEventData* d) { if (d) l.OnDrag(*d); })
        .Method("OnEndDrag", [](LoopScroll& l, eng::PointerEventData* d) { if (d) l.OnEndDrag(*d); })
        .Method("DragVertical", &LoopScroll::DragVertical)
        .Method("DragHorizontal", &LoopScroll::DragHorizontal)
        .Method("AdjustLocationY", &LoopScroll::AdjustLocationY)
        .Method("AdjustLocationX", &LoopScroll::AdjustLocationX)
        .Field("objList", &LoopScroll::objList)
        .Field("threshold", &LoopScroll::threshold)
        .Field("dir", &LoopScroll::dir)
        .EndClass();
}

void BindExecuteEventsUtility(Registrar& r) {
    // Registered without a base class, unlike the components in the rest of these bindings.
    r.BeginClass<ExecuteEventsUtility>("ExecuteEventsUtility")
        .Constructor<>()
        .StaticFunction("SimulateClickFunc", &ExecuteEventsUtility::SimulateClickFunc)
        .EndClass();
}

// Registers the listeners' delegate types a second time, in modules named after the classes. A
// delegate type added to a listener class has to be added here too if scripts are to find it under
// both.
void BindListenerDelegates(Registrar& r) {
    // The same three types as in BindEventTriggerListener.
    r.BeginModule("EventTriggerListener")
        .DelegateConstructor<EventTriggerListener::PointerEventDelegate>("PointerEventDelegate")
        .DelegateConstructor<EventTriggerListener::BaseEventDelegate>("BaseEventDelegate")
        .DelegateConstructor<EventTriggerListener::AxisEventDelegate>("AxisEventDelegate")
        .EndModule();
    r.BeginModule("ScrollEventListener")
        .DelegateConstructor<ScrollEventListener::PointerEventDelegate>("PointerEventDelegate")
        .EndModule();
    r.BeginModule("RepeatPressEventTrigger")
        .DelegateConstructor<RepeatPressEventTrigger::PointerEventDelegate>("PointerEventDelegate")
        .EndModule();
    // This listener has two delegate types, and both are repeated here.
    r.BeginModule("PointerEventListener")
        .DelegateConstructor<PointerEventListener::PointerEventDelegate>("PointerEventDelegate")
        .DelegateConstructor<PointerEventListener::ActiveEventDelegate>("ActiveEventDelegate")
        .EndModule();
}

void BindListView(Registrar& r) {
    using lv::LoopList;
    using lv::LoopListItem;
    r.BeginClass<LoopList, eng::ScriptComponent>("LoopList")
        // provider(list, index) returns the item object for the index, usually list:NewItem(...).
        .Method("Init", [](LoopList& list, int count, LuaFunction provider) {
            // The script function is moved into the native callback, so it stays referenced for as
            // long as the list keeps that callback.
            list.Init(count, [provider = std::move(provider)](LoopList& view, int index) -> LoopListItem* {
                // The list is passed by address, so the script gets the object itself and can call
                // NewItem on it.
                std::vector<LuaRef> results = provider.Call(&view, index);
                // Only the first result counts. No result at all, or a first one that does not
                // convert to an item, gives the list a null pointer; the empty test must come
                // first because front() needs an element.
                return results.empty() ? nullptr : results.front().As<LoopListItem*>().value_or(nullptr);
            });
        })
        .Method("NewItem", [](LoopList& list, std::string templateName) { return list.NewItem(templateName); })
        .Method("ShownItemCount", &LoopList::ShownItemCount)
        .Method("ShownItem", &LoopList::ShownItem)
        // fn(list, item) once a glide to the centre is over; nil takes it away.
        .Method("SetSnapFinished", [](LoopList& list, LuaFunction fn) {
            // Clears the callback and returns at once. Otherwise an invalid function would be
            // wrapped below and called at the end of the next glide.
            if (!fn.IsValid()) return void(list.onSnapItemFinished = nullptr);
            // Setting a new function replaces the previous one, so there is one snap callback per
            // list. Its results are ignored.
            list.onSnapItemFinished = [fn = std::move(fn)](LoopList& view, LoopListItem& item) { fn.Call(&view, &item); };
        })
        .EndClass();
    // The index can be written as well as read, while distance has only a getter.
    r.BeginClass<LoopListItem, eng::ScriptComponent>("LoopListItem")
        .Property("index", &LoopListItem::ItemIndex, &LoopListItem::SetItemIndex)
        .Property("distance", &LoopListItem::DistanceWithViewPortSnapCenter)
        .EndClass();
}

}  // namespace GameMain::Runtime
