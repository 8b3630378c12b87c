#pragma once
#include <any>
#include <optional>
#include <string_view>

namespace fw {
class SoundModule;
}

namespace GameMain::Runtime {

// Music, sounds and interface sounds for scripts and the shell, and the groups' mute and
// volume, persisted in the settings ("Setting.{0}Muted", "Setting.{0}Volume").
class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.0f;
    static constexpr int MusicPriority = 64;

    // Stops the music it started before (fading out), then plays the new one and keeps its id.
    static void PlayMusic(std::string_view assetName);
    // Fades out the kept music over FadeVolumeDuration and forgets its id; nothing without one.
    static void StopMusic();
    static void PlaySound(std::string_view assetName, bool loop = false, float volume = 1.0f);
    static void PlayUISound(std::string_view assetName);
    static void StopSound(int serialId);
    static void StopAllLoadingSounds();

    // By position in the sound component's list of groups; a position outside it does nothing.
    // Mute changes made here are not persisted.
    static void StopSoundsGroup(int index);
    static void OpenSoundsGroup(int index);
    static void CloseSoundsGroup(int index);

    // An invalid group is logged: IsMuted gives true, GetVolume 0, and Mute and SetVolume
    // change and store nothing.
    static bool IsMuted(fw::SoundModule* soundComponent, std::string_view soundGroupName);
    static void Mute(fw::SoundModule* soundComponent, std::string_view soundGroupName, bool mute);
    static float GetVolume(fw::SoundModule* soundComponent, std::string_view soundGroupName);
    // NaN is refused and values outside [0, 1] are clamped, each with a warning.
    static void SetVolume(fw::SoundModule* soundComponent, std::string_view soundGroupName, float volume);

    // Kept for scripts written against the id-based forms; they play nothing.
    static int PlayMusic(fw::SoundModule* soundComponent, int musicId, std::any userData);
    static int PlaySound(fw::SoundModule* soundComponent, int soundId, std::any bindingEntity, std::any userData);
    static int PlayUISound(fw::SoundModule* soundComponent, int uiSoundId, std::any userData);
    static void StopMusic(fw::SoundModule* soundComponent);
    static void StopAllLoadedSoundsExceptBgm();

    // The id PlayMusic keeps; empty when none.
    static std::optional<int> MusicSerialId() { return s_MusicSerialId; }
    // Forgets the kept id; runs whenever the sound component is made anew (restart, new engine).
    static void ResetStatics();

private:
    static std::optional<int> s_MusicSerialId;
};

}  // namespace GameMain::Runtime
