#include "ui/UiComponentTypes.h"

#include "ui/AdaptRecover.h"
#include "ui/AutoSuitText.h"
#include "ui/CommonButton.h"
#include "ui/GuideOutMask.h"
#include "ui/StringUI.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenGroupAlpha.h"
#include "ui/TweenPosition.h"
#include "ui/TweenProxy.h"
#include "ui/TweenScale.h"
#include "ui/UIBtnSound.h"

namespace GameMain::Runtime {

void UiComponentTypes::Register() {
    // Forms: small tweens and widgets.
    TweenAlpha::RegisterType();
    TweenGroupAlpha::RegisterType();
    TweenPosition::RegisterType();
    TweenScale::RegisterType();
    TweenProxy::RegisterType();
    StringUI::RegisterType();
    UIBtnSound::RegisterType();
    CommonButton::RegisterType();
    AdaptRecover::RegisterType();
    // Tutorials and fitted texts.
    GuideOutMask::RegisterType();
    AutoSuitText::RegisterType();
}

}  // namespace GameMain::Runtime
