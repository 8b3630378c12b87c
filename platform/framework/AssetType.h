#pragma once
#include <string_view>

namespace fw {

// The kind of a loaded asset, told by the file's extension. Any is only a request: it
// accepts every kind.
enum class AssetType {
    Any = 0,
    Text,       // .txt .bytes .json .xml .csv .cfg .lua .asset .pb: eng::TextAsset (binary-safe)
    Template,   // .prefab: fw::TemplateAsset
    AudioClip,  // .ogg .wav .mp3: eng::AudioClip
    Texture,    // .png: eng::Texture
    Font,       // .otf .ttf: eng::Font
    Sprite,     // asked of a .png: eng::Sprite (or the eng::Texture its meta file asks for)
    Material,   // .mat: eng::Material
};

// Any for an extension of no known kind.
AssetType AssetTypeOfPath(std::string_view path);
std::string_view AssetTypeName(AssetType type);

}  // namespace fw
