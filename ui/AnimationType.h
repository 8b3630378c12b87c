#pragma once
#include <cstdint>

namespace GameMain::Runtime {

// The role under which an animation registers with its owner.
enum class AnimationType : int32_t {
    OpenAnimation = 0,
    CloseAnimation = 1,
    ActivationAnimation = 2,  // not registered
    PassivationAnimation = 3,  // not registered
    OtherAnimation = 4,
};

}  // namespace GameMain::Runtime
