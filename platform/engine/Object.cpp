/*
 * Registers each object by id on construction and unregisters it when it is marked destroyed, or
 * at the latest in its destructor. The shared link outlives the object, so its holders see a null
 * pointer rather than a dangling one.
 */
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

namespace eng {

namespace {
std::unordered_map<int32_t, Object*>& LiveObjects() {
    // Built on first use, so it is ready even for an object constructed during static
    // initialization.
    static std::unordered_map<int32_t, Object*> objects;
    return objects;
}
int32_t g_NextInstanceId = 0;
}  // namespace

Object::Object() : m_Link(std::make_shared<ObjectLink>()) {
    m_Link->object = this;
    m_Link->instanceId = ++g_NextInstanceId;
    LiveObjects().emplace(m_Link->instanceId, this);
}

Object::~Object() {
    // A null link means MarkDestroyed has already run.
    if (m_Link->object) MarkDestroyed();
}

void Object::MarkDestroyed() {
    LiveObjects().erase(m_Link->instanceId);
    m_Link->object = nullptr;
}

Object* Object::FindById(int32_t instanceId) {
    auto& objects = LiveObjects();
    auto it = objects.find(instanceId);
    return it == objects.end() ? nullptr : it->second;
}

size_t Object::LiveCount() { return LiveObjects().size(); }

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string Object::ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; freeing null is harmless.
    std::free(demangled);
    // Drop namespaces, but not inside template arguments.
    size_t cut = 0;
    int depth = 0;
    // For "eng::Box<eng::Item>" the cut lands after the first "::", giving "Box<eng::Item>".
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace eng
