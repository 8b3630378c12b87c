#include "scripting/LuaEntity.h"

#include <lua.hpp>

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaFunction.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

// A new userdata of m_LuaData, or an empty reference without a script state.
luab::LuaRef LuaEntity::NewDataBox(LuaComponent& lua) const {
    luab::LuaState* state = lua.LuaState();
    if (!state) return {};
    luab::Push(state->L(), m_LuaData);
    luab::LuaRef box = luab::LuaRef::FromStack(state->L(), -1);
    lua_pop(state->L(), 1);
    return box;
}

void LuaEntity::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    needCallOnHideMethod = false;
    m_ShownData.Reset();
    m_LuaData = Data() ? std::dynamic_pointer_cast<LuaEntityData>(Data()) : nullptr;
    if (!m_LuaData) return;
    if (m_LuaData->UserData().Type() == LUA_TFUNCTION) {
        // Released even when the callback raises.
        luab::LuaFunction callback(m_LuaData->UserData());
        m_LuaData->ReleaseUserData();
        callback.Call(GetGameObject(), this);
        return;
    }
    m_luaEntityGroup.assign(m_LuaData->GroupName()).append("Group");
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) return;
    m_ShownData = NewDataBox(*lua);
    lua->CallMethodDroppingResults(m_luaEntityGroup, "OnShow", m_ShownData, GetGameObject(), this);
    needCallOnHideMethod = true;
}

void LuaEntity::OnHide(bool isShutdown, const std::any& userData) {
    Entity::OnHide(isShutdown, userData);
    luab::LuaRef shown = std::exchange(m_ShownData, {});
    if (!std::exchange(needCallOnHideMethod, false)) return;
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) return;
    // A show made in a script state closed since has no userdata in this one yet.
    if (!shown.IsValid()) shown = NewDataBox(*lua);
    lua->CallMethodDroppingResults(m_luaEntityGroup, "OnHide", shown, GetGameObject(), this);
}

}  // namespace GameMain::Runtime
