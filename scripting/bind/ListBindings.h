#pragma once

namespace luab {
class Registrar;
}

namespace GameMain::Runtime {

// Module "GameMain.Runtime": the recycling lists, the listeners, the carousel and the
// simulated clicks, one function per row.
void BindPropagateEventTrigger(luab::Registrar& r);
void BindCustomScroll(luab::Registrar& r);
void BindEventTriggerListener(luab::Registrar& r);
void BindScrollEventListener(luab::Registrar& r);
void BindRepeatPressEventTrigger(luab::Registrar& r);
void BindPointerEventListener(luab::Registrar& r);
void BindUIListContainer(luab::Registrar& r);
void BindUIListGroupClass(luab::Registrar& r);
void BindLoopScroll(luab::Registrar& r);
void BindExecuteEventsUtility(luab::Registrar& r);
// The listeners' delegate constructors, each in a module named after its class.
void BindListenerDelegates(luab::Registrar& r);
// Module "ListView": the looping list view, as far as scripts set one up.
void BindListView(luab::Registrar& r);

}  // namespace GameMain::Runtime
