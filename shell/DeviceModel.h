#pragma once
#include <string>

#include "platform/framework/Json.h"
#include "shell/QualityLevelType.h"

namespace GameMain::Runtime {

// One row of the device quality table.
class DeviceModel {
public:
    DeviceModel() = default;
    DeviceModel(std::string deviceName, std::string modelName, QualityLevelType qualityLevel)
        : m_DeviceName(std::move(deviceName)), m_ModelName(std::move(modelName)), m_QualityLevel(qualityLevel) {}

    const std::string& DeviceName() const { return m_DeviceName; }
    // The model string as the engine reports it.
    const std::string& ModelName() const { return m_ModelName; }
    QualityLevelType QualityLevel() const { return m_QualityLevel; }

    JSON_RECORD(m_DeviceName, m_ModelName, m_QualityLevel)

private:
    std::string m_DeviceName;
    std::string m_ModelName;
    QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
};

}  // namespace GameMain::Runtime
