/*
 * Builds template assets and gathers the asset paths in their JSON trees by a depth-first walk,
 * repeats included.
 */
#include "platform/framework/TemplateAsset.h"

namespace fw {

namespace {

void Collect(const nlohmann::ordered_json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        auto it = node.find("asset");
        // Only an object whose single key is "asset" with a string counts: {"asset": "a"} yields
        // "a", while {"asset": "a", "x": 1} yields nothing, though its values are still searched.
        if (node.size() == 1 && it != node.end() && it->is_string()) {
            out.push_back(it->get<std::string>());
            return;
        }
        for (const auto& item : node.items()) Collect(item.value(), out);
    } else if (node.is_array()) {
        for (const auto& value : node) Collect(value, out);
    }
}

}  // namespace

std::vector<std::string> TemplateAsset::AssetReferences(const nlohmann::ordered_json& tree) {
    std::vector<std::string> out;
    Collect(tree, out);
    return out;
}

std::shared_ptr<TemplateAsset> TemplateAsset::Create(std::string path, nlohmann::ordered_json tree,
                                                     std::vector<std::string> dependencies) {
    // std::make_shared can not reach the private constructor, hence the plain new.
    return Track(
        std::shared_ptr<TemplateAsset>(new TemplateAsset(std::move(path), std::move(tree), std::move(dependencies))));
}

}  // namespace fw
