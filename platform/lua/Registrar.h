#pragma once
#include <lua.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/FunctionBinder.h"
#include "platform/lua/LuaState.h"

namespace luab {

template <typename T>
class ClassRegistrar;

// Builds what scripts see: nested modules, classes, static libraries, enumerations,
// functions, properties, constants, delegate constructors and lazy registrations. It
// starts in the global module; every Begin is closed by its End. Registration only
// writes raw, so it never runs script code. What it builds is fixed for scripts: a class,
// library or enumeration refuses new keys, and its constants and enumerators are read-only.
// A function's trailing std::optional parameters are the ones a script may leave out; any
// other count of arguments is a script error (defaults are optionals or overloads).
class Registrar {
public:
    explicit Registrar(LuaState& state);
    Registrar(LuaState& state, lua_State* L);
    ~Registrar();
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;

    LuaState& State() const { return m_State; }
    lua_State* L() const { return m_L; }

    // A module is a table in the current one; one named like a class adds to its table.
    Registrar& BeginModule(std::string_view name);
    Registrar& EndModule();

    // A class with its base class (registered before or after it). Engine classes get
    // identity __eq and no New.
    template <typename T, typename Base = void>
    ClassRegistrar<T> BeginClass(std::string_view name);
    // A class whose table is put in no module (the binding's own helper types).
    template <typename T>
    ClassRegistrar<T> BeginHiddenClass(std::string_view name);

    Registrar& BeginStaticLibrary(std::string_view name);
    Registrar& EndStaticLibrary();

    // Enumerators are numbers in a read-only table, which also has IntToEnum.
    Registrar& BeginEnum(std::string_view name);
    template <typename E>
    Registrar& Enumerator(std::string_view name, E value) {
        return AddEnumerator(name, static_cast<double>(value));
    }
    Registrar& EndEnum();

    // A function of the current module, class or library. Several callables are
    // overloads: the first whose arity and argument kinds fit wins.
    template <typename... F>
    Registrar& Function(std::string_view name, F... overloads) {
        AddOverloads(CurrentTable(), name, {MakeOverload(std::move(overloads))...});
        return *this;
    }
    // A static property of the current class or library; without a setter it is read-only.
    template <typename G>
    Registrar& Variable(std::string_view name, G getter) {
        AddStaticProperty(name, MakeOverload(std::move(getter)), std::nullopt);
        return *this;
    }
    template <typename G, typename S>
    Registrar& Variable(std::string_view name, G getter, S setter) {
        AddStaticProperty(name, MakeOverload(std::move(getter)), MakeOverload(std::move(setter)));
        return *this;
    }
    // A fixed value of the current class, library or enumeration: scripts read it, and an
    // assignment raises. (In a plain module it is an ordinary field.)
    template <typename V>
    Registrar& Constant(std::string_view name, const V& value) {
        Push(m_L, value);
        return AddConstant(name);
    }
    // A function that makes a D from (fn | nil [, table]).
    template <typename D>
    Registrar& DelegateConstructor(std::string_view name) {
        Overload o;
        o.fn = &D::Construct;
        m_State.Classes().Record({ClassRegistry::Registration::Kind::DelegateConstructor, PathOf(name), std::nullopt});
        AddOverloads(CurrentTable(), name, {std::move(o)});
        return *this;
    }

    // Lazy registration: `open` runs once, on the first require of `dottedName` or the first
    // push of an object of `type`. It starts in the module named by the part before the
    // last dot; require returns the table registered under the last part.
    Registrar& AddPreload(const std::string& dottedName, std::type_index type, std::function<void(Registrar&)> open);

    // ---- For ClassRegistrar ----
    int CurrentTable() const { return m_Frames.back().table; }
    std::string PathOf(std::string_view name) const;
    void AddOverloads(int tableIndex, std::string_view name, std::vector<Overload> overloads);
    void AddProperty(ClassInfo& cls, bool isStatic, std::string_view name, std::optional<Overload> getter,
                     std::optional<Overload> setter);
    ClassInfo& OpenClass(std::type_index type, std::string_view name, bool place, const std::function<void(ClassInfo&)>& fill);
    void CloseClass();

private:
    enum class FrameKind { Global, Module, Class, StaticLibrary, Enum };
    struct Frame {
        FrameKind kind;
        int table;  // stack index of the table being filled
        std::string path;
        ClassInfo* cls = nullptr;
        int pops = 1;
    };
    void PushFrame(FrameKind kind, std::string path, ClassInfo* cls, int pops = 1);
    void PopFrame(FrameKind kind);
    void AddStaticProperty(std::string_view name, Overload getter, std::optional<Overload> setter);
    Registrar& AddEnumerator(std::string_view name, double value);
    // Stores the value on top of the stack (and pops it) as the constant `name`.
    Registrar& AddConstant(std::string_view name);
    // Pushes the current table's field `name` if it is a table, else a new table stored there.
    void PushSubtable(std::string_view name);
    void MakeClassTables(ClassInfo& info);

    LuaState& m_State;
    lua_State* m_L;
    int m_BaseTop;
    std::vector<Frame> m_Frames;
};

}  // namespace luab

#include "platform/lua/ClassRegistrar.h"
