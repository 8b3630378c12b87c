#pragma once
#include <lua.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace luab {

struct ClassInfo;

using NativeFn = std::function<int(lua_State*)>;

// One signature of a registered function: how many arguments it takes and whether the
// arguments on the stack fit it. Typed bindings run through a plain function pointer over
// their callable (`call` and `target`); hand-written ones through `fn`, which read and check
// their arguments themselves.
struct Overload {
    // A typed binding takes from `minArity` to `arity` arguments: only trailing
    // std::optional parameters may be left out.
    int arity = 0;
    int minArity = 0;
    bool (*accepts)(lua_State*) = nullptr;
    // The parameter types as error messages name them, e.g. "string, integer".
    std::string (*describe)(lua_State*) = nullptr;
    int (*call)(void* target, lua_State* L) = nullptr;
    // The same with `self` (the first parameter) already checked, the rest read from index 2.
    int (*callOn)(void* target, lua_State* L, void* self) = nullptr;
    // A one-argument callOn as a property setter takes it: the value read at index 3, where
    // __newindex has it; false, with nothing done, when it does not convert (callOn then
    // reports it).
    bool (*setOn)(void* target, lua_State* L, void* self) = nullptr;
    std::shared_ptr<void> target;
    NativeFn fn;
    // A method or property accessor: the class it belongs to, which `self` is converted to.
    const ClassInfo* owner = nullptr;

    int Run(lua_State* L) const { return call ? call(target.get(), L) : fn(L); }
    // Whether `n` arguments suit it, and for a hand-written one always.
    bool TakesCount(int n) const { return !call || (n >= minArity && n <= arity); }
};

// A registered C++ function as scripts call it: a closure over a userdata holding this.
class NativeFunction {
public:
    explicit NativeFunction(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    void Add(Overload overload) { m_Overloads.push_back(std::move(overload)); }
    // Runs the overload that fits the arguments (the first, when several do). Arguments
    // that fit none, by count or by kind, raise a script error naming the function, what it
    // got and what it takes.
    int Invoke(lua_State* L) const;

    // Pushes a userdata owning `fn` (collected with it).
    static NativeFunction& PushUserdata(lua_State* L, NativeFunction fn);
    // Pushes a callable closure over a new userdata owning `fn`.
    static NativeFunction& PushClosure(lua_State* L, NativeFunction fn);
    // The function behind the closure or userdata at `index`, or null.
    static NativeFunction* From(lua_State* L, int index);

private:
    static int CallClosure(lua_State* L);
    [[noreturn]] void RaiseNoFit(lua_State* L) const;
    std::string m_Name;
    std::vector<Overload> m_Overloads;
};

// Raises the script error of a call to `name` whose arguments fit none of its forms, given
// as "(string) or ()": the function, the kinds it got and what it takes.
[[noreturn]] void RaiseNoOverload(lua_State* L, const std::string& name, const std::string& takes);

// Runs `body` for a C function called by Lua. A C++ exception becomes a Lua error with its
// message: the message is copied and the catch block left before lua_error, and Lua's own
// errors pass through untouched (never catch(...) here: they unwind as foreign exceptions).
template <typename Body>
int Protect(lua_State* L, Body&& body) {
    std::string message;
    try {
        return body(L);
    } catch (const std::exception& e) {
        message = e.what();
    }
    lua_pushlstring(L, message.data(), message.size());
    return lua_error(L);
}

}  // namespace luab
