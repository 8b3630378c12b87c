#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentType.h"
#include "platform/engine/templates/FieldCodec.h"

namespace eng {

// Registry of the component classes that templates, scenes and Instantiate can make.
//     ComponentTypes::Register<Spinner>("Spinner").Field("speed", &Spinner::speed)
//         .Method("Spin", &Spinner::Spin);
// Registering a name again replaces its entry.
class ComponentTypes {
public:
    template <typename T>
    class Builder {
    public:
        explicit Builder(ComponentType& type) : m_Type(type) {}

        // A data member of the class or of a base.
        template <typename M, typename C>
            requires std::is_base_of_v<C, T>
        Builder& Field(std::string name, M C::*member) {
            ComponentType::Field f;
            f.name = std::move(name);
            f.read = [member](Component& c, const ComponentType::Json& j, const FieldContext& ctx) {
                return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
            };
            f.write = [member](const Component& c, const FieldContext& ctx) {
                return FieldCodec<M>::Write(static_cast<const T&>(c).*member, ctx);
            };
            m_Type.fields.push_back(std::move(f));
            return *this;
        }
        // A field read and written through a getter and a setter.
        template <typename Get, typename Set>
        Builder& Property(std::string name, Get get, Set set) {
            using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
            ComponentType::Field f;
            f.name = std::move(name);
            f.read = [set](Component& c, const ComponentType::Json& j, const FieldContext& ctx) {
                V value{};
                if (!FieldCodec<V>::Read(j, value, ctx)) return false;
                std::invoke(set, static_cast<T&>(c), value);
                return true;
            };
            f.write = [get](const Component& c, const FieldContext& ctx) {
                return FieldCodec<V>::Write(std::invoke(get, static_cast<const T&>(c)), ctx);
            };
            m_Type.fields.push_back(std::move(f));
            return *this;
        }

        // A member function run once a template's fields are read (ComponentType::afterRead).
        template <typename C>
            requires std::is_base_of_v<C, T>
        Builder& AfterRead(void (C::*fn)()) {
            m_Type.afterRead = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
            return *this;
        }

        // A method for persistent listeners: void (T::*)(A...) with arguments of EventArg's
        // kinds. Methods of a base class count when registered on the class itself.
        template <typename C, typename... A>
            requires std::is_base_of_v<C, T>
        Builder& Method(std::string name, void (C::*fn)(A...)) {
            ComponentType::Method m;
            m.name = std::move(name);
            m.params = {EventArgKindOf<std::decay_t<A>>()...};
            m.call = [fn](Component& c, const std::vector<EventArg>& args) {
                CallWith(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
            };
            m_Type.methods.push_back(std::move(m));
            return *this;
        }

    private:
        template <typename C, typename... A, size_t... I>
        static void CallWith(T& target, void (C::*fn)(A...), const std::vector<EventArg>& args,
                             std::index_sequence<I...>) {
            (target.*fn)(std::get<std::decay_t<A>>(args[I])...);
        }

        ComponentType& m_Type;
    };

    template <typename T>
    static Builder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.create = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        type.matches = [](const Component* c) { return ComponentCast<T>(c) != nullptr; };
        return Builder<T>(Add(std::move(type)));
    }

    static const ComponentType* Find(std::string_view name);
    // The entry of the component's exact class, or null.
    static const ComponentType* FindFor(const Component& component);
    // The entry of exactly this class, or null.
    static const ComponentType* FindByType(std::type_index type);

private:
    static ComponentType& Add(ComponentType type);
};

}  // namespace eng
