#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/templates/FieldCodec.h"
#include "platform/engine/ui/events/EventArg.h"

namespace eng {

using ListenerId = uint64_t;

// The event of a control (a button's click, a slider's value...). It holds persistent
// listeners, read from templates as [{"target": {"ref": id, "component": "T"}, "method":
// "Name", "arg": value}] where Name is a method registered for T, and run-time listeners.
// Invoke calls the persistent ones, then the run-time ones, each under the dispatcher, as
// they were when it began: listeners added or removed meanwhile count from the next one.
// Both lists are replaced whole on every change, so an invocation walks the one it began
// with, and invoking allocates nothing.
// The concrete kinds (ClickEvent, FloatChangedEvent...) are told apart with dynamic_cast.
class ControlEventBase {
public:
    using ErasedListener = std::function<void(std::span<const EventArg>)>;

    explicit ControlEventBase(const Object* owner = nullptr) : m_Owner(owner) {}
    virtual ~ControlEventBase();
    ControlEventBase(const ControlEventBase&) = delete;
    ControlEventBase& operator=(const ControlEventBase&) = delete;

    virtual std::vector<EventArgKind> ParameterTypes() const = 0;
    // The object it belongs to (a control), or null.
    const Object* Owner() const { return m_Owner; }

    // A run-time listener; it is called with arguments of ParameterTypes(). 0 for an empty one.
    ListenerId AddErasedListener(ErasedListener listener);
    // False for an unknown id.
    bool RemoveListener(ListenerId id);
    // Run-time listeners only; the persistent ones stay.
    void RemoveAllListeners();
    int ListenerCount() const { return m_Listeners ? static_cast<int>(m_Listeners->items.size()) : 0; }
    int PersistentCount() const { return m_Persistent ? static_cast<int>(m_Persistent->size()) : 0; }
    // False (logged) when the arguments do not match ParameterTypes().
    bool InvokeErased(const std::vector<EventArg>& args);

    // Template side. A malformed entry is warned about and skipped.
    bool ReadPersistent(const FieldContext::Json& json, const FieldContext& ctx);
    FieldContext::Json WritePersistent(const FieldContext& ctx) const;

protected:
    void InvokeChecked(std::span<const EventArg> args);

private:
    struct Listener {
        ListenerId id;
        ErasedListener fn;
    };
    // The run-time listeners. Invocations walk a list without taking a reference (a click
    // would pay two atomic counts for one): a list replaced, or left by a destroyed event,
    // while invocations walk it owns itself until the last of them ends.
    struct ListenerList {
        std::vector<Listener> items;
        int walkers = 0;
        std::unique_ptr<ListenerList> self;
    };
    struct PersistentCall {
        Ref<Component> target;
        std::string method;
        std::optional<EventArg> arg;  // else the method gets the event's own arguments
    };
    void CallPersistent(const PersistentCall& call, std::span<const EventArg> args) const;
    void SetListeners(std::unique_ptr<ListenerList> list);

    const Object* m_Owner;
    std::shared_ptr<const std::vector<PersistentCall>> m_Persistent;
    std::unique_ptr<ListenerList> m_Listeners;
    ListenerId m_NextId = 0;
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_base_of_v<ControlEventBase, E>>> {
    static bool Read(const FieldContext::Json& j, E& out, const FieldContext& ctx) { return out.ReadPersistent(j, ctx); }
    static FieldContext::Json Write(const E& value, const FieldContext& ctx) { return value.WritePersistent(ctx); }
};

}  // namespace eng
