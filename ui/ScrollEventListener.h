#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaTable.h"

namespace eng {
class GameObject;
class PointerEventData;
class ScrollView;
}  // namespace eng

namespace GameMain::Runtime {

// Drags on an object inside a scroll view: a drag whose chain is set goes to the chain (with
// the listener's script table first), one whose chain is empty to this listener's scroll
// view, which then moves as if dragged itself (no view: ignored). Drops go to their chain
// only; every other event runs the template's trigger entries. Each listener keeps its own
// scroll view, so a drag in one list never moves another; a destroyed view counts as none.
class ScrollEventListener final : public eng::EventTrigger {
public:
    using PointerEventDelegate = luab::Delegate<luab::LuaTable, eng::GameObject*, eng::PointerEventData*>;

    PointerEventDelegate onBeginDrag;
    PointerEventDelegate onDrag;
    PointerEventDelegate onEndDrag;
    PointerEventDelegate onDrop;
    eng::Ref<eng::ScrollView> scrollRect;

    // The object's listener, added when it has none, with this table and scroll view in
    // place of the ones before; null for no object.
    static ScrollEventListener* GetListener(luab::LuaTable table, eng::GameObject* go, eng::ScrollView* scrollRect);
    const luab::LuaTable& Table() const { return m_Table; }

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnDrop(eng::PointerEventData& data) override;

    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    // The chain when it is set, else the scroll view's own handling.
    void Route(const PointerEventDelegate& chain, void (eng::ScrollView::*handling)(const eng::PointerEventData&),
               eng::PointerEventData& data);

    luab::LuaTable m_Table;
};

}  // namespace GameMain::Runtime
