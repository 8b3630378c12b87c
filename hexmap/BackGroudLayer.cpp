/*
 * Keeps a layer's renderer, sorting order, scale and scroll rate for the derived layers, which
 * turn them into material writes. The renderer is looked up lazily, and without one the order
 * reads as 0 and setting it does nothing.
 */
#include "hexmap/BackGroudLayer.h"

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

int32_t BackGroudLayer::OrderInLayer() {
    eng::Renderer* r = BgRanderer();
    return r ? r->SortingOrder() : 0;
}

void BackGroudLayer::SetOrderInLayer(int32_t order) {
    if (eng::Renderer* r = BgRanderer()) r->SetSortingOrder(order);
}

eng::Renderer* BackGroudLayer::BgRanderer() {
    if (!m_renderer) m_renderer = GetComponent<eng::Renderer>();
    return m_renderer.Get();
}

float BackGroudLayer::SpeedAcross(float across) const {
    if (across != 0) return speed / across;
    // Dividing by zero would put an infinite or NaN speed into the accumulated distance.
    if (!m_Warned)
        fw::Log::Warning(base::Format("[BackGroudMgr] >> the layer '{0}' has no width; it does not scroll", GetGameObject()->Path()));
    m_Warned = true;
    return 0;
}

// A width of 100 is a scale of 1.
void BackGroudLayer::ApplyScale() { GetTransform()->SetLocalScale({width / 100, height / 100, 1}); }

}  // namespace GameMain::Runtime
