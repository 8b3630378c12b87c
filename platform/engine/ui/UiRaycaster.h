#pragma once
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;

// Put on a canvas, lets touches hit the canvas's graphics. A graphic belongs to its
// nearest canvas; canvases without an enabled raycaster are never hit.
class UiRaycaster final : public ScriptComponent {
public:
    struct Hit {
        GameObject* gameObject = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        int depth = 0;  // pre-order position of the graphic over all objects
    };

    // Every hit at the screen point, the topmost first: higher sorting order first, then
    // the later graphic in hierarchy pre-order. A hit needs an enabled graphic on an
    // active object that is a raycast target, the point inside its rectangle, every
    // IRaycastFilter on it and above it passing, and no CanvasGroup on it or above it
    // that stops raycasts.
    static std::vector<Hit> RaycastAll(base::Vector2 screenPoint);
    // The same into hits (emptied first), for a caller that reuses its vector.
    static void RaycastAll(base::Vector2 screenPoint, std::vector<Hit>& hits);

    static void RegisterType();
};

}  // namespace eng
