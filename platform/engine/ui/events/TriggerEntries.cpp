/*
 * Keeps the entries of an event trigger, each a kind with its own TriggerEvent, and runs those
 * that match an incoming kind. Entries hold their events by shared pointer, so Run can keep the
 * matching ones alive while their listeners add entries or Read replaces them all.
 */
#include "platform/engine/ui/events/TriggerEntries.h"

#include <nlohmann/json.hpp>

namespace eng {

using Json = FieldContext::Json;

TriggerEvent& TriggerEntries::Add(UiEventKind kind) {
    m_Entries.push_back({kind, std::make_shared<TriggerEvent>(m_Owner)});
    // The reference survives later additions, because growing the vector moves only the pointers;
    // it lasts until Read replaces the entries.
    return *m_Entries.back().listeners;
}

bool TriggerEntries::Has(UiEventKind kind) const {
    for (const Entry& e : m_Entries)
        if (e.kind == kind) return true;
    return false;
}

void TriggerEntries::Run(UiEventKind kind) const {
    // A listener may change the entries: run the ones there were when the event came.
    std::vector<std::shared_ptr<TriggerEvent>> due;
    for (const Entry& e : m_Entries)
        if (e.kind == kind) due.push_back(e.listeners);
    for (const auto& event : due) event->Invoke();
}

bool TriggerEntries::Read(const Json& json, const FieldContext& ctx) {
    if (!json.is_array()) return false;
    std::vector<Entry> entries;
    for (const Json& item : json) {
        auto id = item.is_object() ? item.find("id") : item.end();
        // The range is checked on 64 bits before narrowing: 4294967300 cut to 32 bits would pass
        // as 4.
        if (id == item.end() || !id->is_number_integer() || id->get<int64_t>() < 0 ||
            id->get<int64_t>() >= kUiEventKindCount) {
            ctx.Warn("event trigger entry without an id from 0 to 16 skipped: " + item.dump());
            continue;
        }
        Entry entry{static_cast<UiEventKind>(id->get<int>()), std::make_shared<TriggerEvent>(m_Owner)};
        auto listeners = item.find("listeners");
        // An entry without "listeners" is kept with no calls, and so still counts for Has and
        // Count.
        if (listeners != item.end() && !entry.listeners->ReadPersistent(*listeners, ctx))
            ctx.Warn("event trigger entry " + id->dump() + ": listeners are not a list; the entry has none");
        entries.push_back(std::move(entry));
    }
    // Replaced only once the whole list is read; input that is not a list leaves the old entries
    // in place.
    m_Entries = std::move(entries);
    return true;
}

Json TriggerEntries::Write(const FieldContext& ctx) const {
    Json out = Json::array();
    for (const Entry& e : m_Entries)
        out.push_back({{"id", static_cast<int>(e.kind)}, {"listeners", e.listeners->WritePersistent(ctx)}});
    return out;
}

}  // namespace eng
