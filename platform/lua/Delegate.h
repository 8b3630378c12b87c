/*
 * Joins C++ callbacks and script functions in one value that can cross between the two sides. The
 * native constructor and FromScript make a list of one handler, and + and - build new lists out of
 * copies, so a list never changes once it is shared. Push boxes a delegate under the class that
 * Class sets up, whose metatable leads script operators and calls back to the same C++ operators.
 * Convert also decides which other stack values may stand for a delegate.
 */
#pragma once
#include <lua.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "platform/lua/Convert.h"
#include "platform/lua/Registrar.h"

namespace luab {

// An immutable list of handlers, each C++ or a script function with an optional self.
// Invoking runs them in order, unprotected: a script error throws ScriptError and stops the
// rest. Scripts make one from (fn | nil [, table]) and combine them with + and -.
template <typename... Args>
class Delegate {
public:
    using Native = std::function<void(Args...)>;
    struct Entry {
        std::shared_ptr<const Native> native;
        LuaFunction fn;
        LuaRef self;
        // A std::function cannot be compared, so a native handler is known by its shared pointer:
        // a copy of a delegate matches, but wrapping the same lambda twice gives two different
        // handlers. Script handlers match when both function and self are raw-equal, and two
        // missing selfs count as equal.
        bool Same(const Entry& o) const {
            return native ? native == o.native : !o.native && fn.RawEquals(o.fn) && self.RawEquals(o.self);
        }
    };

    Delegate() = default;
    explicit Delegate(Native fn) : Delegate(Entry{std::make_shared<const Native>(std::move(fn)), {}, {}}) {}
    static Delegate FromScript(LuaFunction fn, LuaRef self = {}) {
        // An invalid function gives an empty delegate, because an entry holding one would throw on
        // each invocation.
        return fn.IsValid() ? Delegate(Entry{nullptr, std::move(fn), std::move(self)}) : Delegate();
    }

    bool Empty() const { return !m_Entries || m_Entries->empty(); }
    size_t Count() const { return m_Entries ? m_Entries->size() : 0; }

    void operator()(const Args&... args) const {
        if (Empty()) return;
        auto entries = m_Entries;  // a handler may replace the delegate it runs from
        for (const Entry& e : *entries) {
            if (e.native)
                (*e.native)(args...);
            else if (e.self.IsValid())
                e.fn.Call(e.self, args...);
            else
                e.fn.Call(args...);
        }
    }

    Delegate operator+(const Delegate& other) const {
        std::vector<Entry> all = Copy();
        // Duplicates are kept: [a] + [a] runs a twice.
        for (const Entry& e : other.Copy()) all.push_back(e);
        return Delegate(std::move(all));
    }
    // Removes the last occurrence of each of `other`'s handlers.
    Delegate operator-(const Delegate& other) const {
        std::vector<Entry> all = Copy();
        for (const Entry& e : other.Copy()) {
            // Counts down with an unsigned index, testing before the decrement so that it stops
            // after 0. With [a, b, a], subtracting [a] leaves [a, b], and subtracting [a, a]
            // leaves [b]. A handler that is not found changes nothing.
            for (size_t i = all.size(); i-- > 0;) {
                if (all[i].Same(e)) {
                    all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        return Delegate(std::move(all));
    }

    // The script constructor: (fn | nil [, table]).
    static int Construct(lua_State* L) {
        int n = lua_gettop(L);
        if (!lua_isnoneornil(L, 1) && !lua_isfunction(L, 1)) RaiseTypeError(L, 1, "function or nil");
        // The test goes by the argument count, so an explicit nil for the table is a type error,
        // while leaving it out is fine.
        if (n >= 2 && !lua_istable(L, 2)) RaiseTypeError(L, 2, "table");
        Delegate d;
        if (lua_isfunction(L, 1))
            d = FromScript(LuaFunction(LuaRef::FromStack(L, 1)), n >= 2 ? LuaRef::FromStack(L, 2) : LuaRef());
        luab::Push(L, d);
        return 1;
    }

    // The hidden class of this delegate type, registered on first use.
    static const ClassInfo& Class(lua_State* L) {
        LuaState& state = LuaState::From(L);
        if (const ClassInfo* c = state.Classes().Find(typeid(Delegate))) return *c;
        Registrar r(state, L);
        r.BeginHiddenClass<Delegate>("Delegate")
            .Method("Invoke", [](Delegate& d, Args... a) { d(a...); })
            .EndClass();
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.Classes().Find(typeid(Delegate))->metatable);
        SetMeta(L, "__add", [](lua_State* s) { return Combine(s, true); });
        SetMeta(L, "__sub", [](lua_State* s) { return Combine(s, false); });
        lua_pop(L, 1);
        // __call forwards to Invoke with the delegate first.
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.Classes().Find(typeid(Delegate))->metatable);
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.Classes().Find(typeid(Delegate))->table);
        lua_getfield(L, -1, "Invoke");
        // The stack is metatable, class table, function, so -3 is the metatable; setting the field
        // pops the function and leaves two values to pop.
        lua_setfield(L, -3, "__call");
        lua_pop(L, 2);
        return *state.Classes().Find(typeid(Delegate));
    }

private:
    explicit Delegate(Entry e) : m_Entries(std::make_shared<const std::vector<Entry>>(std::vector<Entry>{std::move(e)})) {}
    explicit Delegate(std::vector<Entry> all)
        : m_Entries(all.empty() ? nullptr : std::make_shared<const std::vector<Entry>>(std::move(all))) {}
    std::vector<Entry> Copy() const { return m_Entries ? *m_Entries : std::vector<Entry>{}; }

    // A lua_CFunction has no room for captures, so only the type of the callable is kept and F{}
    // makes a new one inside; this works for captureless lambdas alone.
    template <typename F>
    static void SetMeta(lua_State* L, const char* name, F) {
        lua_pushcfunction(L, [](lua_State* s) { return Protect(s, [](lua_State* t) { return F{}(t); }); });
        lua_setfield(L, -2, name);
    }
    static int Combine(lua_State* L, bool add) {
        Delegate a = Check<Delegate>(L, 1);
        Delegate b = Check<Delegate>(L, 2);
        luab::Push(L, add ? a + b : a - b);
        return 1;
    }

    // Null when there are no handlers, since the list constructor allocates nothing for an empty
    // vector.
    std::shared_ptr<const std::vector<Entry>> m_Entries;
};

// A delegate userdata, nil (empty), or a bare function (wrapped, without self).
template <typename... Args>
struct Convert<Delegate<Args...>> {
    using D = Delegate<Args...>;
    static void Push(lua_State* L, const D& d) {
        const ClassInfo& cls = D::Class(L);
        // Each push boxes a new copy of the delegate, which still shares the handler list.
        auto owner = std::make_shared<D>(d);
        LuaState::From(L).PushPlain(L, owner, owner.get(), cls);
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnoneornil(L, i) || lua_isfunction(L, i)) return true;
        ObjectBox* box = ObjectBox::At(L, i);
        // The signature must match exactly: a delegate with other Args is another type and is
        // refused.
        return box && box->cls->type == typeid(D);
    }
    // Expects a value that Is has accepted, as the box is used here without a check.
    static D To(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return D();
        if (lua_isfunction(L, i)) return D::FromScript(LuaFunction(LuaRef::FromStack(L, i)));
        return *static_cast<D*>(ObjectBox::At(L, i)->ptr);
    }
    static std::string Name(lua_State*) { return "delegate"; }
};

}  // namespace luab
