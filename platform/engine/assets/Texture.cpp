/*
 * Creates textures that know only their size, taken from a PNG header or from the caller. Load and
 * FromPng both end in Parse, so they accept the same bytes.
 */
#include "platform/engine/assets/Texture.h"

#include <cstdint>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

namespace {
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into the upper
// bits. The bytes 00 00 01 00 give 256.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}
}  // namespace

std::shared_ptr<Texture> Texture::Parse(std::string_view bytes, std::string path, std::string name) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    bool png = bytes.size() >= 24 && bytes.substr(0, 8) == kPngSignature && bytes.substr(12, 4) == "IHDR";
    // The 8-byte signature, the 4-byte chunk length and "IHDR" put the width at 16 and the height
    // at 20, hence the 24 bytes required above. Anything else gets zero sizes and fails the check
    // below.
    uint32_t width = png ? BigEndian32(bytes, 16) : 0;
    uint32_t height = png ? BigEndian32(bytes, 20) : 0;
    // The PNG limit is 2^31 - 1 per side; zero is invalid.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        EngineLog::Error(base::Format("Texture '{0}' is not a PNG image", path.empty() ? name : path));
        return nullptr;
    }
    // Both sides are at most INT32_MAX here, so the casts to int keep their value.
    return Track(std::shared_ptr<Texture>(
        new Texture(std::move(path), std::move(name), static_cast<int>(width), static_cast<int>(height))));
}

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "Texture");
    return file ? Parse(file->bytes, assetPath, {}) : nullptr;
}

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, std::string name, std::string path) {
    return Parse(bytes, std::move(path), std::move(name));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    if (width < 1 || height < 1) {
        EngineLog::Error(base::Format("Texture '{0}': size {1}x{2} refused", name, width, height));
        return nullptr;
    }
    return Track(std::shared_ptr<Texture>(new Texture({}, std::move(name), width, height)));
}

}  // namespace eng
