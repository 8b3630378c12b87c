#pragma once

namespace GameMain::Runtime {

// What a card is doing: moving under an animation (or recovering from a touch), resting in
// the hand (only then can it be touched), or BeGrag, which no step uses.
enum class CardItemState { AnimationState = 0, IdleState = 1, BeGrag = 2 };

}  // namespace GameMain::Runtime
