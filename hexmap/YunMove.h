#pragma once
#include <cstdint>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// A cloud on the UI: it drifts from startPosX to endPosX over `time` seconds after
// `delayTime` seconds, jumps back and drifts again for as long as it exists. The start is
// set on the anchored x, the drift tweens the local x (scenes are tuned to that pairing).
class YunMove final : public eng::ScriptComponent {
public:
    // An ease number; the drift does not apply it.
    int32_t type = 0;
    float startPosX = 0;
    float endPosX = 0;
    // Seconds per drift.
    float time = 0;
    // The last drift's tween.
    int32_t tween = 0;
    // Seconds before each drift.
    float delayTime = 0;
    eng::Ref<eng::RectTransform> rectTransform;

    // A drift is done: back to the start and off again.
    void Show();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Restart();
};

}  // namespace GameMain::Runtime
