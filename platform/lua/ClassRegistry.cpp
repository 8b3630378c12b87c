/*
 * Keeps the ClassInfo of each registered type and answers lookups by static type or by an engine
 * object's dynamic type. Both lookups go through caches; Add drops the dynamic one and marks
 * flattened member tables stale.
 */
#include "platform/lua/ClassRegistry.h"

#include <typeinfo>

#include "platform/engine/Object.h"

namespace luab {

ClassInfo* ClassRegistry::Find(std::type_index type) const {
    if (ClassInfo* const* found = m_Found.Find(type)) return *found;
    auto it = m_Classes.find(type);
    if (it == m_Classes.end()) return nullptr;
    // Only hits are cached, so a type registered after a failed lookup is still found.
    m_Found.Put(type, it->second.get());
    return it->second.get();
}

ClassInfo& ClassRegistry::Add(std::type_index type, const std::function<void(ClassInfo&)>& fill) {
    // A repeated registration keeps the first setup; `fill` does not run again.
    if (ClassInfo* found = Find(type)) return *found;
    auto info = std::make_unique<ClassInfo>(type);
    info->registry = this;
    ClassInfo& ref = *info;
    m_Classes.emplace(type, std::move(info));
    fill(ref);
    if (ref.engine) m_EngineClasses.push_back(&ref);
    // A new class may be a better match for types already resolved, and a base of others.
    m_DynamicClass.clear();
    TouchMembers();
    return ref;
}

ClassInfo& ClassRegistry::AddStaticLibrary(std::string name) {
    // Has no type of its own and stays out of m_Classes, so Find does not return it.
    auto info = std::make_unique<ClassInfo>(typeid(void));
    info->registry = this;
    info->name = std::move(name);
    m_StaticLibraries.push_back(std::move(info));
    return *m_StaticLibraries.back();
}

ClassInfo* ClassRegistry::ResolveEngineClass(eng::Object* object) {
    std::type_index dynamic = typeid(*object);
    auto it = m_DynamicClass.find(dynamic);
    if (it != m_DynamicClass.end()) return it->second;
    ClassInfo* best = nullptr;
    int bestDepth = -1;
    for (ClassInfo* c : m_EngineClasses) {
        if (!c->fromObject(object)) continue;
        int depth = 0;
        // Depth counts registered bases: if A has none and B derives from A, a B object matches
        // both at depths 0 and 1, and B wins. On a tie the class registered first stays.
        for (const ClassInfo* b = c->Base(); b; b = b->Base()) ++depth;
        if (depth > bestDepth) {
            best = c;
            bestDepth = depth;
        }
    }
    // A null result is cached too, until the next Add clears it.
    m_DynamicClass.emplace(dynamic, best);
    return best;
}

void ClassRegistry::AddPendingPreload(std::type_index type, std::string dottedName) {
    m_PendingPreloads[type] = std::move(dottedName);
}

std::optional<std::string> ClassRegistry::TakePendingPreload(std::type_index type) {
    auto it = m_PendingPreloads.find(type);
    if (it == m_PendingPreloads.end()) return std::nullopt;
    std::string name = std::move(it->second);
    // Erased before the caller acts on the name, so a nested push of the type does not take it
    // again.
    m_PendingPreloads.erase(it);
    return name;
}

void ClassRegistry::Clear() {
    m_Found.Clear();
    m_Classes.clear();
    m_StaticLibraries.clear();
    m_EngineClasses.clear();
    m_DynamicClass.clear();
    m_PendingPreloads.clear();
    m_Registrations.clear();
}

}  // namespace luab
