/*
 * Runs the hand: it takes cards from a pool, flies them into the container, sends them out again
 * and turns touches into presses, drags and discards. A card in flight sits in a list for being
 * drawn, discarded or used; Advance steps these lists and passes finished cards to the container
 * or back to the pool. The touch handlers share currentTouchItem, IsDraged and gestureUpValue.
 * Awake has to come before the first draw, as it makes the pool and the path points. Operations
 * queue their reports, and FlushReports hands them to the listeners in order.
 */
#include "cards/CardListManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cards/CardAnimationCurve.h"
#include "cards/CardHandMath.h"
#include "cards/CardLayoutItem.h"
#include "cards/CardListContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"
#include "platform/gesture/TouchEvents.h"

namespace GameMain::Runtime {

using base::Vector3;
using gesture::TouchEvents;
using gesture::TouchInfo;
using CardList = std::vector<eng::Ref<CardLayoutItem>>;

// What differs between the ways out of the hand, so that SendOut can serve discarding and using
// with one body. It refers to the manager's own vectors and does not copy them, so it should live
// no longer than the call it is built for.
struct CardListManager::Route {
    const char* what;  // for the log
    eng::Transform* parent;
    const std::vector<eng::Ref<eng::Transform>>& guides;
    void (CardLayoutItem::*setType)(CardAnimationType);
    CardAnimationBase* (CardLayoutItem::*animation)() const;
    CardList& list;
    float speed;
    // Added once per slot: with speed 2 and 0.1 per slot, the card of slot 5 leaves at 2.5.
    float speedPerSlot;
    bool angleByPlace;  // discarded cards leave at an angle that follows their place
    float originScale;
    float finalScale;
    CardListReport::Reason reason;
};

namespace {
float Seconds() { return static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta())); }

// The size is tested first, since indexing a shorter vector is undefined.
bool HasThree(const std::vector<eng::Ref<eng::Transform>>& points) {
    return points.size() >= 3 && points[0] && points[1] && points[2];
}

void Erase(CardList& list, const CardLayoutItem* card) {
    std::erase_if(list, [card](const eng::Ref<CardLayoutItem>& c) { return c.Get() == card; });
}

// Takes screen pixels as world x and y unchanged, which is what lets finger and card positions be
// subtracted in TryStartDrag.
Vector3 At(base::Vector2 screen) { return {screen.x, screen.y, 0}; }
}  // namespace

void CardListManager::Awake() {
    std::string path = GetGameObject()->Path();
    auto missing = [&path](const char* what) {
        fw::Log::Error("CardListManager '{0}': {1} is not set.", path, what);
    };
    if (!prefabItem) missing("the card template (prefabItem)");
    pool.emplace(prefabItem.Get(), GetTransform());
    if (prefabItem) {
        pool->Initialize(preLoadCount);
        prefabItem->GetGameObject()->SetActive(false);
    }
    if (CardListContainer* container = cardListContainer.Get()) {
        container->IsOpen = false;
        // The root is set at the closed height without a move, so the container agrees with the
        // CloseCardList state stored below.
        container->Init(CloseRootPos);
        container->Spacing = CloseSpacing;
        container->layOutspeed = CloseLayoutSpeed;
    } else {
        missing("the container (cardListContainer)");
    }
    CurrentState = CardListState::CloseCardList;

    DrawCardPoints.clear();
    eng::Transform* entry = cardListContainer ? cardListContainer->IntoListPoint.Get() : nullptr;
    if (!SpawnPoint) missing("the spawn point (SpawnPoint)");
    if (!entry) missing("the container's entry point (IntoListPoint)");
    if (SpawnPoint && entry) {
        // The path runs from the spawn point over the guide points that are set to the entry
        // point. Without both ends it stays empty, and CanDraw then refuses.
        DrawCardPoints.push_back(SpawnPoint->Position());
        for (const eng::Ref<eng::Transform>& guide : DrawCardGuidePoints)
            if (guide) DrawCardPoints.push_back(guide->Position());
        DrawCardPoints.push_back(entry->Position());
    }
    if (!DrawCardListRoot) missing("the root of cards being drawn (DrawCardListRoot)");
    if (!DisCardListRoot) missing("the root of discarded cards (DisCardListRoot)");
    if (!UseHandCardRoot) missing("the root of used cards (UseHandCardRoot)");
    if (!HasThree(DisCardGuidePoints)) missing("one of the three discard guide points (DisCardGuidePoints)");
    if (!HasThree(UseHandCardGuidePoints)) missing("one of the three use guide points (UseHandCardGuidePoints)");
    if (!(TouchRecoverSpeed > 0))
        fw::Log::Warning("CardListManager '{0}': TouchRecoverSpeed {1} is not above 0: released cards return at once.",
                         path, TouchRecoverSpeed);
}

void CardListManager::OnEnable() {
    m_TouchIds[0] = TouchEvents::Add(TouchEvents::Kind::Started, [this](const TouchInfo& t) { OnTouchStart(t); });
    m_TouchIds[1] = TouchEvents::Add(TouchEvents::Kind::Held, [this](const TouchInfo& t) { OnTouchDown(t, Seconds()); });
    m_TouchIds[2] = TouchEvents::Add(TouchEvents::Kind::Ended, [this](const TouchInfo& t) { OnTouchUp(t); });
    // Remembers which container was subscribed to, so OnDisable unsubscribes from that one even if
    // cardListContainer has been changed meanwhile.
    m_Subscribed = cardListContainer;
    if (m_Subscribed) m_MoveRootId = m_Subscribed->MoveRootComplete.Add([this] { OnMoveRootComplete(); });
}

void CardListManager::OnDisable() {
    for (uint64_t& id : m_TouchIds) TouchEvents::Remove(std::exchange(id, 0));
    if (m_Subscribed) m_Subscribed->MoveRootComplete.Remove(m_MoveRootId);
    m_Subscribed = nullptr;
    m_MoveRootId = 0;
    // No card stays pressed across a disable.
    Batch batch(*this);
    if (CardLayoutItem* current = currentTouchItem.Get()) StartRecover(current);
    currentTouchItem = nullptr;
    IsDraged = false;
    gestureUpValue = 0;
}

void CardListManager::Update() { Advance(Seconds()); }

// ---- Operations ----

bool CardListManager::CanDraw() const {
    return !DrawCardPoints.empty() && DrawCardListRoot && cardListContainer && cardListContainer->CanAdd() && pool;
}

CardLayoutItem* CardListManager::AddCardToList() {
    Batch batch(*this);
    if (!CanDraw()) {
        fw::Log::Error("CardListManager '{0}' can not draw a card: its spawn point, draw root or container is missing.",
                       GetGameObject()->Path());
        return nullptr;
    }
    CardLayoutItem* card = pool->GetItem();
    if (!card) return nullptr;
    card->GetTransform()->SetParent(DrawCardListRoot.Get());
    card->SetDrawCardAniamation(CardAnimationType::Curve);
    // The cast holds because SetAnimation makes a CardAnimationCurve for the Curve type set just
    // above.
    auto* animation = static_cast<CardAnimationCurve*>(card->GetGrawCardAniamation());
    card->SetState(CardItemState::AnimationState);
    // Only the end of the path is read again for each draw, so it follows an entry point that has
    // moved; the spawn and guide points keep their positions from Awake.
    DrawCardPoints.back() = cardListContainer->IntoListPoint->Position();
    animation->SetLine(DrawCardPoints);
    animation->SetSpeed(DrawCardSpeed);
    animation->SetOriginAngle(DrawCardoriginAngle);
    animation->SetFinalAngle(DrawCardtargetAngle);
    animation->SetOriginScale(DrawCardoriginScale);
    animation->SetFinalScale(1);
    // Has to follow the setters, as it puts the card at the line's first point with the origin
    // scale and angle.
    animation->BeginAnimation();
    // The card is not part of the hand yet and has no slot; Advance adds it to the container when
    // its path is done.
    BeDrawCardList.emplace_back(card);
    return card;
}

void CardListManager::RemoveCardToList(int index) {
    Batch batch(*this);
    Discard(index, CardListReport::Reason::Discarded);
}

// False means that the card did not leave, which OnTouchUp uses to send it back to its place.
bool CardListManager::Discard(int index, CardListReport::Reason reason) {
    return SendOut(index,
                   {"discard", DisCardListRoot.Get(), DisCardGuidePoints, &CardLayoutItem::SetDisCardAniamation,
                    &CardLayoutItem::GetDisCardAniamation, BeDisCardList, DisCardSpeed, DisCardAllSpeedOffset, true,
                    DisCardOriginScale, DisCardFinalScale, reason},
                   0);
}

void CardListManager::RemoveAllCardToList() {
    Batch batch(*this);
    if (!cardListContainer) return;
    // Runs from the last slot down, because a removal shifts the cards behind it. Counting up,
    // removing slot 0 and then slot 1 would take the first and third card and leave the second.
    // Going down also lets each card keep its slot number, which sets its speed.
    for (int i = cardListContainer->Totalcount - 1; i >= 0; --i) RemoveCardToList(i);
}

// Finds the slot by identity and sends the card along the discard path, so its report carries the
// reason Discarded. A card that is null or not in the hand is ignored.
void CardListManager::UseCard(CardLayoutItem* card) {
    Batch batch(*this);
    int slot = cardListContainer && card ? cardListContainer->IndexOf(card) : -1;
    if (slot >= 0) RemoveCardToList(slot);
}

// Used cards fly at angle 0 and at one speed whatever their slot; offsetX shifts only the end of
// the path, so that several cards can land side by side.
void CardListManager::UseCardToHand(int index, float offsetX) {
    Batch batch(*this);
    SendOut(index,
            {"use", UseHandCardRoot.Get(), UseHandCardGuidePoints, &CardLayoutItem::SetUseHandCardAniamation,
             &CardLayoutItem::GetUseHandCardAniamation, beUseHandCardList, UseHandCardSpeed, 0, false,
             UseHandCardOriginScale, UseHandCardFinalScale, CardListReport::Reason::Used},
            offsetX);
}

// Takes a card out of the container and starts it on a three-point path. The index, the parent and
// the guides are checked before Remove, so a refusal for one of these leaves the card in the hand.
// Afterwards the card belongs to route.list until Advance finishes its animation.
bool CardListManager::SendOut(int index, const Route& route, float offsetX) {
    CardListContainer* container = cardListContainer.Get();
    if (!container) return false;
    if (index < 0 || index >= container->Totalcount) return false;
    if (!route.parent || !HasThree(route.guides)) {
        fw::Log::Error("CardListManager '{0}' can not {1} a card: its root or one of its three guide points is missing.",
                       GetGameObject()->Path(), route.what);
        return false;
    }
    CardLayoutItem* card = container->Remove(index);
    if (!card) return false;
    // Remove leaves the card's own index alone, so this is the slot it had in the hand.
    int slot = card->index;
    // Ends any touch or recovery before the flight. Left in the recovery list, the card would have
    // its root moved by Advance and be set idle in mid-flight, where it could be pressed.
    LeaveTouch(card);
    // The root may have been dragged away from the card. Folding it in first makes the start read
    // below the place where the picture is seen.
    card->ResetDisCardRoot();
    card->GetTransform()->SetParent(route.parent);

    Vector3 start = card->GetPos3D();
    Vector3 g0 = route.guides[0]->Position(), g1 = route.guides[1]->Position(), g2 = route.guides[2]->Position();
    m_Line.clear();
    m_Line.push_back(start);
    // The start shifted by the step from the first guide to the second, so the guides give the
    // bend a direction and not a fixed place: guides (0, 0) and (100, 300) turn a start of (200,
    // 50) into (300, 350). The end is the third guide itself.
    m_Line.push_back(start + (g1 - g0));
    m_Line.push_back(g2 + Vector3(offsetX, 0, 0));
    float angle = route.angleByPlace
                      ? CardHandMath::DiscardAngle(card->GetPos().x, DisCardLeftAngle, DisCardRightAngle1, MaxWidthConst)
                      : 0;

    (card->*route.setType)(CardAnimationType::Curve);
    auto* animation = static_cast<CardAnimationCurve*>((card->*route.animation)());
    animation->SetLine(m_Line);
    animation->SetSpeed(route.speed + static_cast<float>(slot) * route.speedPerSlot);
    // The same angle at both ends keeps the card from turning on its way.
    animation->SetOriginAngle(angle);
    animation->SetFinalAngle(angle);
    animation->SetOriginScale(route.originScale);
    animation->SetFinalScale(route.finalScale);
    animation->BeginAnimation();
    card->SetState(CardItemState::AnimationState);
    route.list.emplace_back(card);

    CardListReport report;
    report.kind = CardListReport::Kind::CardLeft;
    report.card = card;
    report.slot = slot;
    report.reason = route.reason;
    Report(report);
    return true;
}

void CardListManager::UseCardToHandBatch(std::vector<int> indexes) { StartTask(UseBatch(std::move(indexes))); }

// Uses the cards one after another with a wait after each. An index refers to the hand as it is
// when its turn comes: once slot 1 is used, the former slot 2 is slot 1. The list is taken by
// value because the coroutine goes on after the call that started it has returned.
eng::Task CardListManager::UseBatch(std::vector<int> indexes) {
    float first = -static_cast<float>(indexes.size()) * UseCardHandOffsetX / 2;
    for (size_t i = 0; i < indexes.size(); ++i) {
        UseCardToHand(indexes[i], first + static_cast<float>(i) * UseCardHandOffsetX);
        co_await eng::WaitGameSeconds(UseCardHandinterval);
    }
}

// Switches the state and queues one StateChanged report; asking for the current state does
// nothing. Without a container, opening and closing are refused and CurrentState stays as it was.
void CardListManager::ChangeState(CardListState state) {
    Batch batch(*this);
    if (state == CurrentState) {
        fw::Log::Debug("已经是当前状态");
        return;
    }
    switch (state) {
        case CardListState::OpenCardList:
        case CardListState::CloseCardList:
            if (!cardListContainer) {
                fw::Log::Error("CardListManager '{0}' has no container to open or close.", GetGameObject()->Path());
                return;
            }
            if (state == CardListState::OpenCardList) OpenCardList();
            else CloseCardList();
            break;
        // These two are only recorded and reported; the hand itself does not move.
        case CardListState::InitialDrawCard:
        case CardListState::FinallyDisCard: break;
        default: return;
    }
    CardListReport report;
    report.kind = CardListReport::Kind::StateChanged;
    report.from = CurrentState;
    report.to = state;
    CurrentState = state;
    Report(report);
}

// Raises the root and spreads the fan. Spacing has to be set before Refesh, which computes the
// slot positions from it. The layout keeps the root's speed until OnMoveRootComplete gives it
// OpenLayoutSpeed.
void CardListManager::OpenCardList() {
    CardListContainer* container = cardListContainer.Get();
    if (!container) return;
    container->Spacing = OpenSpacing;
    container->layOutspeed = container->rootMoveSpeed;  // the fan spreads while the hand rises
    container->RootMove(OpenRootPos);
    container->Refesh();
}

void CardListManager::CloseCardList() {
    CardListContainer* container = cardListContainer.Get();
    if (!container) return;
    container->Spacing = CloseSpacing;
    container->layOutspeed = container->rootMoveSpeed;
    container->RootMove(CloseRootPos);
    container->Refesh();
}

// Settles the hand when the root has arrived, by the state at that moment. IsOpen changes here and
// not in ChangeState, so TryStartDrag allows no drag while the hand is still rising. A move
// reversed halfway restarts the root's progress, so only the last one gets here.
void CardListManager::OnMoveRootComplete() {
    CardListContainer* container = cardListContainer.Get();
    if (!container) return;
    if (CurrentState == CardListState::CloseCardList) {
        container->layOutspeed = CloseLayoutSpeed;
        container->IsOpen = false;
    } else if (CurrentState == CardListState::OpenCardList) {
        container->layOutspeed = OpenLayoutSpeed;
        container->IsOpen = true;
    }
}

void CardListManager::TestRefesh() {
    if (cardListContainer) cardListContainer->Refesh();
}

void CardListManager::TestAddItem() {
    Batch batch(*this);
    for (int i = 0; i < TestAddCount; ++i) AddCardToList();
}

// ---- Frames ----

void CardListManager::Advance(float seconds) {
    Batch batch(*this);
    DropDestroyed();
    AdvanceList(BeDrawCardList, &CardLayoutItem::GetGrawCardAniamation, seconds, [this](CardLayoutItem* card) {
        // From here on the card can be pressed, even while the container is still moving it to its
        // slot.
        card->SetState(CardItemState::IdleState);
        if (!cardListContainer || !cardListContainer->Add(card)) {
            pool->RecycleItem(card);  // no hand to take it: back to the spares, not lost
            return;
        }
        CardListReport report;
        report.kind = CardListReport::Kind::CardArrived;
        report.card = card;
        report.slot = card->index;
        Report(report);
    });
    auto toPool = [this](CardLayoutItem* card) {
        card->SetState(CardItemState::IdleState);
        pool->RecycleItem(card);
    };
    AdvanceList(BeDisCardList, &CardLayoutItem::GetDisCardAniamation, seconds, toPool);
    for (size_t i = 0; i < recoverTouchItems.size();) {
        CardLayoutItem* card = recoverTouchItems[i].Get();
        if (!card) {
            recoverTouchItems.erase(recoverTouchItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        float next = TouchRecoverSpeed > 0 ? card->GetTouchRecoverProgress() + TouchRecoverSpeed * seconds : 1.0f;
        card->SetTouchRecoverProgress(next);
        if (card->GetTouchRecoverProgress() >= 1) {
            // Only now can the card be pressed again, since OnTouchDown passes over cards in
            // AnimationState.
            card->SetState(CardItemState::IdleState);
            // The next card now sits at i, so i advances only for cards that stay.
            recoverTouchItems.erase(recoverTouchItems.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (CardLayoutItem* current = currentTouchItem.Get(); current && IsDraged && current->Root()) {
        eng::Transform* root = current->Root();
        // DragFollowSpeed is the share of the remaining way covered per call: at 0.2 a gap of 100
        // shrinks to 80, then to 64.
        root->SetPosition(Vector3::Lerp(root->Position(), dragtargetPos, DragFollowSpeed));
    }
    AdvanceList(beUseHandCardList, &CardLayoutItem::GetUseHandCardAniamation, seconds, toPool);
}

// Steps the animations of one list and takes out the cards whose animation is complete or missing.
// An entry is erased before done runs, so done finds the card already out of the list and may hand
// it on; a destroyed card is erased without calling done.
template <typename Done>
void CardListManager::AdvanceList(CardList& list, CardAnimationBase* (CardLayoutItem::*animation)() const,
                                  float seconds, Done&& done) {
    for (size_t i = 0; i < list.size();) {
        CardLayoutItem* card = list[i].Get();
        CardAnimationBase* a = card ? (card->*animation)() : nullptr;
        if (a) a->Advance(seconds);
        if (card && a && !a->IsCompletle) {
            ++i;
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (card) done(card);
    }
}

void CardListManager::DropDestroyed() {
    auto dead = [](const eng::Ref<CardLayoutItem>& c) { return !c; };
    std::erase_if(BeDrawCardList, dead);
    std::erase_if(BeDisCardList, dead);
    std::erase_if(beUseHandCardList, dead);
    std::erase_if(recoverTouchItems, dead);
    // Set but null means that the pressed card was destroyed, as opposed to no card being pressed;
    // a drag ends with it.
    if (currentTouchItem.IsSet() && !currentTouchItem) {
        currentTouchItem = nullptr;
        IsDraged = false;
    }
}

// ---- Touches ----

void CardListManager::OnTouchStart(const TouchInfo& touch) {
    Batch batch(*this);
    // A new touch may slide from card to card until TryStartDrag succeeds.
    IsDragOutCardList = true;
    // The two tests are separate: a touch off the UI closes the hand, and one on an object under
    // the container opens it.
    if (!touch.overUi) ChangeState(CardListState::CloseCardList);
    CardListContainer* container = cardListContainer.Get();
    if (touch.pickedObject && container && touch.pickedObject->GetTransform()->IsDescendantOf(container->GetTransform()))
        ChangeState(CardListState::OpenCardList);
}

// Decides by the card under the finger. Over an idle card, it presses that card if none is
// pressed, switches to it if IsDragOutCardList allows, and otherwise lets the pressed card follow
// the finger or straighten. Over anything else, a pressed card that is not dragged recovers, while
// a dragged one keeps following.
void CardListManager::OnTouchDown(const TouchInfo& touch, float seconds) {
    Batch batch(*this);
    DropDestroyed();
    Vector3 finger = At(touch.position);
    CardLayoutItem* under = touch.pickedObject ? touch.pickedObject->FindInParents<CardLayoutItem>() : nullptr;
    CardLayoutItem* current = currentTouchItem.Get();
    if (touch.overUi && under && under->GetState() == CardItemState::IdleState) {
        if (!current) {
            Press(under);
        } else if (current != under && IsDragOutCardList) {
            StartRecover(current);
            Press(under);
            IsDraged = false;
        } else if (IsDraged) {
            dragtargetPos = finger + dragoffset;
        } else {
            // With Touchspeed 5 and frames of 0.02 seconds each call adds 0.1, so the card is
            // upright after about ten.
            current->SetTouchprogress(current->GetTouchprogress() + seconds * Touchspeed);
            if (TryStartDrag(touch)) IsDragOutCardList = false;
        }
        return;
    }
    if (current && !IsDraged) {
        StartRecover(current);
        currentTouchItem = nullptr;
    }
    if (IsDraged) dragtargetPos = finger + dragoffset;
    IsDragOutCardList = true;
}

// Adds up the upward movement of the finger and begins the drag once it reaches DragUpHoldValue. A
// call without an upward swipe, an idle pressed card or an open hand sets the sum back to 0, so
// the movement has to be unbroken.
bool CardListManager::TryStartDrag(const TouchInfo& touch) {
    CardLayoutItem* current = currentTouchItem.Get();
    if (touch.swipe != gesture::SwipeDirection::Up || !current || current->GetState() != CardItemState::IdleState ||
        !cardListContainer || !cardListContainer->IsOpen) {
        gestureUpValue = 0;
        return false;
    }
    // With a DragUpHoldValue of 50, steps of 20, 20 and 15 give 20, 40 and 55, and the third one
    // starts the drag.
    gestureUpValue += touch.delta.y;
    if (gestureUpValue < DragUpHoldValue) return false;
    IsDraged = true;
    Vector3 finger = At(touch.position);
    Vector3 card = current->GetPos3D();
    // Keeps the gap between card and finger, so the card does not jump under the finger: a card at
    // (300, 80) and a finger at (310, 120) give (-10, -40).
    dragoffset = {card.x - finger.x, card.y - finger.y, 0};
    dragtargetPos = finger + dragoffset;
    // Made upright at once, as OnTouchDown no longer advances the touch progress during a drag.
    current->SetTouchprogress(1);
    return true;
}

// Releasing over a card sends the pressed one back to its place; releasing elsewhere discards it
// with the reason Released.
void CardListManager::OnTouchUp(const TouchInfo& touch) {
    Batch batch(*this);
    DropDestroyed();
    CardLayoutItem* current = currentTouchItem.Get();
    if (!current) return;
    IsDraged = false;
    bool overCard = touch.overUi && touch.pickedObject && touch.pickedObject->FindInParents<CardLayoutItem>();
    if (overCard) {
        StartRecover(current);
    } else {
        int slot = cardListContainer ? cardListContainer->IndexOf(current) : -1;
        if (slot >= 0 && !Discard(slot, CardListReport::Reason::Released))
            StartRecover(current);  // it can not leave: it goes back to its place
    }
    // SendOut has already cleared this through LeaveTouch, but a recovering card has to be let go
    // here.
    currentTouchItem = nullptr;
}

void CardListManager::Press(CardLayoutItem* card) {
    currentTouchItem = card;
    card->ResetTouchprogress();
    // Left in the list, the card would have its root pulled back by Advance against the new touch.
    Erase(recoverTouchItems, card);
}

void CardListManager::StartRecover(CardLayoutItem* card) {
    card->ResetTouchRecoverProgress();
    // Keeps the card from being pressed until Advance has brought its root back.
    card->SetState(CardItemState::AnimationState);
    // Entered once only, since a second entry would step its recovery twice per frame.
    if (std::find(recoverTouchItems.begin(), recoverTouchItems.end(), eng::Ref<CardLayoutItem>(card)) ==
        recoverTouchItems.end())
        recoverTouchItems.emplace_back(card);
}

void CardListManager::LeaveTouch(const CardLayoutItem* card) {
    Erase(recoverTouchItems, card);
    // Clears the touch only if it belongs to this card, so a press on another card goes on.
    if (currentTouchItem.Get() == card) {
        currentTouchItem = nullptr;
        IsDraged = false;
        gestureUpValue = 0;
    }
}

// ---- Reports ----

void CardListManager::Report(CardListReport report) { m_Pending.push_back(std::move(report)); }

// Hands the queued reports to the listeners in the order they were made. A call from inside a
// listener returns at once, because the loop already running also reaches whatever that listener
// added; deliveries therefore do not nest.
void CardListManager::FlushReports() {
    if (m_Flushing) return;
    m_Flushing = true;
    // An index stays valid when a listener's report makes the vector reallocate, which an iterator
    // would not.
    for (size_t i = 0; i < m_Pending.size(); ++i) {
        CardListReport report = m_Pending[i];  // a listener's operations may add to the queue
        m_Reports.Invoke("hand report", report);
    }
    m_Pending.clear();
    m_Flushing = false;
}

}  // namespace GameMain::Runtime
