#pragma once
#include <memory>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/assets/Material.h"

namespace eng {

class Canvas;
class MeshBuilder;
class RectTransform;

// Base of the things a canvas draws (images, texts). Nothing is drawn; what a renderer
// would rebuild is counted instead, so that a change can be seen to request a rebuild.
// Adding one gives the object a RectTransform.
class Graphic : public ScriptComponent {
public:
    base::Color Color() const { return m_Color; }
    // Marks the vertices dirty when the colour changes.
    void SetColor(base::Color color);
    // The material it is drawn with (shared; null: the default one). Marks the material dirty.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material);
    // Whether touches can hit it.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on this object or above it; null when none.
    Canvas* GetCanvas() const;
    // Whether the screen point lies in its rectangle (filters and groups are the
    // raycaster's business).
    virtual bool Raycast(base::Vector2 screenPoint) const;

    // The geometry over the rectangle: by default one quad (bottom-left, top-left, top-right,
    // bottom-right) in the graphic's colour.
    virtual void OnBuildMesh(MeshBuilder& mesh) const;

    void SetVerticesDirty() { ++m_VerticesDirty; }
    void SetMaterialDirty() { ++m_MaterialDirty; }
    void SetLayoutDirty() { ++m_LayoutDirty; }
    void SetAllDirty();
    int VerticesDirtyCount() const { return m_VerticesDirty; }
    int MaterialDirtyCount() const { return m_MaterialDirty; }
    int LayoutDirtyCount() const { return m_LayoutDirty; }

    // Registers the fields every graphic has on a registered subclass.
    template <typename Builder>
    static Builder& GraphicFields(Builder& builder) {
        return builder.Property("color", &Graphic::Color, &Graphic::SetColor)
            .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget)
            .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial);
    }

protected:
    Graphic() = default;
    // Subclasses that override these call them.
    void Awake() override;
    void OnEnable() override;

private:
    base::Color m_Color = base::Color::White();
    std::shared_ptr<Material> m_Material;
    bool m_RaycastTarget = true;
    int m_VerticesDirty = 0;
    int m_MaterialDirty = 0;
    int m_LayoutDirty = 0;
};

}  // namespace eng
