/*
 * Registers the list component under its type name with the fields of its base, adding none of its
 * own.
 */
#include "ui/UIListContainer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

void UIListContainer::RegisterType() {
    auto builder = eng::ComponentTypes::Register<UIListContainer>("UIListContainer");
    ListFields(builder);
}

}  // namespace GameMain::Runtime
