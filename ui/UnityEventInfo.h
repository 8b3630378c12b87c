#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Task.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/lua/LuaFunction.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace GameMain::Runtime {

// One registration of the control-event registry (EventManager).
struct UnityEventInfo {
    UnityEventInfo() = default;
    UnityEventInfo(const UnityEventInfo&) = delete;
    UnityEventInfo& operator=(const UnityEventInfo&) = delete;
    ~UnityEventInfo() {
        if (eng::ScriptComponent* owner = rearmOwner.Get(); owner && rearmTask) owner->StopTask(rearmTask);
    }

    // The control's object; the control is looked up on it.
    eng::Ref<eng::GameObject> go;
    // The event the script passed: it chose the kind, and names the entry for removal (it is
    // compared, never used).
    const eng::ControlEventBase* unityEvent = nullptr;
    luab::LuaFunction luaFunction;
    // Whether the next click of this registration is taken.
    bool isCanClick = true;
    // The control found on go, its event that got the listener, and the listener's id; unset
    // for a kind the registry does not bind.
    eng::Ref<eng::Component> control;
    eng::ControlEventBase* boundEvent = nullptr;
    eng::ListenerId listenerId = 0;
    // The click's pending re-arm task and the component running it. The task holds the entry
    // by address (a click then counts no reference), so the entry stops it when it goes.
    eng::Ref<eng::ScriptComponent> rearmOwner;
    eng::TaskId rearmTask = 0;
};

}  // namespace GameMain::Runtime
