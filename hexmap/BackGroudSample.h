#pragma once
#include <memory>

#include "hexmap/BackGroudLayer.h"
#include "platform/engine/assets/Material.h"

namespace GameMain::Runtime {

// A scenery layer whose texture is sampled through a window of its own width; it scrolls
// the other way from the looping layers, through "_ScrollX" of its own material.
class BackGroudSample final : public BackGroudLayer {
public:
    static constexpr const char* kDetailSize = "_DetailPesizeX";
    static constexpr const char* kOriginal = "_OriginalX";

    // Width of the sampled window.
    float SampleSize_width = 50;
    // The material whose shader scrolls.
    std::shared_ptr<eng::Material> material;

    void SetDistance(float value) override;
    // -speed / (width + SampleSize_width).
    float Speed() const override { return -SpeedAcross(width + SampleSize_width); }
    // The scale, and the material's window and scroll.
    void ApplyFields() override;
};

}  // namespace GameMain::Runtime
