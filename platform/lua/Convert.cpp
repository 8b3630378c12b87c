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
    const ClassInfo* cls = state.Classes().Find(typeid(held));
    if (!cls) cls = state.Classes().Find(staticType);  // a class scripts do not know
    if (!cls) {
        lua_pushnil(L);
        return;
    }
    // Records derive in one line from BaseEventData: the whole object's address is the record
    // as any of its classes.
    state.PushPlain(L, copy, dynamic_cast<void*>(copy.get()), *cls);
}

}  // namespace luab
