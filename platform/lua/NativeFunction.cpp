/*
 * Carries a script's call to the C++ overload that fits it. The closure's one upvalue is a
 * userdata holding the function; CallClosure takes it from there and runs Invoke under Protect, so
 * a C++ exception surfaces as a Lua error. Invoke chooses by argument count and kind, and a call
 * that fits nothing ends in RaiseNoOverload. The userdata owns the C++ object, whose destructor
 * runs from __gc.
 */
#include "platform/lua/NativeFunction.h"

#include <cstdlib>
#include <new>

#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"

namespace luab {

namespace {

int CollectNative(lua_State* L) {
    // Lua frees the memory block itself, so only the destructor runs here.
    static_cast<NativeFunction*>(lua_touserdata(L, 1))->~NativeFunction();
    return 0;
}

// The registry key of the metatable shared by every NativeFunction userdata.
char g_NativeMetatableKey;

void PushNativeMetatable(lua_State* L) {
    // The key is the address of a static, which no script string can equal. From compares
    // metatables against this one to tell these userdata from others.
    lua_pushlightuserdata(L, &g_NativeMetatableKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, CollectNative);
    lua_setfield(L, -2, "__gc");
    lua_pushliteral(L, "native function");
    lua_setfield(L, -2, "__metatable");
    lua_pushlightuserdata(L, &g_NativeMetatableKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

std::string ArgumentTypes(lua_State* L) {
    std::string text;
    for (int i = 1, n = lua_gettop(L); i <= n; ++i) {
        if (i > 1) text += ", ";
        text += LuaState::TypeNameAt(L, i);
    }
    return text;
}

// `self` of a method as its class, when the value at 1 is a live object of that class or of
// a registered subclass; else null, and the method checks (and reports) its arguments itself.
void* MethodSelf(lua_State* L, const ClassInfo& owner) {
    ObjectBox* box = ObjectBox::SelfAt(L, 1);
    if (!box || box->IsDestroyed()) return nullptr;
    void* self = box->ptr;
    for (const ClassInfo* c = box->cls; c; c = c->Base()) {
        if (c == &owner) return self;
        if (!c->toBase) return nullptr;
        // The pointer is converted at each step, since a base subobject may lie at another address
        // than the derived object.
        self = c->toBase(self);
    }
    return nullptr;
}

}  // namespace

int NativeFunction::Invoke(lua_State* L) const {
    const int n = lua_gettop(L);
    if (m_Overloads.size() == 1) {
        // One signature: its own conversions report a wrong kind, argument by argument.
        const Overload& o = m_Overloads.front();
        if (!o.TakesCount(n)) RaiseNoFit(L);
        if (o.owner && o.callOn)
            if (void* self = MethodSelf(L, *o.owner)) return o.callOn(o.target.get(), L, self);
        return o.Run(L);
    }
    // Registration order decides: an overload without `accepts` fits on count alone and hides
    // later ones that take the same count.
    for (const Overload& o : m_Overloads)
        if (o.TakesCount(n) && (!o.accepts || o.accepts(L))) return o.Run(L);
    RaiseNoFit(L);
}

void RaiseNoOverload(lua_State* L, const std::string& name, const std::string& takes) {
    std::string types = ArgumentTypes(L);
    luaL_error(L, "no overload of '%s' takes (%s); it takes %s", name.c_str(), types.c_str(), takes.c_str());
    std::abort();  // luaL_error does not return
}

void NativeFunction::RaiseNoFit(lua_State* L) const {
    std::string takes;
    for (const Overload& o : m_Overloads) {
        if (!takes.empty()) takes += " or ";
        takes += "(" + (o.describe ? o.describe(L) : std::string("...")) + ")";
    }
    RaiseNoOverload(L, m_Name, takes);
}

NativeFunction& NativeFunction::PushUserdata(lua_State* L, NativeFunction fn) {
    void* mem = lua_newuserdata(L, sizeof(NativeFunction));
    auto* native = new (mem) NativeFunction(std::move(fn));
    // Attached only after construction, so the collector cannot run the destructor on raw memory.
    PushNativeMetatable(L);
    lua_setmetatable(L, -2);
    return *native;
}

NativeFunction& NativeFunction::PushClosure(lua_State* L, NativeFunction fn) {
    NativeFunction& native = PushUserdata(L, std::move(fn));
    lua_pushcclosure(L, CallClosure, 1);
    return native;
}

NativeFunction* NativeFunction::From(lua_State* L, int index) {
    // Made absolute because the pushes below would shift a negative index.
    index = LuaState::AbsIndex(L, index);
    bool closure = lua_tocfunction(L, index) == CallClosure;
    if (closure) {
        lua_getupvalue(L, index, 1);
    } else {
        lua_pushvalue(L, index);
    }
    NativeFunction* native = nullptr;
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_getmetatable(L, -1)) {
        PushNativeMetatable(L);
        // From the top: the shared metatable, the value's own metatable, the userdata.
        if (lua_rawequal(L, -1, -2)) native = static_cast<NativeFunction*>(lua_touserdata(L, -3));
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return native;
}

int NativeFunction::CallClosure(lua_State* L) {
    auto* native = static_cast<const NativeFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Protect(L, [native](lua_State* s) { return native->Invoke(s); });
}

}  // namespace luab
