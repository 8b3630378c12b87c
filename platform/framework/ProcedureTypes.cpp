/*
 * Keeps one process-wide list that maps type names to factories and C++ types, searched by name to
 * create a procedure and by type to name one.
 */
#include "platform/framework/ProcedureTypes.h"

#include <typeindex>

namespace fw {

namespace {

struct Entry {
    std::string name;
    std::function<std::unique_ptr<Procedure>()> factory;
    std::type_index type = typeid(void);
};

// The list is built on first use, so a registration made during static initialisation finds it
// ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ProcedureTypes::Add(std::string typeName, const std::type_info& type,
                         std::function<std::unique_ptr<Procedure>()> factory) {
    Entry entry{std::move(typeName), std::move(factory), type};
    for (auto& e : Entries()) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    Entries().push_back(std::move(entry));
}

std::unique_ptr<Procedure> ProcedureTypes::Create(std::string_view typeName) {
    for (auto& e : Entries())
        if (e.name == typeName) return e.factory();
    return nullptr;
}

std::string ProcedureTypes::NameOf(const Procedure& procedure) {
    // typeid of the reference gives the object's own class. A class registered under two names
    // answers with the earlier entry.
    std::type_index type = typeid(procedure);
    for (auto& e : Entries())
        if (e.type == type) return e.name;
    return {};
}

}  // namespace fw
