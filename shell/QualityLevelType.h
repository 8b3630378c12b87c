#pragma once

namespace GameMain::Runtime {

// The engine's quality level index.
enum class QualityLevelType {
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5,
};

}  // namespace GameMain::Runtime
