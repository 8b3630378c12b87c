/*
 * Builds clips from a video's path and the JSON meta text beside it; the video's own contents are
 * never interpreted. Both loaders find the file first, read its meta text and pass it to FromMeta,
 * which alone checks the numbers and constructs the clip. Missing or malformed meta text is logged
 * and gives null.
 */
#include "platform/video/VideoClip.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace video {

namespace {
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
}  // namespace

std::shared_ptr<VideoClip> VideoClip::FromMeta(const std::string& path, const std::optional<std::string>& meta) {
    if (!meta) return nullptr;
    // With exceptions off, malformed text becomes a discarded value. That is no object, so it
    // meets the same refusal as a missing key.
    auto json = nlohmann::json::parse(*meta, nullptr, false);
    auto count = json.is_object() ? json.find("frameCount") : json.end();
    auto rate = json.is_object() ? json.find("frameRate") : json.end();
    // The parser stores -1 as signed and 30.0 as a float, so neither passes as a count; a rate may
    // be 30 or 29.97.
    bool ok = count != json.end() && count->is_number_unsigned() && rate != json.end() && rate->is_number() &&
              rate->get<double>() >= 0 && std::isfinite(rate->get<double>());
    if (!ok) {
        eng::EngineLog::Error(
            base::Format("VideoClip '{0}': the meta file needs a whole \"frameCount\" >= 0 and a \"frameRate\" >= 0", path));
        return nullptr;
    }
    return Track(std::shared_ptr<VideoClip>(new VideoClip(path, count->get<uint64_t>(), rate->get<double>())));
}

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "VideoClip");
    if (!file) return nullptr;
    // The meta file of the very file found (a clip of an update brings its own).
    auto meta = ReadBeside(*file, ".meta.json");
    if (!meta) eng::EngineLog::Error(base::Format("VideoClip meta '{0}.meta.json' not found", assetPath));
    return FromMeta(assetPath, meta);
}

std::shared_ptr<VideoClip> VideoClip::LoadFile(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        eng::EngineLog::Error(base::Format("VideoClip '{0}': no such file", filePath));
        return nullptr;
    }
    // The suffix follows the whole name: "a.mp4" needs "a.mp4.meta.json".
    std::optional<std::string> meta = ReadWholeFile(filePath + ".meta.json");
    if (!meta) eng::EngineLog::Error(base::Format("VideoClip '{0}': no meta file", filePath));
    return FromMeta(filePath, meta);
}

}  // namespace video
