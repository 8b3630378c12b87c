/*
 * Keeps the state that drawn components share and counts a rebuild request when it really changes.
 * Hit tests and the default quad both take their shape from the object's RectTransform, giving a
 * miss or an empty mesh without one. Awake adds that transform, and enabling marks layout,
 * vertices and material dirty together.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectMath.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/MeshBuilder.h"

namespace eng {

void Graphic::SetColor(base::Color color) {
    if (color == m_Color) return;
    m_Color = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == m_Material) return;
    m_Material = std::move(material);
    SetMaterialDirty();
}

RectTransform* Graphic::GetRectTransform() const { return ComponentCast<RectTransform>(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
    // The walk starts at the object itself; a disabled canvas is passed over and the search goes
    // on upwards.
    for (Transform* t = GetTransform(); t; t = t->Parent())
        for (Canvas* c : t->GetGameObject()->GetComponents<Canvas>())
            if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(base::Vector2 screenPoint) const {
    RectTransform* rect = GetRectTransform();
    return rect && RectMath::ContainsScreenPoint(*rect, screenPoint);
}

void Graphic::OnBuildMesh(MeshBuilder& mesh) const {
    mesh.Clear();
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    base::Rect r = rect->Rect();
    base::Color32 color = base::Color32::FromColor(m_Color);
    mesh.AddVert({r.x, r.y, 0}, color);
    mesh.AddVert({r.x, r.y + r.height, 0}, color);
    mesh.AddVert({r.x + r.width, r.y + r.height, 0}, color);
    mesh.AddVert({r.x + r.width, r.y, 0}, color);
    // Clear has made the corners above vertices 0 to 3. Both triangles run clockwise and share the
    // diagonal 0-2.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

void Graphic::OnEnable() { SetAllDirty(); }

}  // namespace eng
