/*
 * Applies fixed offsets to one rectangle after an exact model check; repeated calls give the same
 * result because the offsets are set, not added.
 */
#include "ui/AdaptRecover.h"

#include <string>

#include "platform/engine/Device.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

void AdaptRecover::Recover() {
    std::string model = eng::Device::Model();
    if (model != "iPhone10,3" && model != "iPhone10,6") return;
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect) return;
    // Lower edge 100 below its anchor, upper edge 100 above, sides on their anchors.
    rect->SetOffsetMin({0, -100});
    rect->SetOffsetMax({0, 100});
}

void AdaptRecover::RegisterType() { eng::ComponentTypes::Register<AdaptRecover>("AdaptRecover"); }

}  // namespace GameMain::Runtime
