/*
 * Ties a tab to the TabContainer on its parent and reports its state changes on the event bus.
 * Awake finds the bar and the layers, then hands every later change to onValueChange.
 */
#include "ui/LayerToggle.h"

#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/RecordPool.h"
#include "ui/TabContainer.h"
#include "ui/ToggleGroupEventArgs.h"

namespace GameMain::Runtime {

void LayerToggle::Awake() {
    eng::Toggle::Awake();
    eng::Transform* parent = GetTransform()->Parent();
    // Without a parent or a bar the tab still switches its layers, but _my_ui_id stays as it was
    // and nothing is reported.
    m_TabC = eng::Ref<TabContainer>(parent ? parent->GetGameObject()->GetComponent<TabContainer>() : nullptr);
    if (TabContainer* bar = m_TabC.Get()) _my_ui_id = bar->UIId;
    FindLayers();
    // Called by hand once, since the listener is added after it and would miss the state the
    // toggle wakes up with.
    onValueChange(IsOn());
    onValueChanged.AddListener([this](bool on) { onValueChange(on); });
    if (TabContainer* bar = m_TabC.Get()) bar->AddButton(GetGameObject()->Name(), *this);
}

// The argument is ignored; IsOn() decides both the layers and the report.
void LayerToggle::onValueChange(bool) {
    ShowLayers();
    bool on = IsOn();
    TabContainer* bar = m_TabC.Get();
    const std::string& name = GetGameObject()->Name();
    if (!bar || (on && bar->TabName() == name)) return;
    if (!onLayer || !offLayer) return;
    fw::EventModule* bus = fw::Modules::Get<fw::EventModule>();
    if (!bus) return;
    bus->Fire(this, &fw::RecordPool::Acquire<ToggleGroupEventArgs>()->Fill(_my_ui_id, name, on));
}

void LayerToggle::RegisterType() {
    auto builder = eng::ComponentTypes::Register<LayerToggle>("LayerToggle");
    ToggleFields(builder);
}

}  // namespace GameMain::Runtime
