#pragma once
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaTable.h"

namespace eng {
class GameObject;
class PointerEventData;
}  // namespace eng

namespace GameMain::Runtime {

// The pointer events and the activation of one object, passed to chains of handlers with a
// script table first: the table given to the last GetListener. Chains are replaced whole on
// every add or remove; the table is let go when the component is destroyed.
class PointerEventListener final : public eng::ScriptComponent, public eng::IUiHandler {
public:
    using PointerEventDelegate = luab::Delegate<luab::LuaTable, eng::GameObject*, eng::PointerEventData*>;
    using ActiveEventDelegate = luab::Delegate<luab::LuaTable, eng::GameObject*>;

    PointerEventDelegate onPointerEnter;
    PointerEventDelegate onPointerExit;
    PointerEventDelegate onPointerDown;
    PointerEventDelegate onPointerUp;
    PointerEventDelegate onPointerClick;
    ActiveEventDelegate onEnable;
    ActiveEventDelegate onDisable;

    // The object's listener, added when it has none, with `table` in place of the one
    // before; null for no object.
    static PointerEventListener* GetListener(luab::LuaTable table, eng::GameObject* go);
    const luab::LuaTable& Table() const { return m_Table; }

    void OnPointerEnter(eng::PointerEventData& data);
    void OnPointerExit(eng::PointerEventData& data);
    void OnPointerDown(eng::PointerEventData& data);
    void OnPointerUp(eng::PointerEventData& data);
    void OnPointerClick(eng::PointerEventData& data);

    uint32_t HandledKinds() const override;
    void HandleUi(eng::UiEventKind kind, eng::BaseEventData& data) override;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    luab::LuaTable m_Table;
};

}  // namespace GameMain::Runtime
