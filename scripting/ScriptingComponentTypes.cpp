/*
 * Enters the script host's component types in the engine's registry, some directly and the others
 * through their own static RegisterType.
 */
#include "scripting/ScriptingComponentTypes.h"

#include "platform/engine/templates/ComponentTypes.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaEntity.h"
#include "scripting/LuaEntityLogic.h"
#include "scripting/LuaLooper.h"
#include "scripting/LuaFormLogic.h"
#include "scripting/LuaMapExtend.h"
#include "scripting/LuaUGuiForm.h"
#include "scripting/SpineComponent.h"
#include "scripting/UGuiGroupHelper.h"

namespace GameMain::Runtime {

void ScriptingComponentTypes::Register() {
    using eng::ComponentTypes;
    // The only field bound in this function. The string is separate from the member pointer, so
    // renaming the member in C++ leaves the registered name as it was until the string is edited
    // too.
    ComponentTypes::Register<LuaComponent>("LuaComponent")
        .Field("m_EditorSearchPaths", &LuaComponent::m_EditorSearchPaths);
    ComponentTypes::Register<LuaLooper>("LuaLooper");
    // Forms and widgets driven by scripts.
    UGuiGroupHelper::RegisterType();
    LuaUGuiForm::RegisterType();
    LuaFormLogic::RegisterType();
    LuaMapExtend::RegisterType();
    // Entities driven by scripts.
    ComponentTypes::Register<LuaEntity>("LuaEntity");
    LuaEntityLogic::RegisterType();
    ComponentTypes::Register<SpineComponent>("SpineComponent");
}

}  // namespace GameMain::Runtime
