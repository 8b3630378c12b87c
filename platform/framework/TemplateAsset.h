#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Asset.h"

namespace fw {

// A loaded template (".prefab"): its JSON tree and the asset paths it refers to, in
// document order.
class TemplateAsset final : public eng::Asset {
public:
    static std::shared_ptr<TemplateAsset> Create(std::string path, nlohmann::ordered_json tree,
                                                 std::vector<std::string> dependencies);

    // Every {"asset": path} inside a tree, in document order.
    static std::vector<std::string> AssetReferences(const nlohmann::ordered_json& tree);

    const nlohmann::ordered_json& Tree() const { return m_Tree; }
    const std::vector<std::string>& Dependencies() const { return m_Dependencies; }

private:
    TemplateAsset(std::string path, nlohmann::ordered_json tree, std::vector<std::string> dependencies)
        : Asset(std::move(path)), m_Tree(std::move(tree)), m_Dependencies(std::move(dependencies)) {}

    nlohmann::ordered_json m_Tree;
    std::vector<std::string> m_Dependencies;
};

}  // namespace fw
