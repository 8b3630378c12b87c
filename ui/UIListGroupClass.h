#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"
#include "ui/RecyclingList.h"

namespace eng {
class RectTransform;
}

namespace GameMain::Runtime {

// A recycling list whose every slot has a script object of its own, made by the module
// named by Init: obj = module.Creat(); obj:InitObj(object); obj:Start(data item, index).
// A refresh is obj:Refresh(data item, slot number, data index); a slot without an object
// logs "ItemClass为空" at each refresh. Clearing the slots calls obj:Destroy(object) first.
class UIListGroupClass final : public RecyclingList {
public:
    // As Goto, but also on the current line, with an out-quad ease, and f(index) once the
    // content is there; without isTweenMove nothing moves and f(index) runs at once.
    void GotoWithFunc(int index, luab::LuaFunction f, bool isTweenMove = true);
    // obj:Refresh(data item, slot number, index) for every data index below endIndex that
    // a slot shows.
    void RefreshAllWithStart();
    void UpdateAllDataWithStart(const luab::LuaRef& data);
    // The slot showing the data index, or -1.
    int GetRefreshIndex(int index) const { return SlotShowing(index); }
    // The script object of slot (0-based), or an empty table.
    luab::LuaTable ItemObject(int slot) const;

    void RemoveAll() override;

    static void RegisterType();

protected:
    void SetModuleNames(const std::string& name) override;
    void SlotCreated(int i, eng::RectTransform& slot, bool cloned) override;
    void RefreshItem(int slot, int dataIndex) override;
    void RemoveAllItem() override;
    bool RevealsEachSlot() const override { return true; }
    void RevealStarting() override;

private:
    void DestroyItemObjects();

    // slot object -> its script object
    std::vector<std::pair<eng::Ref<eng::RectTransform>, luab::LuaTable>> ItemLuaMap;
};

}  // namespace GameMain::Runtime
