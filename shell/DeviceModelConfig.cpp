/*
 * Finds the running device's model in the table to choose a quality level, and removes table rows
 * by index.
 */
#include "shell/DeviceModelConfig.h"

#include "platform/engine/Device.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

int DeviceModelConfig::GetDefaultQualityLevel() const {
    const std::string model = eng::Device::Model();
    for (const DeviceModel& entry : m_DeviceModels) {
        if (entry.ModelName() == model) return static_cast<int>(entry.QualityLevel());
    }
    return static_cast<int>(QualityLevelType::Fantastic);
}

void DeviceModelConfig::RemoveDeviceModelAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_DeviceModels.size()) {
        fw::Log::Error("Device model index '{0}' is out of range.", index);
        return;
    }
    // Later rows move down by one, so an index held for any of them is stale after this.
    m_DeviceModels.erase(m_DeviceModels.begin() + index);
}

}  // namespace GameMain::Runtime
