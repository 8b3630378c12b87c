#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Listeners.h"
#include "platform/engine/Ref.h"
#include "ui/LayerPairToggle.h"

namespace GameMain::Runtime {

// A tab of a ToggleTabGroup: shows its "on" or "off" child and reports every change of its
// state, on and off, through onTabChange.
class ToggleTab final : public LayerPairToggle {
public:
    using ToggleTabEvent = eng::Listeners<ToggleTab&, bool>;

    void onValueChange(bool val);

    ToggleTabEvent onTabChange;
    // Set by the group: its object's name.
    std::string TabName;

    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace GameMain::Runtime
