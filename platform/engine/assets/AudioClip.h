#pragma once
#include <memory>
#include <string>

#include "platform/engine/assets/Asset.h"

namespace eng {

// A sound file; nothing is decoded. Its length comes from "<file>.meta.json":
// {"length": seconds}.
class AudioClip final : public Asset {
public:
    // Null (logged) when the file or its meta file is missing or the length is not a
    // number >= 0.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);

    double Length() const { return m_Length; }

private:
    AudioClip(std::string path, double length) : Asset(std::move(path)), m_Length(length) {}

    double m_Length;
};

}  // namespace eng
