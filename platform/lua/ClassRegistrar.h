/*
 * Fluent registration of one C++ class with a script state. BeginClass and BeginHiddenClass open a
 * ClassInfo and hand back a ClassRegistrar bound to it; its calls adapt C++ callables into
 * overloads, pass them to the Registrar and return the same object so that they chain. EndClass
 * closes the class and gives the Registrar back, so members have to be added before it.
 */
#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/lua/Registrar.h"

namespace luab {

// The members of one class, between Registrar::BeginClass and EndClass.
template <typename T>
class ClassRegistrar {
public:
    ClassRegistrar(Registrar& registrar, ClassInfo& info) : m_R(registrar), m_Info(info) {}

    // Instance methods: member function pointers, or callables taking a T (or base) first.
    template <typename... F>
    ClassRegistrar& Method(std::string_view name, F... overloads) {
        // AdaptMethod<T> types self as T even when the member pointer belongs to a base of T.
        std::vector<Overload> all{MakeOverload(AdaptMethod<T>(std::move(overloads)))...};
        for (Overload& o : all) o.owner = &m_Info;
        m_R.AddOverloads(m_R.CurrentTable(), name, std::move(all));
        return *this;
    }
    // A function that reads its arguments from the stack itself.
    ClassRegistrar& RawFunction(std::string_view name, NativeFn fn) {
        // No adapter and no owner here: the function has to check its own arguments, self
        // included.
        Overload o;
        o.fn = std::move(fn);
        m_R.AddOverloads(m_R.CurrentTable(), name, {std::move(o)});
        return *this;
    }
    template <typename... F>
    ClassRegistrar& StaticFunction(std::string_view name, F... overloads) {
        m_R.Function(name, std::move(overloads)...);
        return *this;
    }
    // A read-only property, or with a setter a read/write one.
    template <typename G>
    ClassRegistrar& Property(std::string_view name, G getter) {
        m_R.AddProperty(m_Info, false, name, MakeOverload(AdaptMethod<T>(std::move(getter))), std::nullopt);
        return *this;
    }
    template <typename G, typename S>
    ClassRegistrar& Property(std::string_view name, G getter, S setter) {
        m_R.AddProperty(m_Info, false, name, MakeOverload(AdaptMethod<T>(std::move(getter))),
                        MakeOverload(AdaptMethod<T>(std::move(setter))));
        return *this;
    }
    // A data member, read/write unless it is const.
    template <typename M, typename C>
    ClassRegistrar& Field(std::string_view name, M C::*member) {
        // Returns by value, so a script that changes a field of a returned vector changes its
        // copy; it has to assign the whole member back.
        auto get = [member](T& self) -> M { return self.*member; };
        // A const member cannot be assigned, so the setter below must not even be instantiated for
        // it.
        if constexpr (std::is_const_v<M>) {
            return Property(name, get);
        } else {
            return Property(name, get, [member](T& self, M value) { self.*member = std::move(value); });
        }
    }
    template <typename... G>
    ClassRegistrar& StaticProperty(std::string_view name, G... accessors) {
        m_R.Variable(name, std::move(accessors)...);
        return *this;
    }
    template <typename V>
    ClassRegistrar& Constant(std::string_view name, const V& value) {
        m_R.Constant(name, value);
        return *this;
    }
    // "New" with these constructor arguments; several calls add overloads.
    template <typename... A>
    ClassRegistrar& Constructor() {
        static_assert(!std::is_base_of_v<eng::Object, T>, "engine objects come from the engine, not from New");
        // Constructor<int, float>() registers New(int, float). The shared_ptr result is how plain
        // objects cross to scripts.
        m_R.Function("New", [](A... a) { return std::make_shared<T>(std::forward<A>(a)...); });
        return *this;
    }
    template <typename D>
    ClassRegistrar& DelegateConstructor(std::string_view name) {
        m_R.template DelegateConstructor<D>(name);
        return *this;
    }
    Registrar& EndClass() {
        m_R.CloseClass();
        return m_R;
    }

private:
    Registrar& m_R;
    ClassInfo& m_Info;
};

template <typename T, typename Base>
ClassRegistrar<T> Registrar::BeginClass(std::string_view name) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "the base must be a C++ base of the class");
    ClassInfo& info = OpenClass(typeid(T), name, true, [](ClassInfo& c) {
        if constexpr (!std::is_void_v<Base>) {
            c.baseType = std::type_index(typeid(Base));
            // The pointer has to become a T* first so that the compiler can adjust it: with Base
            // 16 bytes into T, 0x1000 becomes 0x1010, where a direct cast from void* would keep
            // 0x1000.
            c.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        if constexpr (std::is_base_of_v<eng::Object, T>) {
            c.engine = true;
            // Yields null for an object that is not a T, which ClassRegistry::ResolveEngineClass
            // relies on to pick candidates.
            c.fromObject = [](eng::Object* o) -> void* { return dynamic_cast<T*>(o); };
        }
    });
    return ClassRegistrar<T>(*this, info);
}

// Sets neither a base nor fromObject, hence the refusal of engine classes.
template <typename T>
ClassRegistrar<T> Registrar::BeginHiddenClass(std::string_view name) {
    static_assert(!std::is_base_of_v<eng::Object, T>);
    ClassInfo& info = OpenClass(typeid(T), name, false, [](ClassInfo&) {});
    return ClassRegistrar<T>(*this, info);
}

}  // namespace luab
