#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cards/CardListPool.h"
#include "cards/CardListReport.h"
#include "cards/CardListState.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Listeners.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Task.h"

namespace eng {
class Transform;
}

namespace gesture {
struct TouchInfo;
}

namespace GameMain::Runtime {

class CardAnimationBase;
class CardLayoutItem;
class CardListContainer;

// The hand of cards on screen: draws cards from the spawn point into the fan, sends them out
// along the discard path or to the use position, opens the hand on a touch on it and closes
// it on a touch outside the UI, and turns touches into pressing, dragging (up, once the
// hand is open), releasing and recovering a card. A card let go off the hand is played.
// The game layer calls the operations and hears what happened through its report
// listeners, which run after the hand's own state is up to date, so they may call any
// operation. Missing scene references are logged when the component wakes; an operation
// that needs one logs an error and leaves the hand as it is.
class CardListManager : public eng::ScriptComponent {
public:
    enum class LineKind { None = 0, DrawCard = 1, DisCard = 2, UseHandCard = 3 };
    using ReportListener = std::function<void(const CardListReport&)>;
    using ReportListenerId = uint64_t;

    // Settings.
    int preLoadCount = 10;
    float OpenRootPos = 0;
    float OpenSpacing = 100;
    float OpenLayoutSpeed = 3;
    float CloseRootPos = -90;
    float CloseSpacing = 50;
    float CloseLayoutSpeed = 3;
    float DrawCardSpeed = 3;
    float DrawCardoriginScale = 0.3f;
    float DrawCardoriginAngle = -15;
    float DrawCardtargetAngle = 0;
    float DisCardSpeed = 3;
    float DisCardAllSpeedOffset = 0.1f;
    float DisCardOriginScale = 0.5f;
    float DisCardFinalScale = 0.3f;
    float DisCardLeftAngle = -15;
    float DisCardRightAngle1 = 90;
    float MaxWidthConst = 760;
    float UseHandCardSpeed = 3;
    float UseHandCardOriginScale = 0.7f;
    float UseHandCardFinalScale = 0.5f;
    float UseCardHandOffsetX = 100;
    float UseCardHandinterval = 0.02f;
    float TouchRecoverSpeed = 3;
    float Touchspeed = 3;
    float DragUpHoldValue = 0.3f;  // upward finger movement, in pixels, that starts a drag
    float DragFollowSpeed = 0.5f;

    // Scene references.
    eng::Ref<eng::Transform> SpawnPoint;
    std::vector<eng::Ref<eng::Transform>> DrawCardGuidePoints;
    eng::Ref<eng::Transform> DrawCardListRoot;
    eng::Ref<eng::Transform> DisCardListRoot;
    eng::Ref<eng::Transform> UseHandCardRoot;
    std::vector<eng::Ref<eng::Transform>> DisCardGuidePoints;      // the first three serve
    std::vector<eng::Ref<eng::Transform>> UseHandCardGuidePoints;  // the first three serve
    eng::Ref<CardLayoutItem> prefabItem;
    eng::Ref<CardListContainer> cardListContainer;

    // Editor data, kept; nothing is drawn.
    LineKind ShowLine = LineKind::None;
    int _segmentNum = 500;
    int TestInitCount = 2;
    int TestAddCount = 1;

    // Run-time state.
    CardListState CurrentState = CardListState::CloseCardList;
    std::optional<CardListPool> pool;
    std::vector<base::Vector3> DrawCardPoints;  // spawn point, guide points, entry point
    std::vector<eng::Ref<CardLayoutItem>> BeDrawCardList;
    std::vector<eng::Ref<CardLayoutItem>> BeDisCardList;
    std::vector<eng::Ref<CardLayoutItem>> beUseHandCardList;
    std::vector<eng::Ref<CardLayoutItem>> recoverTouchItems;
    eng::Ref<CardLayoutItem> currentTouchItem;
    bool IsDraged = false;
    bool IsDragOutCardList = false;
    float gestureUpValue = 0;
    base::Vector3 dragoffset;
    base::Vector3 dragtargetPos;

    // Draws one card into the hand; the card, or null (logged) when the hand can not draw.
    CardLayoutItem* AddCardToList();
    // Sends the card of that slot along the discard path; nothing for a slot outside the hand.
    void RemoveCardToList(int index);
    // Discards every card, the last slot first.
    void RemoveAllCardToList();
    // Discards the card (RemoveCardToList with its slot); nothing when it is not in the hand.
    void UseCard(CardLayoutItem* card);
    // Sends the card of that slot to the use position, shifted by offsetX.
    void UseCardToHand(int index, float offsetX);
    // Uses the cards of these slots one after the other, UseCardHandinterval seconds of game
    // time apart, centred on the use position; each slot is taken in the hand at its turn.
    void UseCardToHandBatch(std::vector<int> indexes);
    // Opens (1) or closes (2) the hand; 0 and 3 are only stored, other values ignored.
    void ChangeState(CardListState state);
    void OpenCardList();
    void CloseCardList();
    void FinallyDisCard() {}

    ReportListenerId AddReportListener(ReportListener listener) { return m_Reports.Add(std::move(listener)); }
    bool RemoveReportListener(ReportListenerId id) { return m_Reports.Remove(id); }

    // Editor operations for trying the hand.
    void TestInit() {}
    void TestRefesh();
    void TestAddItem();
    void TestRemoveItem() { RemoveCardToList(0); }
    void TestRemoveAllItem() { RemoveAllCardToList(); }
    void TestOpen() { ChangeState(CardListState::OpenCardList); }
    void TestClose() { ChangeState(CardListState::CloseCardList); }
    void TestBeUse() { UseCardToHandBatch({1, 2, 1, 2}); }

    // The frame's work (what Update does with the game delta): the cards being drawn, being
    // discarded, recovering, the dragged card, the cards being used.
    void Advance(float seconds);

    // Touch events, as the gesture package raises them.
    void OnTouchStart(const gesture::TouchInfo& touch);
    void OnTouchDown(const gesture::TouchInfo& touch, float seconds);
    void OnTouchUp(const gesture::TouchInfo& touch);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Where a card leaving the hand goes: discarded or used.
    struct Route;
    // Reports wait until the outermost operation under way is done.
    class Batch {
    public:
        explicit Batch(CardListManager& m) : m_Manager(m) { ++m_Manager.m_Depth; }
        ~Batch() {
            if (--m_Manager.m_Depth == 0) m_Manager.FlushReports();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CardListManager& m_Manager;
    };

    void OnMoveRootComplete();
    // Takes the card of slot out of the hand and sends it along route; false when the slot
    // is outside the hand or the route is not set up.
    bool SendOut(int index, const Route& route, float offsetX);
    bool Discard(int index, CardListReport::Reason reason);
    // What every card leaving the hand goes through: out of the recovering list, and no
    // longer pressed or dragged.
    void LeaveTouch(const CardLayoutItem* card);
    // The card becomes the pressed one: drawn above the others, straightening.
    void Press(CardLayoutItem* card);
    void StartRecover(CardLayoutItem* card);
    // The drag test of a frame of a held finger over the current card; true when it starts
    // a drag.
    bool TryStartDrag(const gesture::TouchInfo& touch);
    // Advances each card of list by its animation; completed ones leave it.
    template <typename Done>
    void AdvanceList(std::vector<eng::Ref<CardLayoutItem>>& list, CardAnimationBase* (CardLayoutItem::*animation)() const,
                     float seconds, Done&& done);
    void DropDestroyed();
    bool CanDraw() const;
    eng::Task UseBatch(std::vector<int> indexes);
    void Report(CardListReport report);
    // Runs the queued reports, once the outermost operation is done.
    void FlushReports();

    eng::Listeners<const CardListReport&> m_Reports;
    std::vector<CardListReport> m_Pending;
    int m_Depth = 0;
    bool m_Flushing = false;
    std::vector<base::Vector3> m_Line;  // the path being set up, kept to reuse its storage
    uint64_t m_TouchIds[3] = {};
    eng::Listeners<>::Id m_MoveRootId = 0;
    eng::Ref<CardListContainer> m_Subscribed;  // the container whose MoveRootComplete we hear
};

}  // namespace GameMain::Runtime
