#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/TypeCache.h"
#include "platform/lua/ClassInfo.h"

namespace eng {
class Object;
}

namespace luab {

// What one script state has registered: the classes by C++ type, the static libraries, the
// lazy registrations still pending, and the record of the script-visible registrations in
// the order a Registrar made them. ClassInfo entries point back here, so it never moves.
class ClassRegistry {
public:
    struct Registration {
        enum class Kind { Class, StaticLibrary, Enum, DelegateConstructor, Preload };
        Kind kind;
        std::string path;
        std::optional<std::type_index> baseType;
    };

    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    ClassInfo* Find(std::type_index type) const;
    // Registers (or returns) the class of `type`; `fill` sets it up the first time.
    ClassInfo& Add(std::type_index type, const std::function<void(ClassInfo&)>& fill);
    ClassInfo& AddStaticLibrary(std::string name);
    // The most derived registered engine class that `object` is an instance of, or null.
    ClassInfo* ResolveEngineClass(eng::Object* object);

    // Bumped by every registration, so that flattened member tables know they are stale.
    uint64_t MemberGeneration() const { return m_MemberGeneration; }
    void TouchMembers() { ++m_MemberGeneration; }

    // A lazy registration: the first push of `type` requires `dottedName`.
    void AddPendingPreload(std::type_index type, std::string dottedName);
    void MarkPreloadDone(std::type_index type) { m_PendingPreloads.erase(type); }
    bool HasPendingPreloads() const { return !m_PendingPreloads.empty(); }
    // The dotted name of the pending lazy registration of `type`, taken: it runs once.
    std::optional<std::string> TakePendingPreload(std::type_index type);

    const std::vector<Registration>& Registrations() const { return m_Registrations; }
    void Record(Registration registration) { m_Registrations.push_back(std::move(registration)); }

    // Forgets everything (the state has closed).
    void Clear();

private:
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> m_Classes;
    // Every push looks its class up; classes, once found, stay until Clear.
    mutable base::TypeCache<ClassInfo*> m_Found;
    std::vector<std::unique_ptr<ClassInfo>> m_StaticLibraries;
    std::vector<ClassInfo*> m_EngineClasses;
    std::unordered_map<std::type_index, ClassInfo*> m_DynamicClass;
    std::unordered_map<std::type_index, std::string> m_PendingPreloads;
    std::vector<Registration> m_Registrations;
    uint64_t m_MemberGeneration = 1;
};

}  // namespace luab
