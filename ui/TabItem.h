#pragma once
#include <string>

#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// A page of an event-bus tab bar, shown while the tab named MyTabName is on.
class TabItem final : public eng::ScriptComponent {
public:
    // Its own object, and tabItem, become active exactly when on.
    void OnTabSwitch(bool on);
    // Moves the page's rectangle to anchorPos (x, y).
    void Position();

    base::Vector3 anchorPos;
    // Its own object unless the designer named another.
    eng::Ref<eng::GameObject> tabItem;
    std::string MyTabName;

    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace GameMain::Runtime
