/*
 * Lets script handlers take over drags that would otherwise move a scroll view. GetListener binds
 * a script table and a view to the object, and the three drag events then pass through Route,
 * which picks one of the two receivers for each event.
 */
#include "ui/ScrollEventListener.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace GameMain::Runtime {

ScrollEventListener* ScrollEventListener::GetListener(luab::LuaTable table, eng::GameObject* go,
                                                      eng::ScrollView* scrollRect) {
    if (!go || !go->IsAlive()) return nullptr;
    auto* listener = go->GetOrAddComponent<ScrollEventListener>();
    listener->scrollRect = scrollRect;
    listener->m_Table = std::move(table);
    return listener;
}

void ScrollEventListener::Route(const PointerEventDelegate& chain, void (eng::ScrollView::*handling)(const eng::PointerEventData&),
                                eng::PointerEventData& data) {
    // The choice is made per event: with just onDrag set, the drag itself goes to the script while
    // its begin and end still reach the view.
    if (!chain.Empty()) return chain(m_Table, GetGameObject(), &data);
    // The pointer is fetched anew for each event, since the view can be destroyed while this
    // listener lives on.
    if (eng::ScrollView* view = scrollRect.Get()) (view->*handling)(data);
}

void ScrollEventListener::OnBeginDrag(eng::PointerEventData& data) { Route(onBeginDrag, &eng::ScrollView::OnBeginDrag, data); }
void ScrollEventListener::OnDrag(eng::PointerEventData& data) { Route(onDrag, &eng::ScrollView::OnDrag, data); }
void ScrollEventListener::OnEndDrag(eng::PointerEventData& data) { Route(onEndDrag, &eng::ScrollView::OnEndDrag, data); }

void ScrollEventListener::OnDrop(eng::PointerEventData& data) { onDrop(m_Table, GetGameObject(), &data); }

// Lets go of the script table at destruction, so that a leftover reference to this component does
// not keep it from being collected.
void ScrollEventListener::OnDestroy() { m_Table.Reset(); }

void ScrollEventListener::RegisterType() {
    auto builder = eng::ComponentTypes::Register<ScrollEventListener>("ScrollEventListener")
                       .Field("scrollRect", &ScrollEventListener::scrollRect);
    TriggerFields(builder);
}

}  // namespace GameMain::Runtime
