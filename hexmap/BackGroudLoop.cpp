/*
 * Sends a distance to the shader, whether set by a caller or read back from the stored field.
 */
#include "hexmap/BackGroudLoop.h"

namespace GameMain::Runtime {

void BackGroudLoop::SetDistance(float value) {
    // Stored in thousandths: 1.5 is kept as 1500.
    distance = value * 1000;
    SetScroll(value);
}

void BackGroudLoop::ApplyFields() {
    ApplyScale();
    SetScroll(distance / 1000);
    SetOrderInLayer(orderInLayer);
}

void BackGroudLoop::SetScroll(float value) {
    eng::Renderer* r = BgRanderer();
    if (eng::Material* material = r ? r->SharedMaterial().get() : nullptr) material->SetFloat(kScrollX, value);
}

}  // namespace GameMain::Runtime
