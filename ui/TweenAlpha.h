#pragma once
#include "platform/base/Color.h"
#include "platform/engine/Ref.h"
#include "ui/TweenAnim.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace GameMain::Runtime {

// The alpha of the image on `tran`. The image is looked up at activation until one is found;
// only that first successful activation snaps the alpha to `begin`.
class TweenAlpha final : public TweenAnim {
public:
    void Play() override;
    void Reset() override;
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    void WriteAlpha(float alpha);

    eng::Ref<eng::RectTransform> tran;
    float begin = 1;
    float end = 1;
    eng::Ref<eng::Image> img;
    base::Color col;
};

}  // namespace GameMain::Runtime
