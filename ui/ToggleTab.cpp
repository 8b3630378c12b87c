#include "ui/ToggleTab.h"

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace GameMain::Runtime {

void ToggleTab::Awake() {
    eng::Toggle::Awake();
    FindLayers();
    onValueChange(IsOn());
    onValueChanged.AddListener([this](bool on) { onValueChange(on); });
}

void ToggleTab::onValueChange(bool val) {
    ShowLayers();
    onTabChange.Invoke("ToggleTab.onTabChange", *this, val);
}

void ToggleTab::RegisterType() {
    auto builder = eng::ComponentTypes::Register<ToggleTab>("ToggleTab");
    ToggleFields(builder);
}

}  // namespace GameMain::Runtime
