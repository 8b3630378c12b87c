/*
 * Turns a PNG and its optional meta file into a sprite, or into the bare texture when the meta
 * file asks for that. LoadSpriteOrTexture reads the PNG, then the meta file, then parses the PNG
 * header, and Make checks the rectangle against the resulting size before the sprite is
 * registered. Load builds on it and wraps a bare texture in a sprite.
 */
#include "platform/engine/assets/Sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, base::Rect rect, base::Vector2 pivot,
                                       std::string name) {
    return Make({}, std::move(texture), rect, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Make(std::string path, std::shared_ptr<Texture> texture, base::Rect rect,
                                     base::Vector2 pivot, std::string name) {
    if (!texture) {
        EngineLog::Error(base::Format("Sprite::Create '{0}' without a texture", name));
        return nullptr;
    }
    // The far edges may touch the texture's border: on a 64x64 texture, x 32 with width 32 ends at
    // 64 and fits, while width 33 ends at 65 and is refused.
    bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                  rect.XMax() <= static_cast<float>(texture->Width()) &&
                  rect.YMax() <= static_cast<float>(texture->Height());
    if (!inside) {
        EngineLog::Error(base::Format("Sprite::Create '{0}': rectangle ({1}, {2}, {3}, {4}) is outside the {5}x{6} texture",
                                      name, rect.x, rect.y, rect.width, rect.height, texture->Width(),
                                      texture->Height()));
        return nullptr;
    }
    if (name.empty()) name = texture->Name();
    return Track(std::shared_ptr<Sprite>(new Sprite(std::move(path), std::move(name), std::move(texture), rect, pivot)));
}

namespace {
// What the meta file asked for. An unset rect stands for the whole texture, whose size is not
// known yet when the meta file is read.
struct Import {
    bool asTexture = false;
    std::optional<base::Rect> rect;
    base::Vector2 pivot{0.5f, 0.5f};
};

// nullopt (logged) for a meta file that is not the documented JSON.
std::optional<Import> ReadImport(const std::string& assetPath, const std::optional<std::string>& meta) {
    Import import;
    if (!meta) return import;
    auto json = nlohmann::json::parse(*meta, nullptr, false);
    auto bad = [&] {
        EngineLog::Error(base::Format("Sprite '{0}': the meta file is not valid", assetPath));
        return std::nullopt;
    };
    if (!json.is_object()) return bad();
    // Takes finite JSON numbers only: a string such as "12" fails the check rather than being
    // converted.
    auto number = [](const nlohmann::json& j) { return j.is_number() && std::isfinite(j.get<double>()); };
    if (auto type = json.find("textureType"); type != json.end()) {
        // An unknown type is refused instead of falling back to a sprite, and case matters.
        if (!type->is_string() || (*type != "Sprite" && *type != "Texture")) return bad();
        import.asTexture = *type == "Texture";
    }
    if (auto rect = json.find("rect"); rect != json.end()) {
        if (!rect->is_array() || rect->size() != 4 || !std::all_of(rect->begin(), rect->end(), number)) return bad();
        import.rect = base::Rect((*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(),
                                 (*rect)[3].get<float>());
    }
    if (auto pivot = json.find("pivot"); pivot != json.end()) {
        if (!pivot->is_array() || pivot->size() != 2 || !std::all_of(pivot->begin(), pivot->end(), number))
            return bad();
        import.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    }
    return import;
}
}  // namespace

std::shared_ptr<Asset> Sprite::LoadSpriteOrTexture(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "Sprite");
    if (!file) return nullptr;
    std::optional<Import> import = ReadImport(assetPath, ReadBeside(*file, ".meta.json"));
    if (!import) return nullptr;
    // The empty name lets the texture take the file's: Assets/UI/bg.png gives bg, which the sprite
    // then takes over.
    std::shared_ptr<Texture> texture = Texture::FromPng(file->bytes, {}, assetPath);
    if (!texture || import->asTexture) return texture;
    base::Rect rect = import->rect.value_or(
        base::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
    return Make(assetPath, texture, rect, import->pivot, texture->Name());
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath) {
    std::shared_ptr<Asset> asset = LoadSpriteOrTexture(assetPath);
    // Casting null gives null, so a failed load drops through both casts to the null return.
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) return sprite;
    auto texture = std::dynamic_pointer_cast<Texture>(asset);
    if (!texture) return nullptr;
    base::Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Make is not needed here: the rectangle is the texture's own size, at least 1x1, so it cannot
    // lie outside. A "rect" or "pivot" in the meta file has no effect on this sprite.
    return Track(std::shared_ptr<Sprite>(new Sprite(assetPath, texture->Name(), texture, rect, {0.5f, 0.5f})));
}

}  // namespace eng
