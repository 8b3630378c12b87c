#include "shell/LitJsonHelper.h"

namespace GameMain::Runtime {

void LitJsonHelper::ToObject(const std::type_info&, std::string_view) {
    throw std::logic_error("ToObject(Type objectType, string json)");
}

}  // namespace GameMain::Runtime
