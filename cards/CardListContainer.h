#pragma once
#include <vector>

#include "platform/engine/Listeners.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/animation/AnimationCurve.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace GameMain::Runtime {

class CardLayoutItem;

// The fan of the hand: the cards of Items sit on a circular arc under `root`, tilted by
// their place, and the whole hand rises or lowers with the root. Both moves run in Update
// (the layout step, then the root step) at their speeds in progress per second; a speed of 0
// or less, or not a number, is warned about and the move ends on its next step. Cards
// destroyed from outside are dropped from the hand.
class CardListContainer : public eng::ScriptComponent {
public:
    CardListContainer();

    eng::AnimationCurve curve;  // spacing factor over how full the hand is; 1 everywhere when made in code
    float radius = 500;
    float Spacing = 100;
    float angleLimit = 15;         // tilt at maxWidth_OneSide
    float maxWidth_OneSide = 760;
    int MaxCount = 15;             // cards at which the hand counts as full
    float layOutspeed = 3;
    float rootMoveSpeed = 3;
    eng::Ref<eng::RectTransform> root;     // holds the cards, moves up and down
    eng::Ref<eng::Transform> IntoListPoint;  // where a drawn card enters the hand

    int Totalcount = 0;
    std::vector<eng::Ref<CardLayoutItem>> Items;  // in slot order
    bool IsOpen = false;  // set by the hand controller
    float originRootheight = 0;
    float targetRootheight = 0;
    float layOutprogress = 0;
    float rootMoveprogress = 0;
    bool IsLayOutMove = false;
    bool isRootMove = false;

    // Raised when a layout and when a root move have finished.
    eng::Listeners<> LayOutComplete;
    eng::Listeners<> MoveRootComplete;

    // An empty hand with the root at initheight.
    void Init(float initheight);
    // Appends the card as the last slot, under the root at the entry point, and lays out.
    // False (logged) without a root or an entry point, or for a card already in the hand.
    bool Add(CardLayoutItem* card);
    // Whether Add can place cards: the root and the entry point are set.
    bool CanAdd() const;
    // Takes the card of that slot out (its own index keeps the old slot), renumbers the
    // others and lays out; null and no change for an index outside the hand.
    CardLayoutItem* Remove(int index);
    // The slot of card, found by identity; -1 when it is not in the hand.
    int IndexOf(const CardLayoutItem* card);
    // Gives every card its slot position and starts the layout move.
    void Refesh();
    float AnalyzeIndex(int index) const;
    // Starts moving the root from its height to target.
    void RootMove(float target);
    base::Vector2 CurvePos(float x) const;
    float CurveRot(float x) const;

    // One frame of seconds: the layout step, then the root step.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    // Drops destroyed cards, renumbering the others; true when one went.
    bool DropDestroyed();
    static float Progress(float progress, float speed, float seconds);
    static void CheckSpeed(float speed, const char* what);
};

}  // namespace GameMain::Runtime
