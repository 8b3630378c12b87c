#pragma once
#include <optional>
#include <string>

#include "platform/framework/ModuleComponent.h"
#include "shell/BuildInfo.h"
#include "shell/DeviceModelConfig.h"

namespace GameMain::Runtime {

// The data built into the application: the build data, the device quality table and the
// default dictionary. The three asset fields hold asset paths set in the scene.
class BuiltinDataComponent final : public fw::ModuleComponent {
public:
    // Null when the scene names no quality table or it cannot be read.
    const GameMain::Runtime::DeviceModelConfig* DeviceModelConfig() const {
        return m_DeviceModelConfig ? &*m_DeviceModelConfig : nullptr;
    }
    // Null until InitBuildInfo succeeds.
    const GameMain::Runtime::BuildInfo* BuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }

    void InitBuildInfo();
    // Hands the default dictionary to the localization component's parser.
    void InitDefaultDictionary();

protected:
    void Awake() override;

private:
    friend class ShellComponentTypes;

    std::string m_DeviceModelConfigAsset;
    std::string m_BuildInfoTextAsset;
    std::string m_DefaultDictionaryTextAsset;
    std::optional<GameMain::Runtime::DeviceModelConfig> m_DeviceModelConfig;
    std::optional<GameMain::Runtime::BuildInfo> m_BuildInfo;
};

}  // namespace GameMain::Runtime
