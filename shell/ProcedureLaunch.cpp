/*
 * Applies the start-up settings on entry and changes to the splash on the first update. The steps
 * share no fields: each fetches its modules from GameEntry, and the language chosen by one step
 * reaches the next through the localization module. A missing module makes a step return early or
 * use defaults instead of stopping the launch.
 */
#include "shell/ProcedureLaunch.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/QualitySettings.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SettingModule.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/ProcedureSplash.h"
#include "shell/SoundExtension.h"

namespace GameMain::Runtime {

namespace {

bool IsAccepted(fw::Language language) {
    return language == fw::Language::ChineseSimplified || language == fw::Language::ChineseTraditional ||
           language == fw::Language::English || language == fw::Language::Korean;
}

bool EditorResourceMode() {
    fw::BaseModule* base = GameEntry::Base();
    return base && base->EditorResourceMode();
}

}  // namespace

std::string_view ProcedureLaunch::VariantOf(fw::Language language) {
    switch (language) {
        case fw::Language::ChineseTraditional: return "zh-tw";
        case fw::Language::English: return "en-us";
        case fw::Language::Korean: return "ko-kr";
        default: return "zh-cn";
    }
}

void ProcedureLaunch::OnEnter(fw::Fsm&) {
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) builtin->InitBuildInfo();
    InitLanguageSettings();
    // Must follow the language step: it reads the language back from the localization module, so
    // run earlier it would pick the variant of the previous language.
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData()) builtin->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(fw::Fsm& fsm, float, float) { fsm.ChangeState<ProcedureSplash>(); }

void ProcedureLaunch::InitLanguageSettings() {
    fw::BaseModule* base = GameEntry::Base();
    // A language picked in the editor wins over the saved one, and is neither replaced nor saved
    // here.
    if (base && base->EditorResourceMode() && base->EditorLanguage() != fw::Language::Unspecified) return;
    fw::LocalizationModule* localization = GameEntry::Localization();
    fw::SettingModule* settings = GameEntry::Setting();
    if (!localization || !settings) return;
    fw::Language language = localization->GetLanguage();
    std::string saved = settings->GetString(Constant::Setting::Language);
    if (!saved.empty()) {
        // Text that is no language name parses to nothing and leaves the localization module's
        // current language in place.
        if (std::optional<fw::Language> parsed = fw::ParseLanguage(saved)) language = *parsed;
    }
    // Applies to the module's own language as well as to a saved one. Only this replacement is
    // written back; an accepted language is used without touching the settings.
    if (!IsAccepted(language)) {
        language = fw::Language::English;
        settings->SetString(Constant::Setting::Language, std::string(fw::LanguageName(language)));
        settings->Save();
    }
    localization->SetLanguage(language);
    fw::Log::Info("Init language settings complete, current language is '{0}'.", fw::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
    if (EditorResourceMode()) return;
    fw::LocalizationModule* localization = GameEntry::Localization();
    fw::ResourceModule* resource = GameEntry::Resource();
    if (!localization || !resource) return;
    resource->SetCurrentVariant(std::string(VariantOf(localization->GetLanguage())));
    fw::Log::Info("Init current variant complete.");
}

// The level is the saved one, else the device table's default, else MaxQualityLevel, and is then
// held within 0 to 5. A saved 7 is applied as 5 and a saved -1 as 0, each with a warning, while
// the setting keeps its stored value.
void ProcedureLaunch::InitQualitySettings() {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const DeviceModelConfig* table = builtin ? builtin->DeviceModelConfig() : nullptr;
    int defaultLevel = table ? table->GetDefaultQualityLevel() : MaxQualityLevel;
    fw::SettingModule* settings = GameEntry::Setting();
    int level = settings ? settings->GetInt(Constant::Setting::QualityLevel, defaultLevel) : defaultLevel;
    int clamped = std::clamp(level, 0, MaxQualityLevel);
    if (clamped != level)
        fw::Log::Warning("Saved quality level {0} is outside 0-{1}; {2} is used.", level, MaxQualityLevel, clamped);
    eng::QualitySettings::SetQualityLevel(clamped);
    fw::Log::Info("Init quality settings complete.");
}

void ProcedureLaunch::InitSoundSettings() {
    struct Group {
        const char* name;
        float defaultVolume;
    };
    fw::SettingModule* settings = GameEntry::Setting();
    fw::SoundModule* sound = GameEntry::Sound();
    // The group name is formatted into the setting keys, which gives each group its own saved mute
    // flag and volume. Without a settings module the groups are unmuted at their defaults: 0.3 for
    // Music, 1.0 for the other two.
    for (Group group : {Group{"Music", 0.3f}, Group{"Sound", 1.0f}, Group{"UISound", 1.0f}}) {
        bool muted = settings && settings->GetBool(base::Format(Constant::Setting::SoundGroupMuted, group.name), false);
        SoundExtension::Mute(sound, group.name, muted);
        float volume = settings ? settings->GetFloat(base::Format(Constant::Setting::SoundGroupVolume, group.name),
                                                     group.defaultVolume)
                                : group.defaultVolume;
        // SetVolume clamps a saved value outside [0, 1] and stores the clamped one.
        SoundExtension::SetVolume(sound, group.name, volume);
    }
    fw::Log::Info("Init sound settings complete.");
}

}  // namespace GameMain::Runtime
