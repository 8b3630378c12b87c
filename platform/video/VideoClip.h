#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/assets/Asset.h"

namespace video {

// A video file; nothing is decoded. Its frames come from "<file>.meta.json":
// {"frameCount": n, "frameRate": fps}.
class VideoClip final : public eng::Asset {
public:
    // An asset under the content folder (templates' {"asset": path}); null (logged) when the
    // file or its meta file is missing or malformed.
    static std::shared_ptr<VideoClip> Load(const std::string& assetPath);
    // A file anywhere (a player's Url); the same refusals.
    static std::shared_ptr<VideoClip> LoadFile(const std::string& filePath);

    uint64_t frameCount() const { return m_FrameCount; }
    double frameRate() const { return m_FrameRate; }
    // 0 for a frame rate of 0.
    double Length() const { return m_FrameRate > 0 ? static_cast<double>(m_FrameCount) / m_FrameRate : 0; }

private:
    VideoClip(std::string path, uint64_t frameCount, double frameRate)
        : Asset(std::move(path)), m_FrameCount(frameCount), m_FrameRate(frameRate) {}
    static std::shared_ptr<VideoClip> FromMeta(const std::string& path, const std::optional<std::string>& meta);

    uint64_t m_FrameCount;
    double m_FrameRate;
};

}  // namespace video
