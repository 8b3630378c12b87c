#pragma once
#include <memory>
#include <string>

#include "platform/engine/assets/Asset.h"

namespace eng {

// The bytes of a file (configuration, scripts, tables); Text() is the same bytes.
class TextAsset final : public Asset {
public:
    // Null (logged) when the file is missing.
    static std::shared_ptr<TextAsset> Load(const std::string& assetPath);
    static std::shared_ptr<TextAsset> Create(std::string bytes, std::string name);

    const std::string& Text() const { return m_Bytes; }
    const std::string& Bytes() const { return m_Bytes; }

private:
    TextAsset(std::string path, std::string name, std::string bytes)
        : Asset(std::move(path), std::move(name)), m_Bytes(std::move(bytes)) {}

    std::string m_Bytes;
};

}  // namespace eng
