#pragma once
#include "hexmap/BackGroudLayer.h"

namespace GameMain::Runtime {

// A scenery layer whose texture repeats in a loop: the scroll goes to "_ScrollX" of its
// renderer's shared material.
class BackGroudLoop final : public BackGroudLayer {
public:
    void SetDistance(float value) override;
    // speed / width.
    float Speed() const override { return SpeedAcross(width); }
    // The scale, the scroll and the sorting order.
    void ApplyFields() override;

private:
    void SetScroll(float value);
};

}  // namespace GameMain::Runtime
