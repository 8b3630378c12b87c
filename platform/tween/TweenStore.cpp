/*
 * Owns the tweens and moves them on once per frame. Create takes a free slot, gives it an id and
 * hooks Step to the engine; Step passes live tweens to Advance, which handles a lost target, the
 * delay, the start and the current value, and hands the last step to Finish. Ending has two parts:
 * End makes the id unknown at once, while Release resets the slot for reuse. During a step only
 * Step itself releases, because the callback being run may be stored in that slot.
 */
#include "platform/tween/TweenStore.h"

#include <limits>

#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/Time.h"
#include "platform/tween/Eases.h"

namespace tw {

namespace {
void RunCallback(const std::function<void()>& fn, const char* what) {
    if (fn) eng::Dispatch(eng::DispatchContext(nullptr, what), fn);
}
}  // namespace

TweenStore& TweenStore::Instance() {
    static TweenStore store;
    static bool registered = eng::StaticsRegistry::Add([] { store.Clear(); });
    (void)registered;
    return store;
}

Tween* TweenStore::Create(Tween::Kind kind, eng::Component* target, double seconds, base::Vector4 to, int axis) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        eng::EngineLog::Error("Tweens: no engine is running");
        return nullptr;
    }
    // One hook per engine: the serial tells a new engine from the one already hooked.
    if (m_EngineSerial != engine->Serial()) {
        engine->AddStageHook(eng::Stage::Tweens, 0, [] { Instance().Step(); }, "tweens");
        m_EngineSerial = engine->Serial();
    }
    uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
        if (m_Free.capacity() < m_Slots.size()) m_Free.reserve(m_Slots.size() * 2);
        // Comes before the id is picked, since its place depends on the table size; the 33rd slot
        // takes a table of 64 to 128.
        if (m_ById.size() < m_Slots.size() * 2) GrowIds();
    }
    // At most half the places are taken, so a free one comes soon.
    int32_t id = m_LastId;
    // With 64 places and id 7 still running, 71 falls on the same place (71 & 63 = 7) and is
    // skipped for 72. Past the maximum the count restarts at 1, as 0 marks a free place.
    do {
        id = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    } while (m_ById[PlaceOf(id)].id != 0);
    m_LastId = id;
    m_ById[PlaceOf(id)] = {id, index};

    Tween& t = m_Slots[index];
    t.m_State = Tween::State::Live;
    t.m_Kind = kind;
    t.m_Id = id;
    t.m_Target = target;
    t.m_OwnerId = target ? target->GetGameObject()->InstanceId() : 0;
    t.m_CreatedFrame = eng::Time::Frame();
    t.m_Duration = eng::Time::FromSeconds(seconds);
    t.m_To = to;
    t.m_Axis = static_cast<uint8_t>(axis);
    return &t;
}

const TweenStore::IdPlace* TweenStore::Find(int32_t id) const {
    if (id == 0 || m_ById.empty()) return nullptr;
    const IdPlace& place = m_ById[PlaceOf(id)];
    return place.id == id ? &place : nullptr;
}

void TweenStore::GrowIds() {
    size_t size = m_ById.empty() ? 64 : m_ById.size();
    while (size < m_Slots.size() * 2) size *= 2;
    // Ids on different places keep apart under more low bits.
    std::vector<IdPlace> grown(size);
    for (const IdPlace& place : m_ById)
        if (place.id != 0) grown[static_cast<uint32_t>(place.id) & (size - 1)] = place;
    m_ById = std::move(grown);
}

void TweenStore::End(Tween& t) {
    t.m_State = Tween::State::Dead;
    if (Find(t.m_Id)) m_ById[PlaceOf(t.m_Id)] = {};
}

void TweenStore::Release(uint32_t index) {
    // Back to defaults, callbacks included; Create relies on this and sets only some of the
    // fields.
    m_Slots[index] = Tween();
    m_Free.push_back(index);
}

void TweenStore::Cancel(int32_t id) {
    const IdPlace* place = Find(id);
    if (!place) return;
    uint32_t index = place->index;
    End(m_Slots[index]);
    // A slot that the running step has already passed waits as Dead until the next step.
    if (!m_Stepping) Release(index);
}

void TweenStore::CancelAll(const eng::GameObject& object) {
    int32_t owner = object.InstanceId();
    for (uint32_t i = 0; i < m_Slots.size(); ++i) {
        Tween& t = m_Slots[i];
        if (t.m_State != Tween::State::Live || t.m_OwnerId != owner) continue;
        End(t);
        if (!m_Stepping) Release(i);
    }
}

void TweenStore::Step() {
    int64_t frame = eng::Time::Frame();
    int64_t game = eng::Time::GameDelta();
    int64_t real = eng::Time::RealDelta();
    m_Stepping = true;
    // Tweens made during the step are of this frame and wait for the next one.
    size_t count = m_Slots.size();
    // By index, because a callback that makes a tween may grow the deque: that invalidates
    // iterators but not the reference t.
    for (uint32_t i = 0; i < count; ++i) {
        Tween& t = m_Slots[i];
        if (t.m_State == Tween::State::Live && t.m_CreatedFrame != frame) Advance(t, game, real);
        if (t.m_State == Tween::State::Dead) Release(i);
    }
    m_Stepping = false;
}

void TweenStore::Advance(Tween& t, int64_t gameDelta, int64_t realDelta) {
    if (t.HasTarget() && !t.m_Target) {
        End(t);
        RunCallback(t.m_OnTargetDestroyed, "tween target destroyed");
        return;
    }
    t.m_Elapsed += t.m_RealTime ? realDelta : gameDelta;
    if (!t.m_Started) {
        if (t.m_Elapsed < t.m_Delay) return;
        t.m_Started = true;
        t.ReadStart();
        RunCallback(t.m_OnStart, "tween start");
        if (t.m_State != Tween::State::Live) return;  // cancelled by its OnStart
    }
    int64_t run = t.m_Elapsed - t.m_Delay;
    // A duration of 0 counts as endlessly many passes, so a limited tween finishes on the step in
    // which its delay is over.
    int64_t legs = t.m_Duration > 0 ? run / t.m_Duration : std::numeric_limits<int64_t>::max();
    int64_t legsPerLoop = t.m_PingPong ? 2 : 1;
    if (t.m_Loops > 0 && legs >= t.m_Loops * legsPerLoop) {
        Finish(t);
        return;
    }
    // With passes of 1 s and a run of 1.7 s, legs is 1 and p is 0.7, which ping-pong turns into
    // 0.3 on the way back.
    float p = t.m_Duration > 0 ? static_cast<float>(static_cast<double>(run % t.m_Duration) / t.m_Duration) : 1.0f;
    if (t.m_PingPong && legs % 2 == 1) p = 1 - p;  // the way back retraces the way there
    t.Apply(Eases::Apply(t.m_Ease, p));
}

void TweenStore::Finish(Tween& t) {
    // Ended first, so the callbacks see the tween as no longer running; t stays usable because
    // Step releases the slot only afterwards. The last value bypasses the ease.
    End(t);
    t.Apply(t.m_PingPong ? 0.0f : 1.0f);
    RunCallback(t.m_Call, "delayed call");
    RunCallback(t.m_OnDone, "tween done");
}

void TweenStore::Clear() {
    // The last id and the engine serial stay, so ids go on counting and the same engine is not
    // hooked twice.
    m_Slots.clear();
    m_Free.clear();
    m_ById.clear();
}

}  // namespace tw
