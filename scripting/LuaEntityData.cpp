/*
 * Builds the show record and puts a script table in the place of an invalid user data reference.
 */
#include "scripting/LuaEntityData.h"

#include <utility>

#include "platform/lua/LuaState.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

LuaEntityData::LuaEntityData(int32_t entityId, int32_t typeId, std::string groupName, luab::LuaRef userData)
    : EntityData(entityId, typeId), m_groupName(std::move(groupName)), m_userData(std::move(userData)) {
    if (m_userData.IsValid()) return;
    LuaComponent* lua = GameEntry::Lua();
    luab::LuaState* state = lua ? lua->LuaState() : nullptr;
    // Without an open script state no table can be made, and the reference stays invalid.
    if (!state) return;
    lua_State* L = state->L();
    lua_newtable(L);
    m_userData = luab::LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
}

}  // namespace GameMain::Runtime
