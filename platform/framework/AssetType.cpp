/*
 * Maps a path's extension to an asset type, and a type to its name, from the text alone and with
 * Any as the fallback for both.
 */
#include "platform/framework/AssetType.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fw {

AssetType AssetTypeOfPath(std::string_view path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "a.b/c" the dot at 1 precedes the slash
    // at 3, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetType::Any;
    std::string ext(path.substr(dot + 1));
    // Lets "PNG" match "png". The unsigned char parameter matters because std::tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    struct Entry {
        const char* ext;
        AssetType type;
    };
    // Keys have to be lower case and without the dot to match ext. None of them gives Sprite; a
    // png counts as Texture.
    static constexpr Entry kTable[] = {
        {"txt", AssetType::Text},       {"bytes", AssetType::Text},      {"json", AssetType::Text},
        {"xml", AssetType::Text},       {"csv", AssetType::Text},        {"cfg", AssetType::Text},
        {"lua", AssetType::Text},       {"asset", AssetType::Text},      {"pb", AssetType::Text},      {"prefab", AssetType::Template},
        {"ogg", AssetType::AudioClip},  {"wav", AssetType::AudioClip},   {"mp3", AssetType::AudioClip},
        {"png", AssetType::Texture},    {"otf", AssetType::Font},        {"ttf", AssetType::Font},
        {"mat", AssetType::Material},
    };
    for (const Entry& e : kTable)
        if (ext == e.ext) return e.type;
    return AssetType::Any;
}

std::string_view AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::Any: return "Any";
    case AssetType::Text: return "Text";
    case AssetType::Template: return "Template";
    case AssetType::AudioClip: return "AudioClip";
    case AssetType::Texture: return "Texture";
    case AssetType::Font: return "Font";
    case AssetType::Sprite: return "Sprite";
    case AssetType::Material: return "Material";
    }
    // Reached only by a value without a case above; leaving out a default label lets compilers
    // warn about a new enumerator.
    return "Any";
}

}  // namespace fw
