#pragma once
#include "platform/engine/ScriptComponent.h"

namespace eng {

class RectTransform;

// Where UI graphics are drawn. A root canvas (none above it) is a screen overlay: while it
// is enabled it covers the screen, with its RectTransform sized to the screen and its lower
// left corner at the world origin, so world units are pixels. A nested canvas draws with
// its parent's sorting order unless it overrides sorting.
class Canvas final : public ScriptComponent {
public:
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool v) { m_OverrideSorting = v; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int v) { m_SortingOrder = v; }
    // A bit mask of extra vertex channels; kept for the scripts, nothing is drawn.
    int AdditionalShaderChannels() const { return m_ShaderChannels; }
    void SetAdditionalShaderChannels(int v) { m_ShaderChannels = v; }

    // The nearest enabled canvas above this one, or null for a root canvas.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas() const;
    // The sorting order it draws with: its own for a root or an overriding canvas, else
    // its parent's.
    int RenderOrder() const;
    // Sizes a root canvas to the screen again (done when it is enabled).
    void FitScreen();

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    int m_ShaderChannels = 0;
};

}  // namespace eng
