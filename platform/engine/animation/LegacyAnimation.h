#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ScriptComponent.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationState.h"

namespace eng {

// Plays clips by name, one at a time, on the game clock: a played clip's time moves from
// the next frame on, in this component's Update, until it reaches the clip's length.
// Nothing is sampled. The default clip is what Play() plays; every clip has its state.
class LegacyAnimation final : public ScriptComponent {
public:
    const std::shared_ptr<AnimationClip>& Clip() const { return m_Clip; }
    // Becomes the default clip, and gets a state unless one has its name.
    void SetClip(std::shared_ptr<AnimationClip> clip);
    // A state for the clip under name (the clip's own name when empty), replacing one of
    // that name. Null clips are ignored.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    // The clips of every state, in the order they were added.
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;
    // AddClip for each clip; the states already there stay.
    void SetClips(const std::vector<std::shared_ptr<AnimationClip>>& clips);
    int ClipCount() const { return static_cast<int>(m_States.size()); }
    // Null for an unknown name.
    std::shared_ptr<AnimationState> State(std::string_view name) const;

    // Plays the default clip; false (logged "no clip") when there is none.
    bool Play();
    // Plays the named clip and stops the others; a clip already playing goes on from where
    // it is. False (logged) for an unknown name.
    bool Play(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Times back to 0; playing clips go on playing.
    void Rewind();
    void Rewind(std::string_view name);
    // Stopped clips are rewound.
    void Stop();
    void Stop(std::string_view name);

    static void RegisterType();

protected:
    void Update() override;

private:
    std::shared_ptr<AnimationClip> m_Clip;
    std::vector<std::shared_ptr<AnimationState>> m_States;
};

}  // namespace eng
