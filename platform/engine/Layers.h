#pragma once
#include <string>
#include <string_view>

namespace eng {

// Named layers of the running engine (EngineConfig::layers).
class Layers {
public:
    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
};

}  // namespace eng
