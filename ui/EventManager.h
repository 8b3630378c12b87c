#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/StateLife.h"
#include "ui/UnityEventInfo.h"

namespace GameMain::Runtime {

// The one registry of control events bound to script functions, per owner: a form, a widget
// bridge or an entity, keyed by the owner component's instance id (`formName`). The event a
// script passes picks the kind by its class (the first kind of Kinds() it is); the listener
// goes to the matching event of the control on `go`. A button's click is then taken at most
// once per 0.5 s of real time per registration (re-armed by a task on GameEntry.Base, also
// when the handler fails) and plays the common click sound ("GameMain"
// ."PlayUIConmonClickSound") unless the button carries UIBtnSound; a toggle-tab switch plays
// the sound on every switch; the other kinds pass the event's value on. Handlers are called
// unprotected: the control event's dispatcher logs their errors.
//
// Each entry detaches only the listener it added, so other bindings of the same control stay.
// Dropping an entry releases its function; the registry drops every entry when the script
// state closes.
class EventManager {
public:
    enum class Behaviour { Click, Switch, Plain };
    // The control of a kind found on an object, and its event that takes the listener.
    struct Binding {
        eng::Component* control = nullptr;
        eng::ControlEventBase* event = nullptr;
    };
    struct EventKind {
        std::string name;
        std::function<bool(const eng::ControlEventBase&)> matches;
        std::function<Binding(eng::GameObject&)> find;
        Behaviour behaviour = Behaviour::Plain;
    };
    // The kind of events of class E, bound to the event `member` of the control C on the object.
    template <typename E, typename C, auto Member>
    static EventKind KindOf(std::string name, Behaviour behaviour) {
        return {std::move(name),
                [](const eng::ControlEventBase& e) { return dynamic_cast<const E*>(&e) != nullptr; },
                [](eng::GameObject& go) {
                    C* c = go.GetComponent<C>();
                    return c ? Binding{c, &(c->*Member)} : Binding{};
                },
                behaviour};
    }
    // The kinds in the order they are tested: button click, input end-of-edit, input change,
    // slider, drop-down, toggle, scroll view, then the kinds added since (the toggle-tab switch
    // comes with its control). The built-in event classes are unrelated, so an added kind's
    // place only matters for a class derived from one of them.
    static const std::vector<EventKind>& Kinds();
    // Adds a kind, or replaces the one of the same name.
    static void AddKind(EventKind kind);
    // The event of go's control of the first Switch kind; an empty binding when none.
    static Binding FindSwitchEvent(eng::GameObject& go);
    // The common click sound, unless go carries UIBtnSound; a missing function is logged.
    static void PlayCommonClickSound(const eng::GameObject& go);

    static EventManager& GetInstance();

    // Records and binds one registration. A missing go or control (for a known kind) is logged
    // and records nothing; an unknown kind or no event is recorded and bound to nothing.
    void AddEventListener(int32_t formName, eng::ControlEventBase* unityEvent, eng::GameObject* go,
                          luab::LuaFunction luaFunction);
    // Drops the owner's first entry of that object and that event, with its listener.
    void RemoveEventListener(int32_t formName, const eng::GameObject* go, const eng::ControlEventBase* unityEvent);
    // Drops every entry of the owner (a destroyed control needs no unbinding) and forgets it.
    void RemoveFormNameAllEventListener(int32_t formName);

    bool HasOwner(int32_t formName) const { return eventDictionary.count(formName) != 0; }
    int EntryCount(int32_t formName) const;

    // Seconds of real time a click waits for the next.
    static constexpr double ClickInterval = 0.5;

private:
    using Entry = std::shared_ptr<UnityEventInfo>;
    static std::vector<EventKind>& KindTable();
    static void Unbind(UnityEventInfo& info);
    static void Click(const Entry& info);
    static void Rearm(const Entry& info);
    void WatchState(const luab::LuaFunction& fn);
    void DropAll();

    std::unordered_map<int32_t, std::vector<Entry>> eventDictionary;
    std::weak_ptr<luab::StateLife> m_WatchedState;
};

}  // namespace GameMain::Runtime
