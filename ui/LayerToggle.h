#pragma once
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/LayerPairToggle.h"

namespace GameMain::Runtime {

class TabContainer;

// One tab of an event-bus tab bar (a direct child of the bar's TabContainer). It shows its
// "on" or "off" child and reports each change of its state on the event bus as a
// ToggleGroupEventArgs of its bar; turned on while it already is the bar's tab, it reports
// nothing. Without both children it reports nothing at all.
class LayerToggle final : public LayerPairToggle {
public:
    void onValueChange(bool val);
    TabContainer* TabC() const { return m_TabC.Get(); }

    int32_t _my_ui_id = 0;

    static void RegisterType();

protected:
    void Awake() override;

private:
    eng::Ref<TabContainer> m_TabC;
};

}  // namespace GameMain::Runtime
