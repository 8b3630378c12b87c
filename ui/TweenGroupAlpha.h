#pragma once
#include "platform/engine/Ref.h"
#include "ui/TweenAnim.h"

namespace eng {
class CanvasGroup;
}

namespace GameMain::Runtime {

// The alpha of the canvas group `group`.
class TweenGroupAlpha final : public TweenAnim {
public:
    void Play() override;
    void Reset() override;
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    eng::Ref<eng::CanvasGroup> group;
    float begin = 1;
    float end = 1;
};

}  // namespace GameMain::Runtime
