#pragma once
#include <string_view>
#include <vector>

namespace luab {

// One of the binding layer's own scripts. `name` has no extension and no dots
// ("Luab/Vector3"), so a reader that maps dots to slashes and appends ".lua" finds it.
struct BaseScript {
    std::string_view name;
    std::string_view text;
};

// In the order `LuaState::Start` runs them. A host that serves scripts from its own cache
// adds these to it.
const std::vector<BaseScript>& BaseScripts();

}  // namespace luab
