#pragma once
#include <cstdint>
#include <deque>
#include <unordered_map>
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
    bool IsRunning(int32_t id) const { return m_ById.count(id) != 0; }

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

    std::deque<Tween> m_Slots;       // a deque keeps every Tween& while slots are added
    std::vector<uint32_t> m_Free;    // capacity kept at the slot count, so freeing never allocates
    std::unordered_map<int32_t, uint32_t> m_ById;
    int32_t m_LastId = 0;
    uint64_t m_EngineSerial = 0;  // the engine whose Tweens stage is hooked
    bool m_Stepping = false;
};

}  // namespace tw
