#include "platform/lua/ObjectBox.h"

namespace luab {

ObjectBox* ObjectBox::At(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(ObjectBox)) return nullptr;
    if (!lua_getmetatable(L, index)) return nullptr;
    // Every class metatable carries its ClassInfo at key 0; the box must agree with it.
    lua_rawgeti(L, -1, 0);
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    auto* box = static_cast<ObjectBox*>(lua_touserdata(L, index));
    return cls && box->cls == cls ? box : nullptr;
}

void* ObjectBox::As(std::type_index target) const {
    if (IsDestroyed()) return nullptr;
    void* p = ptr;
    for (const ClassInfo* c = cls; c;) {
        if (c->type == target) return p;
        if (!c->baseType || !c->toBase) return nullptr;
        p = c->toBase(p);
        if (*c->baseType == target) return p;
        c = c->Base();
    }
    return nullptr;
}

}  // namespace luab
