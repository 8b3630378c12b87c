/*
 * Registers LoopListItem as a component type, with no template fields.
 */
#include "platform/listview/LoopListItem.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace lv {

void LoopListItem::RegisterType() { eng::ComponentTypes::Register<LoopListItem>("LoopListItem"); }

}  // namespace lv
