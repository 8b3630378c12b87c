/*
 * Works out which renderers are in some camera's view and tells their objects' scripts when that
 * changes. Pass copies the lists that Add and Remove maintain, turns each enabled renderer's box
 * into world corners, tests them with InView and compares the outcome with the renderer's
 * m_Visible. Notify is called only on a difference. The lists hold plain pointers, so renderers
 * and cameras have to be removed before their memory is freed.
 */
#include "platform/engine/world/Visibility.h"

#include <vector>

#include "platform/base/Matrix4x4.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/Renderer.h"

namespace eng {

using base::Vector3;

namespace {

struct Lists {
    std::vector<Renderer*> renderers;  // in waking order
    std::vector<Camera*> cameras;
    // The pass works on copies, kept so that a frame allocates nothing: scripts called from
    // it may wake or destroy renderers and cameras.
    std::vector<Renderer*> rendererRun;
    std::vector<Camera*> cameraRun;
};
Lists& State() {
    static Lists lists;
    return lists;
}

// Bits 0, 1 and 2 of i choose the sign on x, y and z, so i = 5 is the corner (+x, -y, +z).
std::array<Vector3, 8> WorldCorners(const Renderer& r) {
    Renderer::Box box = r.LocalBox();
    base::Matrix4x4 toWorld = r.GetTransform()->LocalToWorld();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vector3 c{(i & 1) ? box.extents.x : -box.extents.x, (i & 2) ? box.extents.y : -box.extents.y,
                  (i & 4) ? box.extents.z : -box.extents.z};
        corners[static_cast<size_t>(i)] = toWorld.MultiplyPoint3x4(box.center + c);
    }
    return corners;
}

}  // namespace

void Visibility::Notify(GameObject& go, bool visible) {
    // Goes by index and asks for the count each round, because a script called here may change the
    // object's components.
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        ScriptComponent* s = go.ComponentAt(i)->AsScript();
        if (!s || !s->IsActiveAndEnabled()) continue;
        Dispatch(s, [s, visible] { visible ? s->OnVisible() : s->OnInvisible(); });
    }
}

void Visibility::Pass() {
    Lists& lists = State();
    if (lists.renderers.empty()) return;
    // A renderer that wakes during the pass is not in this copy and waits for the next pass.
    lists.rendererRun.assign(lists.renderers.begin(), lists.renderers.end());
    lists.cameraRun.assign(lists.cameras.begin(), lists.cameras.end());
    for (Renderer* r : lists.rendererRun) {
        if (!r->IsAlive()) continue;  // destroyed during this pass; freed later
        bool seen = false;
        // A disabled renderer skips the cameras and stays unseen, so the comparison below still
        // clears a flag left from before.
        if (r->IsActiveAndEnabled()) {
            std::array<Vector3, 8> corners = WorldCorners(*r);
            for (Camera* c : lists.cameraRun) {
                if (c->IsAlive() && c->IsActiveAndEnabled() && InView(*c, corners)) {
                    seen = true;
                    break;
                }
            }
        }
        if (seen == r->m_Visible) continue;
        // Written before Notify so that scripts asking IsVisible in their callback get the new
        // state.
        r->m_Visible = seen;
        Notify(*r->GetGameObject(), seen);
    }
}

bool Visibility::InView(const Camera& camera, const std::array<Vector3, 8>& corners) {
    const Transform* t = camera.GetTransform();
    base::Quaternion toView = base::Quaternion::Inverse(t->Rotation());
    Vector3 eye = t->Position();
    base::Vector2 half = camera.HalfExtent();
    // One bit per side the corner lies beyond: near, far, left, right, bottom, top.
    int all = 0x3f;
    for (const Vector3& corner : corners) {
        Vector3 v = toView * (corner - eye);
        // A perspective view widens with depth: half.x of 0.5 reaches 5 at depth 10. Behind the
        // eye the reach turns negative, but the near bit is set there anyway.
        float reachX = camera.Orthographic() ? half.x : v.z * half.x;
        float reachY = camera.Orthographic() ? half.y : v.z * half.y;
        int out = 0;
        if (v.z < camera.NearClipPlane()) out |= 1;
        if (v.z > camera.FarClipPlane()) out |= 2;
        if (v.x < -reachX) out |= 4;
        if (v.x > reachX) out |= 8;
        if (v.y < -reachY) out |= 16;
        if (v.y > reachY) out |= 32;
        all &= out;
        if (all == 0) return true;
    }
    return all == 0;
}

void Visibility::Add(Renderer* renderer) { State().renderers.push_back(renderer); }
// Shrinks only the main list; a running pass keeps its copy and passes over the entry through
// IsAlive.
void Visibility::Remove(Renderer* renderer) { std::erase(State().renderers, renderer); }
void Visibility::Add(Camera* camera) { State().cameras.push_back(camera); }
void Visibility::Remove(Camera* camera) { std::erase(State().cameras, camera); }

}  // namespace eng
