#pragma once
#include <cstdint>

#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// One scrolling scenery layer: its texture scrolls sideways in its shader by Distance
// (in texture widths), at Speed per second at factor 1. A component, so that a manager
// can find its layers under its object and hold them as engine handles.
class IBackGroudCtl : public eng::ScriptComponent {
public:
    virtual int32_t Index() const = 0;
    virtual float Distance() const = 0;
    virtual void SetDistance(float value) = 0;
    virtual float Speed() const = 0;

protected:
    IBackGroudCtl() = default;
};

}  // namespace GameMain::Runtime
