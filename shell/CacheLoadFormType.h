#pragma once

namespace GameMain::Runtime {

// Where the background-image cache routine takes the image from.
enum class CacheLoadFormType { LOCAL = 0, WEB = 1 };

}  // namespace GameMain::Runtime
