#pragma once

namespace GameMain::Runtime {

// The hand controller's state: only OpenCardList and CloseCardList change the hand.
enum class CardListState { InitialDrawCard = 0, OpenCardList = 1, CloseCardList = 2, FinallyDisCard = 3 };

}  // namespace GameMain::Runtime
