#include "shell/ShellComponentTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

void ShellComponentTypes::Register() {
    using eng::ComponentTypes;
    ComponentTypes::Register<GameEntry>("GameEntry");
    ComponentTypes::Register<BuiltinDataComponent>("BuiltinDataComponent")
        .Field("m_DeviceModelConfig", &BuiltinDataComponent::m_DeviceModelConfigAsset)
        .Field("m_BuildInfoTextAsset", &BuiltinDataComponent::m_BuildInfoTextAsset)
        .Field("m_DefaultDictionaryTextAsset", &BuiltinDataComponent::m_DefaultDictionaryTextAsset);
}

}  // namespace GameMain::Runtime
