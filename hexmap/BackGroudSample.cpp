#include "hexmap/BackGroudSample.h"

#include <cmath>

namespace GameMain::Runtime {

namespace {
void SetFinite(eng::Material* material, const char* name, float value) {
    if (material && std::isfinite(value)) material->SetFloat(name, value);
}
}  // namespace

void BackGroudSample::SetDistance(float value) {
    distance = value * 1000;
    if (material) material->SetFloat(kScrollX, value);
}

void BackGroudSample::ApplyFields() {
    ApplyScale();
    // A window of no width has no ratio: those values are left as they are.
    float ratio = width / SampleSize_width;
    // The renderer's own material previews the window; when it is `material` itself, the
    // scroll written last (the distance) wins.
    if (eng::Renderer* r = BgRanderer()) SetFinite(r->SharedMaterial().get(), kScrollX, 1 / ratio);
    SetFinite(material.get(), kDetailSize, ratio);
    SetFinite(material.get(), kOriginal, 1 / ratio);
    SetFinite(material.get(), kScrollX, distance / 1000);
}

}  // namespace GameMain::Runtime
