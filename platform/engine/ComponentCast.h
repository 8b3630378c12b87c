#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace eng {

// dynamic_cast<T*> of a component, worked out once per class of component: where T sits in
// an object depends only on the object's class, and a component's class never changes. The
// per-frame passes ask every component of every object (the raycaster for canvases and
// graphics, the UI dispatch for handlers), and a dynamic_cast there compares class names at
// every step of the hierarchy.
template <typename T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    // A script component is told by its own pointer.
    if constexpr (std::is_same_v<T, ScriptComponent>) return component->AsScript();
    constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    struct Seen {
        const std::type_info* cls;
        std::ptrdiff_t offset;  // of T from the Component part, or kNotOne
    };
    // Per thread, so that lookups off the main thread need no lock: every class seen, and in
    // front of it a small table by address, which answers most lookups without hashing.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> seen;
    thread_local Seen recent[32];
    const std::type_info* cls = &typeid(*component);
    Seen& slot = recent[(reinterpret_cast<std::uintptr_t>(cls) * 0x9E3779B97F4A7C15ull) >> 59];
    if (slot.cls != cls) {
        auto [it, fresh] = seen.try_emplace(cls, kNotOne);
        if (fresh)
            if (T* t = dynamic_cast<T*>(component)) it->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(component);
        slot = {cls, it->second};
    }
    return slot.offset == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
}

template <typename T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace eng
