#include "scripting/LuaEntity.h"

#include <lua.hpp>

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/lua/LuaFunction.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

void LuaEntity::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    needCallOnHideMethod = false;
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
    lua->CallMethod(m_luaEntityGroup, "OnShow", m_LuaData, GetGameObject(), this);
    needCallOnHideMethod = true;
}

void LuaEntity::OnHide(bool isShutdown, const std::any& userData) {
    Entity::OnHide(isShutdown, userData);
    if (!std::exchange(needCallOnHideMethod, false)) return;
    if (LuaComponent* lua = GameEntry::Lua()) lua->CallMethod(m_luaEntityGroup, "OnHide", m_LuaData, GetGameObject(), this);
}

}  // namespace GameMain::Runtime
