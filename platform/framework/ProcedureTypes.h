#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/framework/Procedure.h"

namespace fw {

// Procedure classes by the type name the boot scene lists them under,
// e.g. "GameMain.Runtime.ProcedureLaunch". Registering a name again replaces it.
class ProcedureTypes {
public:
    template <typename T>
    static void Register(std::string typeName) {
        Add(std::move(typeName), typeid(T), [] { return std::unique_ptr<Procedure>(new T()); });
    }
    // Null for an unknown name.
    static std::unique_ptr<Procedure> Create(std::string_view typeName);
    // The name T was registered under, or "" when it was not.
    static std::string NameOf(const Procedure& procedure);

private:
    static void Add(std::string typeName, const std::type_info& type,
                    std::function<std::unique_ptr<Procedure>()> factory);
};

}  // namespace fw
