#include "ui/TweenAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

void TweenAlpha::OnEnable() {
    if (img.IsSet() || !tran) return;
    img = eng::Ref<eng::Image>(tran->GetComponent<eng::Image>());
    if (img && img->Color().a != begin) WriteAlpha(begin);
}

void TweenAlpha::Play() {
    if (!tran) {
        eng::GameObject::Destroy(this);
        return;
    }
    Start(tw::Tweens::ImageAlpha(tran.Get(), end, time));
}

void TweenAlpha::Reset() {
    if (!tran) return;
    CancelTween();
    if (img) WriteAlpha(begin);
}

void TweenAlpha::WriteAlpha(float alpha) {
    col = img->Color();
    col.a = alpha;
    img->SetColor(col);
}

void TweenAlpha::RegisterType() {
    auto builder = eng::ComponentTypes::Register<TweenAlpha>("TweenAlpha");
    builder.Field("tran", &TweenAlpha::tran);
    TimingFields(builder).Field("begin", &TweenAlpha::begin).Field("end", &TweenAlpha::end);
}

}  // namespace GameMain::Runtime
