#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/tween/Tween.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace tw {

// The running tweens of the current engine, in slots that are reused: once the slots
// exist, stepping allocates nothing. Made on first use; it hooks the engine's Tweens stage
// (again for a new engine) and is emptied with the class-wide state.
//
// Ids count up. Each running id sits at its low bits in a table at least twice the slot count,
// and an id whose place is taken is skipped, so a look-up is one read and making a tween
// allocates nothing once the slots and the table have grown.
//
// A cancelled tween stops at once (IsRunning is false) but its slot, with its callbacks,
// is freed only outside the callbacks of the step, so a callback may cancel any tween,
// itself included.
class TweenStore {
public:
    static TweenStore& Instance();

    // A live tween of this kind on target (null for Float and Call) towards `to`; null
    // (logged) without an engine.
    Tween* Create(Tween::Kind kind, eng::Component* target, double seconds, base::Vector4 to = {}, int axis = 0);
    void Cancel(int32_t id);
    void CancelAll(const eng::GameObject& object);
    bool IsRunning(int32_t id) const { return Find(id) != nullptr; }

    // The Tweens stage: advances every tween made before this frame.
    void Step();
    void Clear();

private:
    TweenStore() = default;
    void Advance(Tween& t, int64_t gameDelta, int64_t realDelta);
    void Finish(Tween& t);
    // Stops the tween: no longer running, its slot freed later.
    void End(Tween& t);
    void Release(uint32_t index);

    struct IdPlace {
        int32_t id = 0;  // 0: free
        uint32_t index = 0;
    };
    size_t PlaceOf(int32_t id) const { return static_cast<uint32_t>(id) & (m_ById.size() - 1); }
    const IdPlace* Find(int32_t id) const;
    // Doubles the table until it has twice as many places as there are slots.
    void GrowIds();

    std::deque<Tween> m_Slots;     // a deque keeps every Tween& while slots are added
    std::vector<uint32_t> m_Free;  // capacity kept at the slot count, so freeing never allocates
    std::vector<IdPlace> m_ById;   // a power of two in size
    int32_t m_LastId = 0;
    uint64_t m_EngineSerial = 0;  // the engine whose Tweens stage is hooked
    bool m_Stepping = false;
};

}  // namespace tw
