#pragma once
#include <lua.hpp>

#include <memory>

#include "platform/base/OrderedMap.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Registrar.h"

namespace luab {

// Host maps reach scripts as "OrderedDict" userdata sharing the map (live): Get,
// ContainsKey, Keys (a 1-based table), Pairs (for k, v in d:Pairs()) and count, all in
// insertion order, and d[key] for a key that names no member. Keys compare by value,
// Vector2 keys included. Push a copy for a snapshot.
template <typename K, typename V, typename H>
struct Convert<std::shared_ptr<base::OrderedMap<K, V, H>>> {
    using Map = base::OrderedMap<K, V, H>;
    using Ptr = std::shared_ptr<Map>;

    static const ClassInfo& Class(lua_State* L) {
        LuaState& state = LuaState::From(L);
        if (const ClassInfo* c = state.Classes().Find(typeid(Map))) return *c;
        Registrar r(state, L);
        r.BeginHiddenClass<Map>("OrderedDict")
            .Method("Get", [](Map& m, K key) -> std::optional<V> {
                const V* v = m.find(key);
                return v ? std::optional<V>(*v) : std::nullopt;
            })
            .Method("ContainsKey", [](Map& m, K key) { return m.contains(key); })
            .Method("Keys", [](Map& m) {
                std::vector<K> keys;
                keys.reserve(m.size());
                for (const auto& [k, v] : m) keys.push_back(k);
                return keys;
            })
            .RawFunction("Pairs", &Pairs)
            .Property("count", [](Map& m) { return static_cast<double>(m.size()); })
            .EndClass();
        const ClassInfo& cls = *state.Classes().Find(typeid(Map));
        // The members' __index goes first; Index falls back to the entries.
        lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
        lua_getfield(L, -1, "__index");
        lua_pushcclosure(L, &Index, 1);
        lua_setfield(L, -2, "__index");
        // Lua 5.1 has no __pairs; the base scripts' pairs honours it, so pairs(d) walks in order.
        lua_pushcfunction(L, &Pairs);
        lua_setfield(L, -2, "__pairs");
        lua_pop(L, 1);
        return cls;
    }

    static void Push(lua_State* L, const Ptr& map) {
        if (!map) {
            lua_pushnil(L);
            return;
        }
        LuaState::From(L).PushPlain(L, map, map.get(), Class(L));
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return true;
        ObjectBox* box = ObjectBox::At(L, i);
        return box && box->cls->type == typeid(Map);
    }
    static Ptr To(lua_State* L, int i) {
        ObjectBox* box = ObjectBox::At(L, i);
        return box ? std::static_pointer_cast<Map>(box->owner) : nullptr;
    }
    static std::string Name(lua_State*) { return "OrderedDict"; }

private:
    static int Index(lua_State* L) {
        lua_settop(L, 2);
        if (lua_type(L, 2) == LUA_TSTRING) {
            lua_pushvalue(L, lua_upvalueindex(1));
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 2);
            lua_call(L, 2, 1);
            if (!lua_isnil(L, -1)) return 1;
            lua_pop(L, 1);
        }
        return Protect(L, [](lua_State* s) {
            Ptr map = To(s, 1);
            const V* v = map && Convert<K>::Is(s, 2) ? map->find(Convert<K>::To(s, 2)) : nullptr;
            if (!v) return 0;
            luab::Push(s, *v);
            return 1;
        });
    }

    // An iterator closure over the map and a position; it ends early if the map shrinks.
    static int Pairs(lua_State* L) {
        if (lua_gettop(L) != 1) RaiseNoOverload(L, "OrderedDict.Pairs", "(OrderedDict)");
        Ptr map = Check<Ptr>(L, 1);
        if (!map) luaL_argerror(L, 1, "OrderedDict expected");
        size_t next = 0;
        NativeFunction fn("OrderedDict.Pairs");
        Overload o;
        o.fn = [map, next](lua_State* s) mutable -> int {
            if (next >= map->size()) return 0;
            const auto& [k, v] = map->at_index(next++);
            luab::Push(s, k);
            luab::Push(s, v);
            return 2;
        };
        fn.Add(std::move(o));
        NativeFunction::PushClosure(L, std::move(fn));
        return 1;
    }
};

}  // namespace luab
