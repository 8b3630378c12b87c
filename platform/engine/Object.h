#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace eng {

class Object;

// Shared between an object and every Ref to it; `object` turns null when it is destroyed.
struct ObjectLink {
    Object* object = nullptr;
    int32_t instanceId = 0;
};

// Base of everything the engine owns. Instance ids are never reused within a process.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int32_t InstanceId() const { return m_Link->instanceId; }
    virtual const std::string& Name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }
    // False from the moment Destroy is called on it (or on an object above it).
    bool IsAlive() const { return m_Link->object != nullptr; }
    // Class name without namespaces, e.g. "Transform".
    std::string TypeName() const;
    const std::shared_ptr<ObjectLink>& Link() const { return m_Link; }

    // The live object with this id, or null.
    static Object* FindById(int32_t instanceId);
    // How many objects are alive (not yet destroyed).
    static size_t LiveCount();
    // A class name without namespaces.
    static std::string ShortTypeName(const std::type_info& type);

protected:
    Object();

private:
    friend class EngineState;
    // Nulls every Ref and drops the id from lookups; the memory stays until the Destroy stage.
    void MarkDestroyed();

    std::shared_ptr<ObjectLink> m_Link;
    std::string m_Name;
};

}  // namespace eng
