#pragma once

namespace fw {

// How a sound plays. A higher priority may take the agent of a lower one.
struct PlaySoundParams {
    int priority = 0;
    bool loop = false;
    float volumeInGroup = 1.0f;
    float spatialBlend = 0.0f;  // 0: two-dimensional
    float fadeInSeconds = 0.0f;
};

}  // namespace fw
