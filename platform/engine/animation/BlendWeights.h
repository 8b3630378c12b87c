#pragma once

namespace eng {

// How many bones may move a vertex; kept for scripts that set quality levels.
enum class BlendWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };

}  // namespace eng
