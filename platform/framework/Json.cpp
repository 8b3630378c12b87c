/*
 * Parses text into an ordered JSON tree, turning a discarded parse or a thrown exception into
 * nullopt.
 */
#include "platform/framework/Json.h"

namespace fw {

std::optional<nlohmann::ordered_json> Json::Parse(std::string_view text) {
    try {
        auto tree = nlohmann::ordered_json::parse(text, nullptr, false);
        if (tree.is_discarded()) return std::nullopt;
        return tree;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace fw
