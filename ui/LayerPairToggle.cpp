/*
 * Finds the two state children by name and switches them so that the one matching the toggle's
 * state is active.
 */
#include "ui/LayerPairToggle.h"

#include <string_view>

#include "platform/engine/Transform.h"

namespace GameMain::Runtime {

void LayerPairToggle::FindLayers() {
    auto child = [this](std::string_view name) {
        eng::Transform* found = GetTransform()->Find(name);
        return eng::Ref<eng::GameObject>(found ? found->GetGameObject() : nullptr);
    };
    onLayer = child("on");
    offLayer = child("off");
}

// Each layer is switched by itself, so a toggle with just one of them still works.
void LayerPairToggle::ShowLayers() {
    bool on = IsOn();
    if (eng::GameObject* layer = onLayer.Get()) layer->SetActive(on);
    if (eng::GameObject* layer = offLayer.Get()) layer->SetActive(!on);
}

}  // namespace GameMain::Runtime
