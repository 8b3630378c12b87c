#include "platform/framework/TemplateAsset.h"

namespace fw {

std::shared_ptr<TemplateAsset> TemplateAsset::Create(std::string path, nlohmann::ordered_json tree,
                                                     std::vector<std::string> dependencies) {
    return Track(
        std::shared_ptr<TemplateAsset>(new TemplateAsset(std::move(path), std::move(tree), std::move(dependencies))));
}

}  // namespace fw
