/*
 * Keeps the ordered cards of the hand and eases them into their slots. Adding, removing or losing
 * a card renumbers the slots and calls Refesh, which gives the cards their target x and restarts
 * the layout progress. Advance then blends x and derives height and tilt from it, so cards travel
 * along the arc and not straight across it. A second, independent progress moves the root up or
 * down. The cards' index values and Totalcount have to be up to date before Refesh runs, since
 * slot positions are computed from them.
 */
#include "cards/CardListContainer.h"

#include <algorithm>
#include <cmath>

#include "cards/CardHandMath.h"
#include "cards/CardLayoutItem.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

CardListContainer::CardListContainer() : curve({{0, 1, 0, 0}}) {}

void CardListContainer::Init(float initheight) {
    Totalcount = 0;
    // Cards held so far are only forgotten here, not destroyed.
    Items.clear();
    originRootheight = initheight;
    if (!root) {
        fw::Log::Error("CardListContainer '{0}' has no root to hold the cards.", GetGameObject()->Path());
        return;
    }
    base::Vector2 at = root->AnchoredPosition();
    root->SetAnchoredPosition({at.x, initheight});
}

bool CardListContainer::CanAdd() const { return root && IntoListPoint; }

bool CardListContainer::Add(CardLayoutItem* card) {
    if (!card) return false;
    if (!CanAdd()) {
        fw::Log::Error("CardListContainer '{0}' needs its root and its entry point to take a card.",
                       GetGameObject()->Path());
        return false;
    }
    // Destroyed entries go first, so the new card's index counts live cards only.
    DropDestroyed();
    if (IndexOf(card) >= 0) return false;
    Items.emplace_back(card);
    card->index = static_cast<int>(Items.size()) - 1;
    card->GetTransform()->SetParent(root.Get());
    // The card has to stand at the entry point under its new parent before Refesh, which records
    // its anchored x as the start of the move.
    card->SetPos3D(IntoListPoint->Position());
    Totalcount = static_cast<int>(Items.size());
    Refesh();
    return true;
}

CardLayoutItem* CardListContainer::Remove(int index) {
    // Dropping destroyed cards may renumber the slots, so the index is checked against the count
    // that results.
    DropDestroyed();
    if (index < 0 || index >= Totalcount) return nullptr;
    CardLayoutItem* card = Items[static_cast<size_t>(index)].Get();
    Items.erase(Items.begin() + index);
    // Only the cards behind the gap move down by one; CardListManager::SendOut still reads the old
    // slot from the removed card.
    for (size_t i = static_cast<size_t>(index); i < Items.size(); ++i) Items[i]->index = static_cast<int>(i);
    Totalcount = static_cast<int>(Items.size());
    Refesh();
    return card;
}

int CardListContainer::IndexOf(const CardLayoutItem* card) {
    DropDestroyed();
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Get() == card && card) return static_cast<int>(i);
    return -1;
}

bool CardListContainer::DropDestroyed() {
    // Tested first because Refesh restarts the layout: calling it every frame without a loss would
    // hold the progress near 0 and the move would not end.
    if (std::none_of(Items.begin(), Items.end(), [](const eng::Ref<CardLayoutItem>& c) { return !c; })) return false;
    std::erase_if(Items, [](const eng::Ref<CardLayoutItem>& c) { return !c; });
    for (size_t i = 0; i < Items.size(); ++i) Items[i]->index = static_cast<int>(i);
    Totalcount = static_cast<int>(Items.size());
    Refesh();
    return true;
}

void CardListContainer::Refesh() {
    for (const eng::Ref<CardLayoutItem>& card : Items)
        if (card) card->SetTargetX(AnalyzeIndex(card->index));
    layOutprogress = 0;
    IsLayOutMove = true;
    CheckSpeed(layOutspeed, "layOutspeed");
}

float CardListContainer::AnalyzeIndex(int index) const {
    // If the curve gives 0.5 for a full hand, a Spacing of 100 puts neighbours 50 apart.
    float factor = curve.Evaluate(CardHandMath::FillFraction(Totalcount, MaxCount));
    return CardHandMath::SlotX(index, Totalcount, factor * Spacing);
}

void CardListContainer::RootMove(float target) {
    if (!root) {
        fw::Log::Error("CardListContainer '{0}' has no root to move.", GetGameObject()->Path());
        return;
    }
    // Starting from the present height lets a move be reversed halfway without a jump.
    originRootheight = root->AnchoredPosition().y;
    targetRootheight = target;
    rootMoveprogress = 0;
    isRootMove = true;
    CheckSpeed(rootMoveSpeed, "rootMoveSpeed");
}

base::Vector2 CardListContainer::CurvePos(float x) const { return CardHandMath::CurvePos(x, radius); }

float CardListContainer::CurveRot(float x) const { return CardHandMath::CurveRot(x, angleLimit, maxWidth_OneSide); }

void CardListContainer::Update() {
    DropDestroyed();
    Advance(static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta())));
}

void CardListContainer::Advance(float seconds) {
    if (IsLayOutMove) {
        layOutprogress = Progress(layOutprogress, layOutspeed, seconds);
        for (const eng::Ref<CardLayoutItem>& ref : Items) {
            CardLayoutItem* card = ref.Get();
            if (!card) continue;
            float x = card->Xlerp(layOutprogress);
            card->SetPos(CurvePos(x));
            card->SetRot(CurveRot(x));
        }
        if (layOutprogress >= 1) {
            // Cleared before the event, so a listener that calls Refesh starts a new move that is
            // not switched off again here.
            IsLayOutMove = false;
            LayOutComplete.Invoke("LayOutComplete");
        }
    }
    if (isRootMove) {
        rootMoveprogress = Progress(rootMoveprogress, rootMoveSpeed, seconds);
        if (root) {
            base::Vector2 at = root->AnchoredPosition();
            root->SetAnchoredPosition({at.x, base::Mathf::Lerp(originRootheight, targetRootheight, rootMoveprogress)});
        }
        if (rootMoveprogress >= 1) {
            isRootMove = false;
            MoveRootComplete.Invoke("MoveRootComplete");
        }
    }
}

float CardListContainer::Progress(float progress, float speed, float seconds) {
    return speed > 0 ? std::min(progress + speed * seconds, 1.0f) : 1.0f;
}

void CardListContainer::CheckSpeed(float speed, const char* what) {
    if (!(speed > 0)) fw::Log::Warning("CardListContainer: {0} {1} is not above 0: the move ends at once.", what, speed);
}

}  // namespace GameMain::Runtime
