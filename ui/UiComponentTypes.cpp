/*
 * Registers the UI component types in one pass by calling each class's own static RegisterType.
 * Where those bodies are shown, they pass a name string to eng::ComponentTypes::Register and add
 * their fields to the builder it returns, so names and fields stay with the class and this list
 * holds neither. The pass keeps no state and returns no result for a caller to check.
 */
#include "ui/UiComponentTypes.h"

#include "platform/effects/UiDissolve.h"
#include "platform/listview/LoopList.h"
#include "platform/listview/LoopListItem.h"
#include "ui/AdaptRecover.h"
#include "ui/CircleStyle.h"
#include "ui/CommonButton.h"
#include "ui/CustomScroll.h"
#include "ui/EventTriggerListener.h"
#include "ui/LTTween.h"
#include "ui/LTTweenAnimation.h"
#include "ui/LayerToggle.h"
#include "ui/LoopScroll.h"
#include "ui/PointerEventListener.h"
#include "ui/PropagateEventTrigger.h"
#include "ui/RepeatPressEventTrigger.h"
#include "ui/ScrollEventListener.h"
#include "ui/StringUI.h"
#include "ui/TabContainer.h"
#include "ui/TabItem.h"
#include "ui/TabViewGroup.h"
#include "ui/TabViewItem.h"
#include "ui/ToggleTab.h"
#include "ui/ToggleTabGroup.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenGroupAlpha.h"
#include "ui/TweenPosition.h"
#include "ui/TweenProxy.h"
#include "ui/TweenScale.h"
#include "ui/UIBtnSound.h"
#include "ui/UIEffectAnimation.h"
#include "ui/UIListContainer.h"
#include "ui/UIListGroupClass.h"
#include "ui/UISpineAnimation.h"
#include "ui/UnityAnimation.h"

namespace GameMain::Runtime {

void UiComponentTypes::Register() {
    // Forms: small tweens and widgets.
    TweenAlpha::RegisterType();
    TweenGroupAlpha::RegisterType();
    TweenPosition::RegisterType();
    TweenScale::RegisterType();
    TweenProxy::RegisterType();
    StringUI::RegisterType();
    UIBtnSound::RegisterType();
    CommonButton::RegisterType();
    AdaptRecover::RegisterType();
    // ---- lists, listeners and the carousel ----
    lv::LoopList::RegisterType();
    lv::LoopListItem::RegisterType();
    UIListContainer::RegisterType();
    // The concrete list class is registered, while its base RecyclingList has no call of its own
    // in this list.
    UIListGroupClass::RegisterType();
    CustomScroll::RegisterType();
    EventTriggerListener::RegisterType();
    PointerEventListener::RegisterType();
    ScrollEventListener::RegisterType();
    RepeatPressEventTrigger::RegisterType();
    PropagateEventTrigger::RegisterType();
    LoopScroll::RegisterType();
    CircleStyle::RegisterType();
    // Tab bars and tab pages.
    LayerToggle::RegisterType();
    TabItem::RegisterType();
    TabContainer::RegisterType();
    ToggleTab::RegisterType();
    ToggleTabGroup::RegisterType();
    TabViewItem::RegisterType();
    TabViewGroup::RegisterType();
    // The designers' animations, and the effect one of them plays.
    fx::UiDissolve::RegisterType();
    LTTweenAnimation::RegisterType();
    LTTween::RegisterType();
    // UIAnimation, the base of this class and of UISpineAnimation, has no entry here either. Both
    // pass their builder through AnimationFields before adding their own field, here m_animation
    // and for UISpineAnimation spineObj.
    UnityAnimation::RegisterType();
    UIEffectAnimation::RegisterType();
    UISpineAnimation::RegisterType();
}

}  // namespace GameMain::Runtime
