#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Listeners.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace skel {

// The animations a skeleton plays, one per track, on the time its owner hands to Update.
// Nothing fires inside Play or StopAll: an entry starts on the first Update after it was set
// and completes when its time reaches its duration (at every pass when looping; a zero-length
// one on that first Update). Update moves every track first and fires the callbacks last, the
// entry's own before the state's, each under the dispatcher (a throwing one is logged and
// the others still run).
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

    // Replaces the track's entry; null (and nothing changed) for a name the data lacks or a
    // negative track.
    std::shared_ptr<TrackEntry> Play(int track, std::string_view animation, bool loop);
    // Clears every track.
    void StopAll();
    // Null for an empty track.
    TrackEntry* Current(int track) const;
    float TimeScale() const { return m_TimeScale; }
    // Negative or NaN counts as 0.
    void SetTimeScale(float scale) { m_TimeScale = scale > 0 ? scale : 0; }

    void Update(float delta);
    // Poses the skeleton on track 0's animation and time.
    void Apply(Skeleton& skeleton) const;

    eng::Listeners<TrackEntry&> Start;
    eng::Listeners<TrackEntry&> Complete;

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::shared_ptr<TrackEntry>> m_Tracks;
    float m_TimeScale = 1;
};

}  // namespace skel
