/*
 * Keeps one shared entry per track and turns elapsed time into start and completion callbacks.
 * Update works in two phases: it moves every entry while collecting what is due, then invokes the
 * callbacks from that list. Play and StopAll mark the entries they drop as cleared, which is how
 * the second phase knows to skip them.
 */
#include "platform/skeleton/AnimationState.h"

#include <cmath>

namespace skel {

std::shared_ptr<TrackEntry> AnimationState::Play(int track, std::string_view animation, bool loop) {
    const SkeletonData::Animation* found = m_Data ? m_Data->FindAnimation(animation) : nullptr;
    if (!found || track < 0) return nullptr;
    // Tracks skipped over by the resize stay null, so every walk over them has to test for that.
    if (track >= static_cast<int>(m_Tracks.size())) m_Tracks.resize(track + 1);
    // The dropped entry may still sit in Update's list or with a caller; the flag is what silences
    // it.
    if (m_Tracks[track]) m_Tracks[track]->m_Cleared = true;
    m_Tracks[track] = std::make_shared<TrackEntry>(track, found->name, found->duration, loop);
    return m_Tracks[track];
}

void AnimationState::StopAll() {
    for (auto& entry : m_Tracks) {
        if (entry) entry->m_Cleared = true;
        entry.reset();
    }
}

TrackEntry* AnimationState::Current(int track) const {
    return track >= 0 && track < static_cast<int>(m_Tracks.size()) ? m_Tracks[track].get() : nullptr;
}

void AnimationState::Update(float delta) {
    // A negative or NaN delta fails the comparison and counts as no time.
    float step = delta > 0 ? delta * m_TimeScale : 0;
    struct Fired {
        std::shared_ptr<TrackEntry> entry;
        bool complete;
    };
    // Shared ownership keeps an entry alive even when a callback takes it off its track.
    std::vector<Fired> fired;
    for (const auto& entry : m_Tracks) {
        if (!entry) continue;
        TrackEntry& e = *entry;
        // The first update starts the entry at time 0; later ones move it on.
        float moved = e.m_Started ? step : 0;
        if (!e.m_Started) {
            e.m_Started = true;
            fired.push_back({entry, false});
        }
        e.m_Time += moved;
        if (e.m_Duration <= 0) {
            // With no length to divide by, a looping entry completes once per Update and any other
            // just once.
            if (!e.m_CompletedOnce || e.m_Loop) fired.push_back({entry, true});
            e.m_CompletedOnce = true;
            continue;
        }
        float before = e.m_Time - moved;
        // With a duration of 0.5, a step from 0.4 to 1.1 goes from floor 0 to floor 2 and so
        // queues two completions.
        if (e.m_Loop) {
            // One completion per pass whose end this step reached.
            auto passes = static_cast<long long>(std::floor(e.m_Time / e.m_Duration)) -
                          static_cast<long long>(std::floor(before / e.m_Duration));
            for (long long i = 0; i < passes; ++i) fired.push_back({entry, true});
        } else if (!e.m_CompletedOnce && e.m_Time >= e.m_Duration) {
            e.m_CompletedOnce = true;
            fired.push_back({entry, true});
        }
    }
    // Callbacks last; one may replace or clear entries, whose later callbacks then stay silent.
    for (const Fired& f : fired) {
        if (f.entry->m_Cleared) continue;
        (f.complete ? f.entry->Complete : f.entry->Start).Invoke(f.complete ? "TrackEntry.Complete" : "TrackEntry.Start",
                                                                 *f.entry);
        // Checked again because the entry's own callback may have cleared it.
        if (f.entry->m_Cleared) continue;
        (f.complete ? Complete : Start).Invoke(f.complete ? "AnimationState.Complete" : "AnimationState.Start", *f.entry);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    TrackEntry* entry = Current(0);
    skeleton.SetApplied(entry ? entry->Animation() : std::string(), entry ? entry->TrackTime() : 0.0f);
}

}  // namespace skel
