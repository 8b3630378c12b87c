/*
 * Declares a tween that stores its target and two positions, while the duration and the running
 * tween are left to the TweenAnim base.
 */
#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/Ref.h"
#include "ui/TweenAnim.h"

namespace eng {
class RectTransform;
}

namespace GameMain::Runtime {

// The anchored position of `tran`.
class TweenPosition final : public TweenAnim {
public:
    void Play() override;
    void Reset() override;
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    eng::Ref<eng::RectTransform> tran;
    base::Vector2 begin;
    base::Vector2 end;
};

}  // namespace GameMain::Runtime
