#pragma once
#include <cstdint>
#include <string_view>

#include "platform/framework/PooledRecord.h"

namespace fw {

// Base of the bus's events; each event class derives from EventArgs, which gives it its id
// and its Clear.
class GameEventArgs : public PooledRecord {
public:
    virtual int Id() const = 0;

    // FNV-1a-32 of the class's full name, so that ids are stable across builds.
    static constexpr int IdOf(std::string_view fullName) {
        std::uint32_t hash = 2166136261u;
        for (char c : fullName) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }
};

}  // namespace fw
