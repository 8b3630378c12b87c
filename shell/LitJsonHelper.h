#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/framework/Json.h"

namespace GameMain::Runtime {

// The shell's JSON helper over the framework's JSON mapper: records to and from JSON text by
// member name.
class LitJsonHelper {
public:
    template <fw::json_detail::Record T>
    static std::string ToJson(const T& obj) {
        return fw::Json::ToJson(obj);
    }
    // nullopt when the text is not JSON or a member has the wrong kind.
    template <fw::json_detail::Record T>
    static std::optional<T> ToObject(std::string_view json) {
        return fw::Json::ToObject<T>(json);
    }
    // A class named only at run time can not be filled: always raises a not-supported error.
    [[noreturn]] static void ToObject(const std::type_info& objectType, std::string_view json);
};

}  // namespace GameMain::Runtime
