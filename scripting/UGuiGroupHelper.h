#pragma once
#include "platform/engine/Ref.h"
#include "platform/framework/UIGroupHelper.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace GameMain::Runtime {

// Gives each interface group its own canvas, sorted at 100 per group depth, stretched over
// the root canvas, with a raycaster for its forms.
class UGuiGroupHelper final : public fw::UIGroupHelper {
public:
    static constexpr int DepthFactor = 100;

    void SetDepth(int depth) override;
    int GroupDepth() const { return m_Depth; }
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;

private:
    int m_Depth = 0;
    eng::Ref<eng::Canvas> m_CachedCanvas;
    eng::Ref<eng::RectTransform> rect;
};

}  // namespace GameMain::Runtime
