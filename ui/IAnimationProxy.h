#pragma once
#include <vector>

#include "platform/engine/Ref.h"

namespace GameMain::Runtime {

class UIAnimation;

// The owner of a form's or a page's animations. The animations register here themselves, when
// they are created (see UIAnimation); the owner holds them weakly, so one destroyed on its own
// reads as absent.
class IAnimationProxy {
public:
    virtual ~IAnimationProxy() = default;

    UIAnimation* OpenAnimation() const { return m_OpenAnimation.Get(); }
    // Replaces whatever was held.
    void SetOpenAnimation(UIAnimation* animation);
    UIAnimation* CloseAnimation() const { return m_CloseAnimation.Get(); }
    void SetCloseAnimation(UIAnimation* animation);
    // Further animations, in the order they registered.
    std::vector<eng::Ref<UIAnimation>>& otherAnimationList() { return m_OtherAnimations; }
    const std::vector<eng::Ref<UIAnimation>>& otherAnimationList() const { return m_OtherAnimations; }

protected:
    IAnimationProxy() = default;
    // OnInit(this) of the open animation, the close animation, then each further one, each
    // when present.
    void InitAnimations();

private:
    eng::Ref<UIAnimation> m_OpenAnimation;
    eng::Ref<UIAnimation> m_CloseAnimation;
    std::vector<eng::Ref<UIAnimation>> m_OtherAnimations;
};

}  // namespace GameMain::Runtime
