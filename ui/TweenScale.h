#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/Ref.h"
#include "ui/TweenAnim.h"

namespace eng {
class RectTransform;
}

namespace GameMain::Runtime {

// The local scale of `tran` in x and y. Its z scale is left as it stands: a zero z would make
// the element's transform singular, and hit tests invert it.
class TweenScale final : public TweenAnim {
public:
    void Play() override;
    void Reset() override;
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    void SetScale(base::Vector2 scale);

    eng::Ref<eng::RectTransform> tran;
    base::Vector2 begin{1, 1};
    base::Vector2 end{1, 1};
};

}  // namespace GameMain::Runtime
