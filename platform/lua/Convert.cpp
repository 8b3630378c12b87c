#include "platform/lua/Convert.h"

#include <cstdlib>

namespace luab {

void RaiseTypeError(lua_State* L, int index, const std::string& expected) {
    std::string got = lua_isnone(L, index) ? "no value" : LuaState::TypeNameAt(L, index);
    std::string message = expected + " expected, got " + got;
    luaL_argerror(L, index, message.c_str());
    std::abort();  // luaL_argerror does not return
}

void PushEventRecord(lua_State* L, const eng::BaseEventData& record, std::type_index staticType) {
    LuaState& state = LuaState::From(L);
    std::shared_ptr<eng::BaseEventData> copy = record.Clone();
    const eng::BaseEventData& held = *copy;
    if (const ClassInfo* exact = state.Classes().Find(typeid(held))) {
        // The most derived object's address is the object as its own class.
        state.PushPlain(L, copy, dynamic_cast<void*>(copy.get()), *exact);
        return;
    }
    // A class scripts do not know: as the class the caller holds it as. Records derive
    // from BaseEventData alone, so the address is the same.
    const ClassInfo* cls = state.Classes().Find(staticType);
    if (!cls) {
        lua_pushnil(L);
        return;
    }
    state.PushPlain(L, copy, dynamic_cast<void*>(copy.get()), *cls);
}

}  // namespace luab
