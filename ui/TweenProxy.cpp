/*
 * Gathers the tweens once in Awake and forwards the two calls to them. The list holds references,
 * and each is resolved just before use, so a tween destroyed in between is skipped.
 */
#include "ui/TweenProxy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "ui/TweenAnim.h"

namespace GameMain::Runtime {

void TweenProxy::Awake() {
    // Emptied first, so a repeated Awake cannot list a tween twice.
    animLst.clear();
    for (TweenAnim* anim : GetGameObject()->FindAllInChildren<TweenAnim>()) animLst.emplace_back(anim);
}

void TweenProxy::OnStart() {
    // A member without a target destroys itself in Play: walk a copy.
    std::vector<eng::Ref<TweenAnim>> all = animLst;
    for (const eng::Ref<TweenAnim>& anim : all)
        if (TweenAnim* a = anim.Get()) a->Play();
}

void TweenProxy::OnClose() {
    std::vector<eng::Ref<TweenAnim>> all = animLst;
    for (const eng::Ref<TweenAnim>& anim : all)
        if (TweenAnim* a = anim.Get()) a->Reset();
}

void TweenProxy::RegisterType() { eng::ComponentTypes::Register<TweenProxy>("TweenProxy"); }

}  // namespace GameMain::Runtime
