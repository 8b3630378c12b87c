/*
 * Gives each slot of a recycling list its own Lua object, made by one controller module.
 * SlotCreated makes and maps the object, RefreshItem finds it again through the slot's
 * RectTransform, and the remove calls destroy the objects before the slots. Indices are zero-based
 * here and go to the item objects one-based.
 */
#include "ui/UIListGroupClass.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/lua/Convert.h"
#include "ui/ItemScripts.h"

namespace GameMain::Runtime {

void UIListGroupClass::SetModuleNames(const std::string& name) {
    luaItemCtrl = name;
    luaItemView.clear();
}

// Gives an invalid table for a slot out of range or without an entry, which callers can test with
// IsValid.
luab::LuaTable UIListGroupClass::ItemObject(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= items.size()) return {};
    eng::Ref<eng::RectTransform> key = items[static_cast<size_t>(slot)];
    auto found = std::find_if(ItemLuaMap.begin(), ItemLuaMap.end(), [&](const auto& e) { return e.first == key; });
    return found != ItemLuaMap.end() ? found->second : luab::LuaTable();
}

void UIListGroupClass::SlotCreated(int i, eng::RectTransform& slot, bool) {
    if (!ItemScripts::HostExists()) return;
    luab::LuaTable object;
    if (auto results = ItemScripts::Call(*this, luaItemCtrl, "Creat"); results && !results->empty())
        object = luab::LuaTable(results->front());
    if (object.IsValid()) {
        ItemScripts::CallOn(*this, object, luaItemCtrl, "InitObj", slot.GetGameObject());
        // A slot beyond the data gets InitObj but no Start, since there is no item to pass.
        if (i < ChildCount()) ItemScripts::CallOn(*this, object, luaItemCtrl, "Start", itemData[static_cast<size_t>(i)], i + 1);
    }
    eng::Ref<eng::RectTransform> key(&slot);
    // Drops an older entry for this slot and those whose slot object is gone, so a lookup finds
    // one current entry.
    std::erase_if(ItemLuaMap, [&](const auto& e) { return e.first == key || !e.first; });
    ItemLuaMap.emplace_back(key, std::move(object));
}

void UIListGroupClass::RefreshItem(int slot, int dataIndex) {
    luab::LuaTable object = ItemObject(slot);
    if (!object.IsValid()) {
        // Neither slot nor dataIndex is range-checked here, so callers must pass valid ones.
        eng::RectTransform* rect = items[static_cast<size_t>(slot)].Get();
        eng::EngineLog::Error(base::Format("ItemClass为空 ({0})", rect ? rect->GetGameObject()->Path() : Path()));
        return;
    }
    // Slot 2 showing data index 9 is passed as 3 and 10.
    ItemScripts::CallOn(*this, object, luaItemCtrl, "Refresh", itemData[static_cast<size_t>(dataIndex)], slot + 1,
                        dataIndex + 1);
}

void UIListGroupClass::DestroyItemObjects() {
    // The map is emptied before any script runs, so a Destroy handler that removes items again
    // finds nothing to destroy twice.
    auto mapped = std::move(ItemLuaMap);
    ItemLuaMap.clear();
    if (!ItemScripts::HostExists()) return;
    for (const auto& [slot, object] : mapped)
        if (eng::RectTransform* rect = slot.Get())
            ItemScripts::CallOn(*this, object, luaItemCtrl, "Destroy", rect->GetGameObject());
}

void UIListGroupClass::RemoveAllItem() {
    // Comes before the base call because Destroy is handed the slot's game object, which must
    // still exist.
    DestroyItemObjects();
    RecyclingList::RemoveAllItem();
}

void UIListGroupClass::RemoveAll() {
    DestroyItemObjects();
    RecyclingList::RemoveAll();
}

void UIListGroupClass::RevealStarting() {
    eng::EngineLog::Info(base::Format("物品延迟{0}创建", showScrollItemTime));
}

void UIListGroupClass::GotoWithFunc(int index, luab::LuaFunction f, bool isTweenMove) {
    if (!m_Ready || index < 0 || index >= ChildCount()) return;
    auto call = [f = std::move(f), index] {
        // The callback receives the zero-based index, unlike the item calls.
        if (f.IsValid()) f.Call(index);
    };
    // Without a tween the list does not scroll here; the callback runs at once.
    if (!isTweenMove) return call();
    int gotoMaxLine = std::max(0, Lines(ChildCount()) - totalCount + 1);
    TweenToLine(std::min(index / maxPerLine, gotoMaxLine), 2, call);
}

void UIListGroupClass::RefreshAllWithStart() {
    // Walks data indices from 0 up to endIndex, and those that no slot shows are skipped.
    for (int i = 0; i < endIndex && i < ChildCount(); ++i) {
        int slot = SlotShowing(i);
        if (slot < 0) continue;
        luab::LuaTable object = ItemObject(slot);
        ItemScripts::CallOn(*this, object, luaItemCtrl, "Refresh", itemData[static_cast<size_t>(i)], slot + 1, i + 1);
    }
}

void UIListGroupClass::UpdateAllDataWithStart(const luab::LuaRef& data) {
    // The new data must be in place first, as the refresh reads itemData.
    InitData(data);
    RefreshAllWithStart();
}

void UIListGroupClass::RegisterType() {
    auto builder = eng::ComponentTypes::Register<UIListGroupClass>("UIListGroupClass");
    ListFields(builder);
}

}  // namespace GameMain::Runtime
