#pragma once
#include <string>

#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/IUiHandler.h"

namespace GameMain::Runtime {

// A button's own click sound, played when the button is pressed: the entry `id` (a decimal
// integer) is looked up with "GameMain"."GetUISoundInfo", and its "AssetName" is played as an
// interface sound. Its presence also keeps the common click sound off the button. A button
// that is not interactable plays nothing; a bad id, a result that is not a table and a missing
// or empty "AssetName" play nothing, each with a warning.
class UIBtnSound final : public eng::ScriptComponent, public eng::IUiHandler {
public:
    UIBtnSound() { ++s_Live; }
    ~UIBtnSound() override { --s_Live; }
    // While none exists, no object carries one, and a click need not look for it.
    static bool AnyExists() { return s_Live > 0; }

    uint32_t HandledKinds() const override;
    void HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) override;
    static void RegisterType();

private:
    static inline int s_Live = 0;  // made and freed on the main thread only
    std::string id;
};

}  // namespace GameMain::Runtime
