#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets/Asset.h"

namespace eng {

// An image: only its size is known (read from the PNG header); nothing is decoded.
class Texture final : public Asset {
public:
    // A PNG file under the content folder; null (logged) when missing or not a PNG.
    static std::shared_ptr<Texture> Load(const std::string& assetPath);
    // From PNG bytes (a download, or a file read for a sprite); null (logged) when they are
    // not a PNG.
    static std::shared_ptr<Texture> FromPng(std::string_view bytes, std::string name, std::string path = {});
    // A blank texture made at run time; null (logged) for a size below 1.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    Texture(std::string path, std::string name, int width, int height)
        : Asset(std::move(path), std::move(name)), m_Width(width), m_Height(height) {}
    static std::shared_ptr<Texture> Parse(std::string_view bytes, std::string path, std::string name);

    int m_Width;
    int m_Height;
};

}  // namespace eng
