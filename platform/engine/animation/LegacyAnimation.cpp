/*
 * Keeps one state per clip name and lets Update advance them all; those not playing ignore the
 * call. Playing one clip stops the others, which keeps a single clip running. The default clip is
 * held apart from the states and is played by its name, so the state found under that name decides
 * what runs.
 */
#include "platform/engine/animation/LegacyAnimation.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void LegacyAnimation::SetClip(std::shared_ptr<AnimationClip> clip) {
    m_Clip = std::move(clip);
    // A state already under that name is kept, even if it holds another clip; a null clip clears
    // the default and leaves the states alone.
    if (m_Clip && !State(m_Clip->name)) AddClip(m_Clip);
}

void LegacyAnimation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    // Has to be read before the clip is moved into the state on the next line.
    if (name.empty()) name = clip->name;
    auto state = std::make_shared<AnimationState>(name, std::move(clip));
    for (auto& s : m_States)
        if (s->Name() == name) {
            // Takes over the old state's place in the order, but starts stopped at time 0. Whoever
            // still holds the old state keeps one that Update no longer advances.
            s = std::move(state);
            return;
        }
    m_States.push_back(std::move(state));
}

void LegacyAnimation::RemoveClip(std::string_view name) {
    // Leaves m_Clip as it is: once the default clip's state is removed, Play() logs the unknown
    // name and returns false.
    std::erase_if(m_States, [name](const auto& s) { return s->Name() == name; });
}

std::vector<std::shared_ptr<AnimationClip>> LegacyAnimation::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& s : m_States) clips.push_back(s->Clip());
    return clips;
}

void LegacyAnimation::SetClips(const std::vector<std::shared_ptr<AnimationClip>>& clips) {
    for (const auto& clip : clips) AddClip(clip);
}

std::shared_ptr<AnimationState> LegacyAnimation::State(std::string_view name) const {
    for (const auto& s : m_States)
        if (s->Name() == name) return s;
    return nullptr;
}

bool LegacyAnimation::Play() {
    if (!m_Clip) {
        EngineLog::Warning(base::Format("LegacyAnimation on '{0}': no clip to play", GetGameObject()->Path()));
        return false;
    }
    // Goes through the lookup by name, so a state that replaced the default clip's own is the one
    // played.
    return Play(m_Clip->name);
}

bool LegacyAnimation::Play(std::string_view name) {
    std::shared_ptr<AnimationState> chosen = State(name);
    if (!chosen) {
        EngineLog::Warning(base::Format("LegacyAnimation on '{0}': no clip named '{1}'", GetGameObject()->Path(), name));
        return false;
    }
    // Stop also sets the time to 0, so a clip that was interrupted begins anew when played again.
    for (auto& s : m_States)
        if (s != chosen) s->Stop();
    chosen->Play();
    return true;
}

bool LegacyAnimation::IsPlaying() const {
    return std::any_of(m_States.begin(), m_States.end(), [](const auto& s) { return s->IsPlaying(); });
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    auto s = State(name);
    return s && s->IsPlaying();
}

void LegacyAnimation::Rewind() {
    for (auto& s : m_States) s->SetTime(0);
}

void LegacyAnimation::Rewind(std::string_view name) {
    // An unknown name is ignored without a log, unlike in Play.
    if (auto s = State(name)) s->SetTime(0);
}

void LegacyAnimation::Stop() {
    for (auto& s : m_States) s->Stop();
}

void LegacyAnimation::Stop(std::string_view name) {
    if (auto s = State(name)) s->Stop();
}

void LegacyAnimation::Update() {
    for (auto& s : m_States) s->Advance(Time::GameDelta());
}

void LegacyAnimation::RegisterType() {
    // The "clips" property adds to the states already there, so a state made by "clip" survives
    // unless a listed clip has its name.
    ComponentTypes::Register<LegacyAnimation>("LegacyAnimation")
        .Property("clip", &LegacyAnimation::Clip, &LegacyAnimation::SetClip)
        .Property("clips", &LegacyAnimation::Clips, &LegacyAnimation::SetClips);
}

}  // namespace eng
