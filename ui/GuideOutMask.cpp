/*
 * Draws a cover with a rectangular hole and decides which pointers it stops. SetTarget measures
 * the target once into two corners and marks the graphic dirty, and OnBuildMesh later draws the
 * frame from them. If the target moves afterwards, the drawn hole stays until SetTarget is called
 * again, while the pointer test follows at once.
 */
#include "ui/GuideOutMask.h"

#include <algorithm>
#include <array>

#include "platform/engine/RectMath.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/MeshBuilder.h"

namespace GameMain::Runtime {

void GuideOutMask::Awake() {
    eng::Graphic::Awake();
    m_CacheTrans = eng::Ref<eng::RectTransform>(GetRectTransform());
}

void GuideOutMask::SetTarget(eng::RectTransform* target) {
    // Arms the single measurement that RefreshView makes; without it a second target would be
    // ignored.
    m_CanRefresh = true;
    m_Target = eng::Ref<eng::RectTransform>(target);
    RefreshView();
}

void GuideOutMask::RefreshView() {
    if (!m_CanRefresh) return;
    m_CanRefresh = false;
    eng::RectTransform* target = m_Target.Get();
    eng::RectTransform* self = m_CacheTrans.Get();
    if (!target || !self) {
        // Two zero corners are the mark by which OnBuildMesh knows to draw the plain quad.
        m_TargetMin = {};
        m_TargetMax = {};
        SetAllDirty();
        return;
    }
    // Measured relative to this mask, the same space in which the mesh is laid out.
    base::Rect bounds = eng::RectMath::RelativeBounds(*self, *target);
    SetTargetCorners({bounds.x, bounds.y, 0}, {bounds.XMax(), bounds.YMax(), 0});
}

void GuideOutMask::SetTargetCorners(base::Vector3 tarMin, base::Vector3 tarMax) {
    // Unchanged corners cost no rebuild.
    if (tarMin == m_TargetMin && tarMax == m_TargetMax) return;
    m_TargetMin = tarMin;
    m_TargetMax = tarMax;
    SetAllDirty();
}

bool GuideOutMask::IsRaycastLocationValid(base::Vector2 screenPoint) const {
    eng::RectTransform* target = m_Target.Get();
    return !target || !eng::RectMath::ContainsScreenPoint(*target, screenPoint);
}

void GuideOutMask::OnBuildMesh(eng::MeshBuilder& mesh) const {
    base::Vector3 zero;
    eng::RectTransform* rect = GetRectTransform();
    if (!rect || (m_TargetMin == zero && m_TargetMax == zero)) {
        eng::Graphic::OnBuildMesh(mesh);
        return;
    }
    mesh.Clear();
    base::Vector2 size = rect->Size();
    base::Vector2 pivot = rect->Pivot();
    // Edges are measured from the pivot: a width of 200 with pivot 0.5 gives -100 to 100, and a
    // hole edge at -150 is drawn at -100.
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    auto x = [&](float v) { return std::clamp(v, left, right); };
    auto y = [&](float v) { return std::clamp(v, bottom, top); };
    base::Color32 color = base::Color32::FromColor(Color());
    mesh.AddVert({left, top, 0}, color);
    mesh.AddVert({right, top, 0}, color);
    mesh.AddVert({right, bottom, 0}, color);
    mesh.AddVert({left, bottom, 0}, color);
    mesh.AddVert({x(m_TargetMin.x), y(m_TargetMax.y), 0}, color);
    mesh.AddVert({x(m_TargetMax.x), y(m_TargetMax.y), 0}, color);
    mesh.AddVert({x(m_TargetMax.x), y(m_TargetMin.y), 0}, color);
    mesh.AddVert({x(m_TargetMin.x), y(m_TargetMin.y), 0}, color);
    // Vertices 0 to 3 are the outer corners clockwise from top left, 4 to 7 the hole's in the same
    // order. Each side takes two triangles, and none covers 4-5-6-7.
    for (auto [a, b, c] : {std::array{4, 0, 1}, std::array{4, 1, 5}, std::array{5, 1, 2}, std::array{5, 2, 6},
                           std::array{6, 2, 3}, std::array{6, 3, 7}, std::array{7, 3, 0}, std::array{7, 0, 4}})
        mesh.AddTriangle(a, b, c);
}

void GuideOutMask::RegisterType() {
    auto builder = eng::ComponentTypes::Register<GuideOutMask>("GuideOutMask");
    GraphicFields(builder);
}

}  // namespace GameMain::Runtime
