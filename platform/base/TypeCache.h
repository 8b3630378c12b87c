#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeindex>

namespace base {

// The last answers of a lookup by C++ type, kept in front of a map keyed by std::type_index,
// whose hash reads the type's whole mangled name. A slot is keyed by the address of that
// name: one type may have several (one per library), which costs a miss but never a wrong
// answer, since two types never share one.
template <typename V, size_t N = 8>
class TypeCache {
public:
    // The cached answer for the type, or null.
    const V* Find(std::type_index type) const {
        const Slot& slot = m_Slots[SlotOf(type)];
        return slot.name == type.name() ? &slot.value : nullptr;
    }
    void Put(std::type_index type, V value) { m_Slots[SlotOf(type)] = {type.name(), value}; }
    void Clear() { m_Slots = {}; }

private:
    struct Slot {
        const char* name = nullptr;
        V value{};
    };
    static size_t SlotOf(std::type_index type) { return (reinterpret_cast<uintptr_t>(type.name()) >> 4) % N; }

    std::array<Slot, N> m_Slots{};
};

}  // namespace base
