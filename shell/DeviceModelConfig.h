#pragma once
#include <vector>

#include "platform/framework/Json.h"
#include "shell/DeviceModel.h"

namespace GameMain::Runtime {

// The table of device models and their default quality levels.
class DeviceModelConfig {
public:
    // The level of the first row whose model equals the running device's (case-sensitive);
    // Fantastic (5) when none does.
    int GetDefaultQualityLevel() const;
    std::vector<DeviceModel> GetDeviceModels() const { return m_DeviceModels; }
    // Editing aids: a row with empty names and level 0, and removal by index (an index
    // outside the table is logged and ignored).
    void NewDeviceModel() { m_DeviceModels.emplace_back(); }
    void RemoveDeviceModelAt(int index);

    JSON_RECORD(m_DeviceModels)

private:
    std::vector<DeviceModel> m_DeviceModels;
};

}  // namespace GameMain::Runtime
