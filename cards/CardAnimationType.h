#pragma once

namespace GameMain::Runtime {

// The kind of a card's path animation; None until a card is first given one.
enum class CardAnimationType { None = 0, Curve = 1 };

}  // namespace GameMain::Runtime
