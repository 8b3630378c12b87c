#pragma once
#include <optional>
#include <string>

namespace GameMain::Runtime {

class GameConfigExtension {
public:
    // The game configuration text; empty (nil for scripts) until the read has completed.
    static std::optional<std::string> GetGameConfig();
};

}  // namespace GameMain::Runtime
