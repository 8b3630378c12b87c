#pragma once
#include "cards/CardListState.h"
#include "platform/engine/Ref.h"

namespace GameMain::Runtime {

class CardLayoutItem;

// What the hand tells the game layer (CardListManager::AddReportListener), once the hand's
// own state is up to date.
struct CardListReport {
    enum class Kind {
        StateChanged,  // from -> to
        CardArrived,   // card is in the hand, at slot
        CardLeft,      // card left the hand from slot, for reason
    };
    enum class Reason {
        Released,   // let go off the hand: played
        Discarded,  // RemoveCardToList, RemoveAllCardToList, UseCard
        Used,       // UseCardToHand
    };

    Kind kind = Kind::StateChanged;
    CardListState from = CardListState::CloseCardList;
    CardListState to = CardListState::CloseCardList;
    eng::Ref<CardLayoutItem> card;
    int slot = -1;
    Reason reason = Reason::Discarded;
};

}  // namespace GameMain::Runtime
