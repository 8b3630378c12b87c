#pragma once
#include <memory>
#include <vector>

#include "platform/engine/templates/FieldCodec.h"
#include "platform/engine/ui/events/TriggerEvent.h"
#include "platform/engine/ui/events/UiEventKind.h"

namespace eng {

class Object;

// The entries of an event trigger, as a template sets them:
//     [{"id": 4, "listeners": [persistent listeners, see ControlEventBase]}, ...]
// where id is a UiEventKind number (0-16). Several entries may share an id; they run in
// their order. An entry with a bad id is warned about and skipped.
class TriggerEntries {
public:
    explicit TriggerEntries(const Object* owner) : m_Owner(owner) {}
    TriggerEntries(const TriggerEntries&) = delete;
    TriggerEntries& operator=(const TriggerEntries&) = delete;

    // A new, empty entry (for triggers built in code).
    TriggerEvent& Add(UiEventKind kind);
    bool Has(UiEventKind kind) const;
    int Count() const { return static_cast<int>(m_Entries.size()); }
    // Runs every entry of the kind; entries added meanwhile wait for the next event.
    void Run(UiEventKind kind) const;

    bool Read(const FieldContext::Json& json, const FieldContext& ctx);
    FieldContext::Json Write(const FieldContext& ctx) const;

private:
    struct Entry {
        UiEventKind kind;
        std::shared_ptr<TriggerEvent> listeners;
    };

    const Object* m_Owner;
    std::vector<Entry> m_Entries;
};

template <>
struct FieldCodec<TriggerEntries> {
    static bool Read(const FieldContext::Json& j, TriggerEntries& out, const FieldContext& ctx) {
        return out.Read(j, ctx);
    }
    static FieldContext::Json Write(const TriggerEntries& value, const FieldContext& ctx) { return value.Write(ctx); }
};

}  // namespace eng
