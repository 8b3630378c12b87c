#pragma once
#include <array>

#include "platform/base/Vector3.h"

namespace eng {

class Camera;
class GameObject;
class Renderer;

// The visibility pass of the Gui stage: each renderer's box (its LocalBox through its
// object's transform) is checked against the view of every active, enabled camera. On a
// change only, the renderer's object's active, enabled scripts get OnVisible or OnInvisible.
// A renderer that is disabled or on an inactive object counts as seen by none.
class Visibility {
public:
    // Engine side: the Gui stage's pass, and renderers and cameras joining when they wake
    // and leaving when destroyed.
    static void Pass();
    static void Add(Renderer* renderer);
    static void Remove(Renderer* renderer);
    static void Add(Camera* camera);
    static void Remove(Camera* camera);

    // Whether any part of the box with these world corners lies in the camera's view
    // (false only when all corners are beyond one of its six sides).
    static bool InView(const Camera& camera, const std::array<base::Vector3, 8>& corners);

private:
    static void Notify(GameObject& go, bool visible);
};

}  // namespace eng
