#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace eng {

// Weak handle to an engine object: reads null once the object is destroyed, and compares
// by identity (two Refs are equal when they were made from the same object).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Ptr(object), m_Link(object ? object->Link() : nullptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_Ptr(other.m_Ptr), m_Link(other.m_Link) {}

    T* Get() const { return m_Link && m_Link->object ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // True for a Ref that once pointed at an object, even a destroyed one.
    bool IsSet() const { return m_Link != nullptr; }
    // Id of the object pointed at (also after its destruction), 0 for an empty Ref.
    int32_t InstanceId() const { return m_Link ? m_Link->instanceId : 0; }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return m_Link == other.m_Link;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <typename U>
    friend class Ref;
    template <typename To, typename From>
    friend Ref<To> RefCast(const Ref<From>& from);

    T* m_Ptr = nullptr;
    std::shared_ptr<ObjectLink> m_Link;
};

// Checked down-cast; null when the object is gone or of another class.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace eng
