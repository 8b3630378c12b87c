/*
 * Ties script functions to control events and keeps one shared entry per registration under its
 * owner's id. AddEventListener picks a kind from the event it is given, finds that kind's control
 * on the object and installs a listener that shares the entry, so the entry lives until both the
 * registry and the listener let go. A button click runs through Click, which shuts the gate, has
 * Rearm time its reopening, then plays the sound and calls the function. Each way of dropping
 * entries ends in Unbind, and WatchState must see a function before its entry is stored, so that
 * closing its script state clears it.
 */
#include "ui/EventManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Task.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"
#include "scripting/LuaComponent.h"
#include "scripting/UnityEventExtentions.h"
#include "shell/GameEntry.h"
#include "ui/UIBtnSound.h"

namespace GameMain::Runtime {

namespace {

// The entry stops this task when it goes, so the address stays good while it waits.
eng::Task RearmAfter(UnityEventInfo* info) {
    // The wait counts real time, so a scaled or paused game clock does not lengthen it.
    co_await eng::WaitRealSeconds(EventManager::ClickInterval);
    info->rearmTask = 0;
    info->isCanClick = true;
}

// The state the common sound plays through for go; null when it plays none there (go carries
// its own sound, or there is no script state).
luab::LuaState* SoundStateFor(const eng::GameObject& go) {
    // The static test comes first, so the component lookup on go is made only when it answers
    // true.
    if (UIBtnSound::AnyExists() && go.GetComponent<UIBtnSound>()) return nullptr;
    LuaComponent* lua = GameEntry::Lua();
    luab::LuaState* state = lua ? lua->LuaState() : nullptr;
    return state && state->L() ? state : nullptr;
}

// The common sound, with state's traceback handler at `handler` on top; the handler stays.
// Looked up afresh on every click, so that a replaced function plays from the next one. A raw
// hit is what indexing finds (metatables only answer misses) and the interned names spare the
// hashing; anything else takes the path lookup, which also logs a miss.
void CallSound(luab::LuaState& state, lua_State* L, int handler) {
    // Each raw get replaces the pushed name with the value found, so the table and then the
    // function end up above the handler, where the call expects them.
    state.PushName(L, "GameMain");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1)) {
        state.PushName(L, "PlayUIConmonClickSound");
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1)) {
            state.CallAboveHandler(L, handler, 0);
            return;
        }
    }
    // Drops the handler along with whatever the failed lookup left, since CallPath takes no
    // handler from here. The last line pushes the handler again, so that index `handler` holds it
    // for the caller on this path too.
    lua_settop(L, handler - 1);
    state.CallPath("GameMain.PlayUIConmonClickSound");
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.TracebackRef());
}

}  // namespace

// A local static is built on first use, so AddKind works however early it is called. The order
// matters, because AddEventListener takes the first kind that matches.
std::vector<EventManager::EventKind>& EventManager::KindTable() {
    static std::vector<EventKind> kinds = {
        KindOf<eng::ClickEvent, eng::Button, &eng::Button::onClick>("button click", Behaviour::Click),
        KindOf<eng::EndEditEvent, eng::InputField, &eng::InputField::onEndEdit>("input field end of edit", Behaviour::Plain),
        KindOf<eng::TextChangedEvent, eng::InputField, &eng::InputField::onValueChanged>("input field change", Behaviour::Plain),
        KindOf<eng::FloatChangedEvent, eng::Slider, &eng::Slider::onValueChanged>("slider", Behaviour::Plain),
        KindOf<eng::IntChangedEvent, eng::Dropdown, &eng::Dropdown::onValueChanged>("drop-down", Behaviour::Plain),
        KindOf<eng::BoolChangedEvent, eng::Toggle, &eng::Toggle::onValueChanged>("toggle", Behaviour::Plain),
        KindOf<eng::ScrollChangedEvent, eng::ScrollView, &eng::ScrollView::onValueChanged>("scroll view", Behaviour::Plain),
    };
    return kinds;
}

const std::vector<EventManager::EventKind>& EventManager::Kinds() { return KindTable(); }

// A replacement keeps its predecessor's place in the test order, while a new name goes last.
// Adding may move the table's storage, so pointers into Kinds() must not be kept across a call.
void EventManager::AddKind(EventKind kind) {
    std::vector<EventKind>& kinds = KindTable();
    auto same = std::find_if(kinds.begin(), kinds.end(), [&](const EventKind& k) { return k.name == kind.name; });
    if (same != kinds.end())
        *same = std::move(kind);
    else
        kinds.push_back(std::move(kind));
}

// A Switch kind whose control is not on go does not end the search; the next Switch kind is tried.
EventManager::Binding EventManager::FindSwitchEvent(eng::GameObject& go) {
    for (const EventKind& kind : Kinds())
        if (kind.behaviour == Behaviour::Switch)
            if (Binding b = kind.find(go); b.event) return b;
    return {};
}

// Leaves the script stack as it found it: with 3 values on it the handler goes to index 4, and the
// final settop(3) removes the handler and all that the call left above it.
void EventManager::PlayCommonClickSound(const eng::GameObject& go) {
    luab::LuaState* state = SoundStateFor(go);
    if (!state) return;
    lua_State* L = state->L();
    int handler = lua_gettop(L) + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, state->TracebackRef());
    CallSound(*state, L, handler);
    lua_settop(L, handler - 1);
}

EventManager& EventManager::GetInstance() {
    static EventManager instance;
    // Being a static, this runs its initialiser once, so DropAll is registered a single time
    // however often the instance is fetched.
    static const bool resets = eng::StaticsRegistry::Add([] { instance.DropAll(); });
    (void)resets;
    return instance;
}

// The event passed in only chooses the kind; the listener goes to the event found on go, which may
// be another instance. The passed pointer is still stored as given, because RemoveEventListener
// compares against it.
void EventManager::AddEventListener(int32_t formName, eng::ControlEventBase* unityEvent, eng::GameObject* go,
                                    luab::LuaFunction luaFunction) {
    auto info = std::make_shared<UnityEventInfo>();
    info->go = eng::Ref<eng::GameObject>(go);
    info->unityEvent = unityEvent;
    info->luaFunction = std::move(luaFunction);
    const EventKind* kind = nullptr;
    if (unityEvent) {
        auto it = std::find_if(Kinds().begin(), Kinds().end(), [&](const EventKind& k) { return k.matches(*unityEvent); });
        if (it != Kinds().end()) kind = &*it;
    }
    if (kind) {
        Binding binding = go ? kind->find(*go) : Binding{};
        if (!binding.event) {
            // The function goes with `info`.
            fw::Log::Warning("AddEventListenerNew: '{0}' has no control for a {1} event; nothing is registered.",
                             go ? go->Path() : std::string("<null>"), kind->name);
            return;
        }
        // The listener holds its entry, so that a call takes no lock; Unbind clears boundEvent,
        // and an invocation under way that still holds the listener then skips it.
        eng::ControlEventBase::ErasedListener listener;
        switch (kind->behaviour) {
            case Behaviour::Click:
                listener = [entry = info](std::span<const eng::EventArg>) {
                    if (entry->boundEvent) Click(entry);
                };
                break;
            case Behaviour::Switch:
                listener = [entry = info](std::span<const eng::EventArg> args) {
                    if (!entry->boundEvent) return;
                    // The object may be gone by now; then only the sound is left out and the
                    // function still runs.
                    if (eng::GameObject* target = entry->go.Get()) PlayCommonClickSound(*target);
                    UnityEventExtentions::CallWith(entry->luaFunction, args);
                };
                break;
            case Behaviour::Plain:
                listener = [entry = info](std::span<const eng::EventArg> args) {
                    if (entry->boundEvent) UnityEventExtentions::CallWith(entry->luaFunction, args);
                };
                break;
        }
        // The control reference is what later tells Unbind whether the raw boundEvent pointer may
        // still be used. The listener shares this entry, so it sees these values although it was
        // built before they were set.
        info->control = eng::Ref<eng::Component>(binding.control);
        info->boundEvent = binding.event;
        info->listenerId = binding.event->AddErasedListener(std::move(listener));
    }
    // Has to come before the entry is moved into the dictionary, as `info` is empty after that.
    WatchState(info->luaFunction);
    eventDictionary[formName].push_back(std::move(info));
}

// Matches by object and by the event pointer given at registration. With two equal registrations,
// one call removes the older and a second call the other. The owner keeps its key after its last
// entry goes, so HasOwner stays true while EntryCount gives 0.
void EventManager::RemoveEventListener(int32_t formName, const eng::GameObject* go,
                                       const eng::ControlEventBase* unityEvent) {
    auto owner = eventDictionary.find(formName);
    if (owner == eventDictionary.end() || !go || !go->IsAlive()) return;
    std::vector<Entry>& entries = owner->second;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e->go.Get() == go && e->unityEvent == unityEvent; });
    if (it == entries.end()) return;
    Entry entry = std::move(*it);
    entries.erase(it);
    Unbind(*entry);
}

void EventManager::RemoveFormNameAllEventListener(int32_t formName) {
    auto owner = eventDictionary.find(formName);
    if (owner == eventDictionary.end()) return;
    // The entries leave the dictionary before any is unbound, so whatever unbinding sets off finds
    // the owner already gone.
    std::vector<Entry> entries = std::move(owner->second);
    eventDictionary.erase(owner);
    for (const Entry& entry : entries) Unbind(*entry);
}

int EventManager::EntryCount(int32_t formName) const {
    auto owner = eventDictionary.find(formName);
    return owner == eventDictionary.end() ? 0 : static_cast<int>(owner->second.size());
}

// Removing the listener also drops its share of the entry, so the caller must hold a share of its
// own during the call. An entry that was never bound takes the second branch and just loses its
// function.
void EventManager::Unbind(UnityEventInfo& info) {
    if (info.boundEvent && info.control)
        info.boundEvent->RemoveListener(info.listenerId);
    else
        info.luaFunction = {};  // a destroyed control keeps its listeners, and so this entry, until it is freed
    info.boundEvent = nullptr;
}

// With the 0.5 s interval, a click at 0 s is taken, one at 0.3 s is dropped without sound or call,
// and one at 0.6 s is taken again.
void EventManager::Click(const Entry& info) {
    if (!info->isCanClick) return;
    info->isCanClick = false;
    // Before the handler, so that a failing one re-arms all the same.
    Rearm(info);
    eng::GameObject* go = info->go.Get();
    const luab::LuaFunction& fn = info->luaFunction;
    luab::LuaState* state = fn.State();
    luab::LuaState* sound = go ? SoundStateFor(*go) : nullptr;
    // The shared-handler path below needs sound and function in one state. If they differ, the
    // sound plays here in its own state, and the `sound == state` test below keeps it from playing
    // twice.
    if (!state || (sound && sound != state)) {
        if (sound) PlayCommonClickSound(*go);
        if (!state) {
            fn.Call(go);  // throws the binding's error for a function that is gone
            return;
        }
    }
    // `handler` is an absolute index, so values the sound call leaves above it do not disturb the
    // second call, and the last settop clears them all.
    lua_State* L = state->L();
    int handler = lua_gettop(L) + 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, state->TracebackRef());
    if (sound == state) CallSound(*state, L, handler);  // one handler for both calls
    fn.Push(L);
    luab::Push(L, go);
    state->CallAboveHandler(L, handler, 1);
    lua_settop(L, handler - 1);
}

// Task id 0 means that nothing was started: no base component, an inactive one, or a start that
// gave no task. The gate is then reopened at once, as otherwise the button would stay dead.
void EventManager::Rearm(const Entry& info) {
    fw::BaseModule* base = GameEntry::Base();
    eng::TaskId task = 0;
    if (base && base->GetGameObject()->ActiveInHierarchy()) task = base->StartTask(RearmAfter(info.get()));
    if (task == 0) {
        fw::Log::Warning("There is no base component to time the click interval; the button takes the next click.");
        info->isCanClick = true;
        return;
    }
    if (info->rearmOwner.Get() != base) info->rearmOwner = eng::Ref<eng::ScriptComponent>(base);
    info->rearmTask = task;
}

// Hooks the state's close only when it is not the state watched last, so a hundred registrations
// in one state add one hook. The weak pointer keeps the hook from prolonging the state's life
// record.
void EventManager::WatchState(const luab::LuaFunction& fn) {
    luab::LuaState* state = fn.State();
    if (!state || m_WatchedState.lock() == state->Life()) return;
    m_WatchedState = state->Life();
    std::weak_ptr<luab::StateLife> life = state->Life();
    state->OnClose([life] {
        EventManager& registry = GetInstance();
        for (auto& [owner, entries] : registry.eventDictionary) {
            std::erase_if(entries, [&](const Entry& e) {
                luab::LuaState* of = e->luaFunction.State();
                // Entries of another live state stay; those of the closing state go, and so do
                // those whose function no longer has a state.
                if (of && of->Life() != life.lock()) return false;
                Unbind(*e);
                return true;
            });
        }
        // Emptied owners are erased in a second pass, because erasing them inside the loop above
        // would invalidate its iterator.
        std::erase_if(registry.eventDictionary, [](const auto& owner) { return owner.second.empty(); });
    });
}

// The dictionary is emptied before the unbinding starts. Forgetting the watched state makes the
// next registration hook its state's close anew.
void EventManager::DropAll() {
    auto all = std::exchange(eventDictionary, {});
    for (const auto& [owner, entries] : all)
        for (const Entry& entry : entries) Unbind(*entry);
    m_WatchedState.reset();
}

}  // namespace GameMain::Runtime
