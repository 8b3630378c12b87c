#pragma once
#include "platform/engine/ui/events/UiEventKind.h"

namespace eng {

class BaseEventData;
class GameObject;

// Delivers UI events to the IUiHandler components of objects. A handler counts when its
// component is alive and, for a ScriptComponent, enabled and active.
class UiDispatch {
public:
    // Runs every handler of kind on target, each under the dispatcher; true when any ran.
    static bool OnObject(GameObject* target, UiEventKind kind, BaseEventData& data);
    // The first object from target upwards with a handler of kind, after running its
    // handlers; null when none.
    static GameObject* OnHierarchy(GameObject* target, UiEventKind kind, BaseEventData& data);
    // The first object from target upwards with a handler of kind; null when none.
    static GameObject* FindHandler(GameObject* target, UiEventKind kind);
};

}  // namespace eng
