#include "platform/engine/assets/Sprite.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, base::Rect rect, base::Vector2 pivot,
                                       std::string name) {
    if (!texture) {
        EngineLog::Error(base::Format("Sprite::Create '{0}' without a texture", name));
        return nullptr;
    }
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
    return Track(std::shared_ptr<Sprite>(new Sprite({}, std::move(name), std::move(texture), rect, pivot)));
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath) {
    std::shared_ptr<Texture> texture = Texture::Load(assetPath);
    if (!texture) return nullptr;
    base::Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    std::string name = texture->Name();
    return Track(std::shared_ptr<Sprite>(new Sprite(assetPath, std::move(name), std::move(texture), rect, {0.5f, 0.5f})));
}

}  // namespace eng
