#include "ui/TweenGroupAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

void TweenGroupAlpha::OnEnable() {
    if (group && group->Alpha() != begin) group->SetAlpha(begin);
}

void TweenGroupAlpha::Play() {
    if (!group) {
        eng::GameObject::Destroy(this);
        return;
    }
    Start(tw::Tweens::GroupAlpha(group.Get(), end, time));
}

void TweenGroupAlpha::Reset() {
    if (!group) return;
    group->SetAlpha(begin);
    CancelTween();
}

void TweenGroupAlpha::RegisterType() {
    auto builder = eng::ComponentTypes::Register<TweenGroupAlpha>("TweenGroupAlpha");
    builder.Field("group", &TweenGroupAlpha::group);
    TimingFields(builder).Field("begin", &TweenGroupAlpha::begin).Field("end", &TweenGroupAlpha::end);
}

}  // namespace GameMain::Runtime
