#include "platform/engine/assets/TextAsset.h"

namespace eng {

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& assetPath) {
    auto bytes = ReadContentFile(assetPath, "TextAsset");
    if (!bytes) return nullptr;
    return Track(std::shared_ptr<TextAsset>(new TextAsset(assetPath, {}, std::move(*bytes))));
}

std::shared_ptr<TextAsset> TextAsset::Create(std::string bytes, std::string name) {
    return Track(std::shared_ptr<TextAsset>(new TextAsset({}, std::move(name), std::move(bytes))));
}

}  // namespace eng
