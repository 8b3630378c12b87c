/*
 * Wraps bytes, read from a file or handed over by the caller, in a tracked asset.
 */
#include "platform/engine/assets/TextAsset.h"

namespace eng {

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "TextAsset");
    if (!file) return nullptr;
    // The empty name makes the asset take the file's.
    return Track(std::shared_ptr<TextAsset>(new TextAsset(assetPath, {}, std::move(file->bytes))));
}

std::shared_ptr<TextAsset> TextAsset::Create(std::string bytes, std::string name) {
    return Track(std::shared_ptr<TextAsset>(new TextAsset({}, std::move(name), std::move(bytes))));
}

}  // namespace eng
