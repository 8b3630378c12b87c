#include "shell/SoundExtension.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Format.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/framework/Log.h"
#include "platform/framework/SettingModule.h"
#include "platform/framework/SoundModule.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

fw::SoundModule* Sound() {
    fw::SoundModule* sound = GameEntry::Sound();
    if (!sound) fw::Log::Warning("Sound component is invalid.");
    return sound;
}

fw::SoundGroup* GroupAt(int index) {
    fw::SoundModule* sound = Sound();
    if (!sound || index < 0 || index >= sound->SoundGroupCount()) return nullptr;
    return sound->GetAllSoundGroups()[static_cast<size_t>(index)];
}

fw::SoundGroup* FindGroup(fw::SoundModule* soundComponent, std::string_view soundGroupName) {
    if (soundGroupName.empty()) {
        fw::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    fw::SoundGroup* group = soundComponent ? soundComponent->GetSoundGroup(soundGroupName) : nullptr;
    if (!group) fw::Log::Warning("Sound group '{0}' is invalid.", soundGroupName);
    return group;
}

fw::SettingModule* Settings() {
    fw::SettingModule* settings = GameEntry::Setting();
    if (!settings) fw::Log::Warning("Setting component is invalid.");
    return settings;
}

int Play(std::string assetPath, const char* group, int loadPriority, int priority, bool loop, float volumeInGroup) {
    fw::SoundModule* sound = Sound();
    if (!sound) return 0;
    fw::PlaySoundParams params;
    params.priority = priority;
    params.loop = loop;
    params.volumeInGroup = volumeInGroup;
    params.spatialBlend = 0.0f;
    params.fadeInSeconds = SoundExtension::FadeVolumeDuration;
    return sound->PlaySound(std::move(assetPath), group, loadPriority, params);
}

}  // namespace

std::optional<int> SoundExtension::s_MusicSerialId;

void SoundExtension::ResetStatics() { s_MusicSerialId.reset(); }

void SoundExtension::PlayMusic(std::string_view assetName) {
    // A new sound component (restart, new engine) must not be asked to stop an id of the old one.
    static const bool resets = eng::StaticsRegistry::Add(&SoundExtension::ResetStatics);
    (void)resets;
    if (s_MusicSerialId) {
        if (fw::SoundModule* sound = GameEntry::Sound()) sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
        s_MusicSerialId.reset();
    }
    int serialId = Play(AssetUtility::GetMusicAsset(assetName), "Music", Constant::AssetPriority::MusicAsset,
                        MusicPriority, true, 1.0f);
    if (serialId != 0) s_MusicSerialId = serialId;
}

void SoundExtension::StopMusic() {
    if (!s_MusicSerialId) return;
    if (fw::SoundModule* sound = GameEntry::Sound()) sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    s_MusicSerialId.reset();
}

void SoundExtension::PlaySound(std::string_view assetName, bool loop, float volume) {
    Play(AssetUtility::GetSoundAsset(assetName), "Sound", Constant::AssetPriority::SoundAsset, 0, loop, volume);
}

void SoundExtension::PlayUISound(std::string_view assetName) {
    // The interface sounds live beside the others, not under "UISound/".
    Play(AssetUtility::GetSoundAsset(assetName), "UISound", Constant::AssetPriority::UISoundAsset, 0, false, 1.0f);
}

void SoundExtension::StopSound(int serialId) {
    if (fw::SoundModule* sound = Sound()) sound->StopSound(serialId);
}

void SoundExtension::StopAllLoadingSounds() {
    if (fw::SoundModule* sound = Sound()) sound->StopAllLoadingSounds();
}

void SoundExtension::StopSoundsGroup(int index) {
    if (fw::SoundGroup* group = GroupAt(index)) group->StopAllLoadedSounds(0.0f);
}

void SoundExtension::OpenSoundsGroup(int index) {
    if (fw::SoundGroup* group = GroupAt(index)) group->SetMute(false);
}

void SoundExtension::CloseSoundsGroup(int index) {
    if (fw::SoundGroup* group = GroupAt(index)) group->SetMute(true);
}

bool SoundExtension::IsMuted(fw::SoundModule* soundComponent, std::string_view soundGroupName) {
    fw::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    return group ? group->Mute() : true;
}

void SoundExtension::Mute(fw::SoundModule* soundComponent, std::string_view soundGroupName, bool mute) {
    fw::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    if (!group) return;
    group->SetMute(mute);
    if (fw::SettingModule* settings = Settings()) {
        settings->SetBool(base::Format(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
        settings->Save();
    }
}

float SoundExtension::GetVolume(fw::SoundModule* soundComponent, std::string_view soundGroupName) {
    fw::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    return group ? group->Volume() : 0.0f;
}

void SoundExtension::SetVolume(fw::SoundModule* soundComponent, std::string_view soundGroupName, float volume) {
    fw::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    if (!group) return;
    if (std::isnan(volume)) {
        fw::Log::Warning("Volume of sound group '{0}' is not a number; nothing is changed.", soundGroupName);
        return;
    }
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped != volume)
        fw::Log::Warning("Volume {0} of sound group '{1}' is outside [0, 1]; {2} is used.", volume, soundGroupName,
                         clamped);
    group->SetVolume(clamped);
    if (fw::SettingModule* settings = Settings()) {
        settings->SetFloat(base::Format(Constant::Setting::SoundGroupVolume, soundGroupName), clamped);
        settings->Save();
    }
}

int SoundExtension::PlayMusic(fw::SoundModule*, int, std::any) { return 0; }

int SoundExtension::PlaySound(fw::SoundModule*, int, std::any, std::any) { return 0; }

int SoundExtension::PlayUISound(fw::SoundModule*, int, std::any) { return 0; }

void SoundExtension::StopMusic(fw::SoundModule*) {}

void SoundExtension::StopAllLoadedSoundsExceptBgm() {}

}  // namespace GameMain::Runtime
