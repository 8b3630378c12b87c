#pragma once
#include "platform/base/Vector3.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/IRaycastFilter.h"

namespace eng {
class RectTransform;
}

namespace GameMain::Runtime {

// A tutorial cover: its rectangle in its colour except for a hole over a target control, and
// pointers pass through the hole only. The hole is measured when SetTarget is called; the
// pointer test always uses the target's current rectangle. A destroyed target counts as none.
class GuideOutMask final : public eng::Graphic, public eng::IRaycastFilter {
public:
    void SetTarget(eng::RectTransform* target);

    // Blocks (true) outside the target's rectangle, and everywhere without a live target.
    bool IsRaycastLocationValid(base::Vector2 screenPoint) const override;
    // The plain quad without a hole; else the 8-vertex frame around it. The hole is clamped
    // to the outer rectangle here only, so no triangle folds outside the mask.
    void OnBuildMesh(eng::MeshBuilder& mesh) const override;

    eng::RectTransform* Target() const { return m_Target.Get(); }
    // The stored hole corner; it follows the target beyond the frame.
    base::Vector3 TargetMax() const { return m_TargetMax; }

    static void RegisterType();

protected:
    void Awake() override;

private:
    void RefreshView();
    void SetTargetCorners(base::Vector3 tarMin, base::Vector3 tarMax);

    eng::Ref<eng::RectTransform> m_Target;
    base::Vector3 m_TargetMin;
    base::Vector3 m_TargetMax;
    bool m_CanRefresh = true;
    eng::Ref<eng::RectTransform> m_CacheTrans;
};

}  // namespace GameMain::Runtime
