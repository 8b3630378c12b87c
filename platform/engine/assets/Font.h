#pragma once
#include <memory>
#include <string>

#include "platform/engine/assets/Asset.h"

namespace eng {

// A font file. Text layout is monospace (see TextLayout), so only its name matters.
class Font final : public Asset {
public:
    // Null (logged) when the file is missing.
    static std::shared_ptr<Font> Load(const std::string& assetPath);

private:
    explicit Font(std::string path) : Asset(std::move(path)) {}
};

}  // namespace eng
