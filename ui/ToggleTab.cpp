#include "ui/ToggleTab.h"

#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace GameMain::Runtime {

void ToggleTab::Awake() {
    eng::Toggle::Awake();
    auto child = [this](std::string_view name) {
        eng::Transform* found = GetTransform()->Find(name);
        return eng::Ref<eng::GameObject>(found ? found->GetGameObject() : nullptr);
    };
    onLayer = child("on");
    offLayer = child("off");
    onValueChange(IsOn());
    onValueChanged.AddListener([this](bool on) { onValueChange(on); });
}

void ToggleTab::onValueChange(bool val) {
    bool on = IsOn();
    if (eng::GameObject* layer = onLayer.Get()) layer->SetActive(on);
    if (eng::GameObject* layer = offLayer.Get()) layer->SetActive(!on);
    onTabChange.Invoke("ToggleTab.onTabChange", *this, val);
}

void ToggleTab::RegisterType() {
    auto builder = eng::ComponentTypes::Register<ToggleTab>("ToggleTab");
    ToggleFields(builder);
}

}  // namespace GameMain::Runtime
