#pragma once

namespace GameMain::Runtime {

class CardLayoutItem;

// A movement of one card that its owner advances: the hand controller adds speed x frame
// time to the progress once per frame (Advance) and watches IsCompletle. The base class
// only stores; CardAnimationCurve moves the card.
class CardAnimationBase {
public:
    explicit CardAnimationBase(CardLayoutItem* card) : item(card) {}
    virtual ~CardAnimationBase() = default;
    CardAnimationBase(const CardAnimationBase&) = delete;
    CardAnimationBase& operator=(const CardAnimationBase&) = delete;

    virtual void BeginAnimation() {}
    // A speed of 0 or less, or not a number, is warned about: the animation then ends on
    // its next Advance, so that no card waits for ever.
    virtual void SetSpeed(float speed);
    virtual float GetSpeed() const { return Speed; }
    // Stores the progress, then applies it (UpdateProgress).
    virtual void SetProgress(float value) {
        progress = value;
        UpdateProgress(value);
    }
    virtual float GetProgress() const { return progress; }
    virtual void UpdateProgress(float /*value*/) {}

    // One frame of seconds: SetProgress(GetProgress() + GetSpeed() x seconds).
    void Advance(float seconds);

    float Speed = 0;     // progress per second
    float progress = 0;  // 0 at the start, 1 at the end
    bool IsCompletle = false;
    CardLayoutItem* item;  // the card that owns this animation
};

}  // namespace GameMain::Runtime
