/*
 * Keeps an owner's animations by reference and hands the owner to each live one: opening, closing,
 * then the others.
 */
#include "ui/IAnimationProxy.h"

#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

void IAnimationProxy::SetOpenAnimation(UIAnimation* animation) { m_OpenAnimation = eng::Ref<UIAnimation>(animation); }

void IAnimationProxy::SetCloseAnimation(UIAnimation* animation) { m_CloseAnimation = eng::Ref<UIAnimation>(animation); }

void IAnimationProxy::InitAnimations() {
    if (UIAnimation* open = OpenAnimation()) open->OnInit(this);
    if (UIAnimation* close = CloseAnimation()) close->OnInit(this);
    // OnInit may register more: walk a copy.
    std::vector<eng::Ref<UIAnimation>> others = m_OtherAnimations;
    // Animations registered during this walk reach only the member list, so they are not
    // initialised here.
    for (const eng::Ref<UIAnimation>& other : others)
        if (UIAnimation* animation = other.Get()) animation->OnInit(this);
}

}  // namespace GameMain::Runtime
