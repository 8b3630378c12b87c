/*
 * Builds an audio clip from a sound file and the meta file beside it. The sound must be readable,
 * but its bytes go unused; only the length is kept, and it comes from the meta file.
 */
#include "platform/engine/assets/AudioClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "AudioClip");
    if (!file) return nullptr;
    // The meta file of the very file found (a clip of an update brings its own).
    auto meta = ReadBeside(*file, ".meta.json");
    if (!meta) {
        EngineLog::Error(base::Format("AudioClip meta '{0}.meta.json' not found", assetPath));
        return nullptr;
    }
    // Malformed JSON gives a discarded value instead of an exception; that is no object, so length
    // becomes end() and is refused below.
    auto json = nlohmann::json::parse(*meta, nullptr, false);
    auto length = json.is_object() ? json.find("length") : json.end();
    if (length == json.end() || !length->is_number() || !(length->get<double>() >= 0) ||
        std::isinf(length->get<double>())) {
        EngineLog::Error(base::Format("AudioClip '{0}': the meta file has no valid \"length\"", assetPath));
        return nullptr;
    }
    return Track(std::shared_ptr<AudioClip>(new AudioClip(assetPath, length->get<double>())));
}

}  // namespace eng
