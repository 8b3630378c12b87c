#pragma once
#include <string_view>

#include "platform/framework/Language.h"
#include "platform/framework/Procedure.h"

namespace GameMain::Runtime {

// The entrance: applies the build data and the player's saved language, quality and sound
// settings, loads the default dictionary, then hands over to the splash.
class ProcedureLaunch final : public fw::Procedure {
public:
    static constexpr int MaxQualityLevel = 5;

    // The resource variant of a language; "zh-cn" for any but the four accepted ones.
    static std::string_view VariantOf(fw::Language language);

    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    static void InitLanguageSettings();
    static void InitCurrentVariant();
    static void InitQualitySettings();
    static void InitSoundSettings();
};

}  // namespace GameMain::Runtime
