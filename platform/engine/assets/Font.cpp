/*
 * Makes a font once its file proves readable; the bytes are dropped.
 */
#include "platform/engine/assets/Font.h"

namespace eng {

std::shared_ptr<Font> Font::Load(const std::string& assetPath) {
    if (!ReadFile(assetPath, "Font")) return nullptr;
    return Track(std::shared_ptr<Font>(new Font(assetPath)));
}

}  // namespace eng
