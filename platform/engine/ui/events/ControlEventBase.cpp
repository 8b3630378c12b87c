/*
 * Stores and runs the listeners of a control event, and converts the persistent ones from and to
 * JSON. Adding or removing a run-time listener builds a new list and swaps it in through
 * SetListeners, which keeps the old one alive while an invocation still walks it. Both ways of
 * invoking end in InvokeChecked, which expects arguments of the right kinds; InvokeErased checks
 * them first. Persistent calls are looked up by method name both when read and again when run.
 */
#include "platform/engine/ui/events/ControlEventBase.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

using Json = FieldContext::Json;

namespace {
std::vector<EventArgKind> KindsOf(std::span<const EventArg> args) {
    std::vector<EventArgKind> kinds;
    kinds.reserve(args.size());
    for (const EventArg& a : args) kinds.push_back(KindOf(a));
    return kinds;
}

// Strict, with no conversion between kinds apart from a whole number given for a float. For an
// int, 3.0 is refused, and so is 2147483648, which would not fit. Empty means the value does not
// fit the kind.
std::optional<EventArg> ArgFromJson(const Json& j, EventArgKind kind) {
    switch (kind) {
        case EventArgKind::Bool:
            if (j.is_boolean()) return EventArg(j.get<bool>());
            break;
        case EventArgKind::Int:
            if (j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX)
                return EventArg(std::in_place_type<int>, j.get<int>());
            break;
        case EventArgKind::Float:
            if (j.is_number()) return EventArg(std::in_place_type<float>, j.get<float>());
            break;
        case EventArgKind::String:
            if (j.is_string()) return EventArg(j.get<std::string>());
            break;
        case EventArgKind::Vector2:
            if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
                return EventArg(base::Vector2(j[0].get<float>(), j[1].get<float>()));
            break;
    }
    return std::nullopt;
}

Json ArgToJson(const EventArg& arg) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            // A vector becomes [x, y], the shape ArgFromJson reads back.
            if constexpr (std::is_same_v<V, base::Vector2>) return Json::array({v.x, v.y});
            else return Json(v);
        },
        arg);
}

// Indexed by EventArgKind, so the names must keep the order of that enum.
const char* const kKindNames[] = {"bool", "int", "float", "string", "Vector2"};
std::string KindList(const std::vector<EventArgKind>& kinds) {
    std::string out = "(";
    for (size_t i = 0; i < kinds.size(); ++i) out += (i ? ", " : "") + std::string(kKindNames[static_cast<int>(kinds[i])]);
    return out + ")";
}
}  // namespace

// Goes through SetListeners because a listener may destroy the event that is calling it: the list
// must then outlive the event until that walk ends.
ControlEventBase::~ControlEventBase() { SetListeners(nullptr); }

void ControlEventBase::SetListeners(std::unique_ptr<ListenerList> list) {
    std::unique_ptr<ListenerList> old = std::exchange(m_Listeners, std::move(list));
    // A walked list is made its own owner. If a listener removes itself during a call, walkers is
    // 1 here, the list moves into its own self, and the end of the walk brings the count to 0 and
    // frees it. A list nobody walks is freed when old goes out of scope.
    if (old && old->walkers > 0) {
        ListenerList& walked = *old;
        walked.self = std::move(old);
    }
}

ListenerId ControlEventBase::AddErasedListener(ErasedListener listener) {
    if (!listener) return 0;
    auto all = std::make_unique<ListenerList>();
    if (m_Listeners) all->items = m_Listeners->items;
    // Ids start at 1 and are not reused after a removal, which leaves 0 free to mean no listener.
    // Only the items are copied, so the new list starts with no walkers.
    all->items.push_back({++m_NextId, std::move(listener)});
    SetListeners(std::move(all));
    return m_NextId;
}

bool ControlEventBase::RemoveListener(ListenerId id) {
    if (!m_Listeners) return false;
    auto all = std::make_unique<ListenerList>();
    all->items = m_Listeners->items;
    if (std::erase_if(all->items, [id](const Listener& l) { return l.id == id; }) == 0) return false;
    // An emptied list becomes null, which lets InvokeChecked return early when there are no
    // persistent calls either.
    SetListeners(all->items.empty() ? nullptr : std::move(all));
    return true;
}

void ControlEventBase::RemoveAllListeners() { SetListeners(nullptr); }

bool ControlEventBase::InvokeErased(const std::vector<EventArg>& args) {
    std::vector<EventArgKind> wanted = ParameterTypes();
    // Number, order and kinds must match exactly: an int given to a float event is refused, not
    // converted.
    if (KindsOf(args) != wanted) {
        EngineLog::Error(base::Format("Control event expects {0}, got {1}", KindList(wanted), KindList(KindsOf(args))));
        return false;
    }
    InvokeChecked(args);
    return true;
}

void ControlEventBase::InvokeChecked(std::span<const EventArg> args) {
    // Holding a reference keeps these calls alive if a listener makes ReadPersistent replace them.
    std::shared_ptr<const std::vector<PersistentCall>> persistent = m_Persistent;
    ListenerList* listeners = m_Listeners.get();
    if (!persistent && !listeners) return;
    // Built before the first call, while m_Owner can still be read.
    DispatchContext context = m_Owner ? DispatchContext(m_Owner) : DispatchContext(nullptr, "control event");
    // From here on `this` may go (a listener may destroy the control); only locals are used.
    struct Walk {
        ListenerList* list;
        explicit Walk(ListenerList* l) : list(l) {
            if (list) ++list->walkers;
        }
        ~Walk() {
            // Nested invocations of the same event each count as a walker, so only the outermost
            // one to end frees a replaced list. Ownership moves to a local first, so that the list
            // is not destroyed through its own member.
            if (list && --list->walkers == 0 && list->self) std::unique_ptr<ListenerList> doomed = std::move(list->self);
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    } walk(listeners);
    if (persistent)
        for (const PersistentCall& call : *persistent) CallPersistent(call, args);
    // With no run-time listeners at the start, one added by a persistent call waits for the next
    // invocation.
    if (!listeners) return;
    for (const Listener& listener : listeners->items) Dispatch(context, [&] { listener.fn(args); });
}

void ControlEventBase::CallPersistent(const PersistentCall& call, std::span<const EventArg> args) const {
    Component* target = call.target.Get();
    // A target that is gone is skipped without a log entry.
    if (!target) return;
    const ComponentType* type = ComponentTypes::FindFor(*target);
    const ComponentType::Method* method = type ? type->FindMethod(call.method) : nullptr;
    if (!method) {
        EngineLog::Error(base::Format("Persistent listener: {0} has no method '{1}'", target->TypeName(), call.method));
        return;
    }
    std::vector<EventArg> given;
    // A stored argument wins over the event's own. A method without parameters gets none, so a
    // float event can call it too.
    if (call.arg) given.push_back(*call.arg);
    else if (!method->params.empty()) given.assign(args.begin(), args.end());
    // Reading checks only a stored argument, so a mismatch with the event's own shows up here: a
    // float event aimed at a method that takes (bool) is logged and not called.
    if (KindsOf(given) != method->params) {
        EngineLog::Error(base::Format("Persistent listener: {0}.{1} takes {2}, the event gives {3}", type->name,
                                      call.method, KindList(method->params), KindList(KindsOf(given))));
        return;
    }
    Dispatch(target, [&] { method->call(*target, given); });
}

bool ControlEventBase::ReadPersistent(const Json& json, const FieldContext& ctx) {
    // The existing listeners stay as they are on this failure; a list, even one whose entries are
    // all skipped, replaces them.
    if (!json.is_array()) return false;
    std::vector<PersistentCall> calls;
    for (const Json& entry : json) {
        auto methodName = entry.is_object() ? entry.find("method") : entry.end();
        if (methodName == entry.end() || !methodName->is_string()) {
            ctx.Warn("persistent listener without a method name skipped: " + entry.dump());
            continue;
        }
        std::string name = methodName->get<std::string>();
        Object* object = nullptr;
        auto targetJson = entry.find("target");
        if (targetJson == entry.end() || !ctx.Resolve(*targetJson, object)) {
            ctx.Warn("persistent listener '" + name + "' has a malformed target; skipped");
            continue;
        }
        auto* target = dynamic_cast<Component*>(object);
        if (!target) {
            ctx.Warn("persistent listener '" + name + "' needs a component target; skipped");
            continue;
        }
        const ComponentType* type = ComponentTypes::FindFor(*target);
        const ComponentType::Method* method = type ? type->FindMethod(name) : nullptr;
        if (!method) {
            ctx.Warn(base::Format("persistent listener: {0} has no registered method '{1}'; skipped", target->TypeName(),
                                  name));
            continue;
        }
        PersistentCall call{Ref<Component>(target), name, std::nullopt};
        auto arg = entry.find("arg");
        // A missing or null argument means the event's own are passed on. For a method that does
        // not take exactly one parameter, "arg" is ignored.
        if (method->params.size() == 1 && arg != entry.end() && !arg->is_null()) {
            call.arg = ArgFromJson(*arg, method->params[0]);
            // The whole entry is dropped, since without its argument the call would run with the
            // event's value instead.
            if (!call.arg) {
                ctx.Warn(base::Format("persistent listener {0}.{1}: argument {2} does not fit {3}; skipped", type->name,
                                      name, arg->dump(), KindList(method->params)));
                continue;
            }
        }
        calls.push_back(std::move(call));
    }
    m_Persistent = calls.empty() ? nullptr : std::make_shared<const std::vector<PersistentCall>>(std::move(calls));
    return true;
}

Json ControlEventBase::WritePersistent(const FieldContext& ctx) const {
    Json out = Json::array();
    if (!m_Persistent) return out;
    for (const PersistentCall& call : *m_Persistent) {
        // A call whose target is gone is left out, so the output can be shorter than
        // PersistentCount().
        if (!call.target) continue;
        Json entry{{"target", ctx.Reference(call.target.Get())}, {"method", call.method}};
        if (call.arg) entry["arg"] = ArgToJson(*call.arg);
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace eng
