#pragma once
#include <cstdint>

#include "hexmap/IBackGroudCtl.h"
#include "platform/engine/Ref.h"
#include "platform/engine/world/Renderer.h"

namespace GameMain::Runtime {

// What the two kinds of scenery layer share: their editor fields, the distance kept times
// 1000, and the renderer on their object.
class BackGroudLayer : public IBackGroudCtl {
public:
    static constexpr const char* kScrollX = "_ScrollX";

    // No operation reads it.
    bool isMove = true;
    // The quad's size, in hundredths of a unit.
    float width = 100;
    float height = 100;
    int32_t orderInLayer = 0;
    int32_t index = 0;
    // The scroll distance times 1000.
    float distance = 0;
    float speed = 1;

    int32_t Index() const override { return index; }
    float Distance() const override { return distance / 1000; }
    // The renderer's sorting order (0 without a renderer).
    int32_t OrderInLayer();
    void SetOrderInLayer(int32_t order);
    // The renderer on the same object, looked up on first use; null when there is none.
    eng::Renderer* BgRanderer();

    // What editing the fields leaves behind (the template loader runs it once they are read).
    virtual void ApplyFields() = 0;

    template <typename Builder>
    static Builder& LayerFields(Builder& builder) {
        return builder.Field("isMove", &BackGroudLayer::isMove)
            .Field("width", &BackGroudLayer::width)
            .Field("height", &BackGroudLayer::height)
            .Field("orderInLayer", &BackGroudLayer::orderInLayer)
            .Field("index", &BackGroudLayer::index)
            .Field("distance", &BackGroudLayer::distance)
            .Field("speed", &BackGroudLayer::speed)
            .AfterRead(&BackGroudLayer::ApplyFields);
    }

protected:
    BackGroudLayer() = default;
    // speed / across; 0 for nothing across, with one warning per layer.
    float SpeedAcross(float across) const;
    // The quad's scale from width and height.
    void ApplyScale();

private:
    eng::Ref<eng::Renderer> m_renderer;
    mutable bool m_Warned = false;
};

}  // namespace GameMain::Runtime
