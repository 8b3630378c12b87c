/*
 * Shows or hides one tab page and can place it at a configured position.
 */
#include "ui/TabItem.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

void TabItem::Awake() {
    if (!tabItem) tabItem = eng::Ref<eng::GameObject>(GetGameObject());
}

void TabItem::OnTabSwitch(bool on) {
    // Repeats the default from Awake for a switch that arrives before Awake has run.
    if (!tabItem) tabItem = eng::Ref<eng::GameObject>(GetGameObject());
    GetGameObject()->SetActive(on);
    if (eng::GameObject* page = tabItem.Get()) page->SetActive(on);
}

void TabItem::Position() {
    // Does nothing on an object whose transform is not a rectangle; the z of anchorPos is unused.
    if (auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform()))
        rect->SetAnchoredPosition({anchorPos.x, anchorPos.y});
}

void TabItem::RegisterType() {
    eng::ComponentTypes::Register<TabItem>("TabItem")
        .Field("anchorPos", &TabItem::anchorPos)
        .Field("tabItem", &TabItem::tabItem)
        .Field("MyTabName", &TabItem::MyTabName);
}

}  // namespace GameMain::Runtime
