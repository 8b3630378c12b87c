#pragma once
#include <any>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/base/Color32.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"

namespace fw {
class DataTableModule;
}

namespace GameMain::Runtime {

// Data tables are not loaded in this system: LoadDataTable only checks the name and reports
// that no row class exists. The Parse functions read comma-separated data-row values; extra
// parts are ignored, and too few parts or a part that is not a number (for ParseColor32, not
// a whole number from 0 to 255) throw eng::GameError.
class DataTableExtension {
public:
    static constexpr std::string_view DataRowClassPrefixName = "GameMain.Runtime.DR";
    static constexpr std::string_view DataSplitSeparators = "\t";
    static constexpr std::string_view DataTrimSeparators = "\"";

    static void LoadDataTable(fw::DataTableModule* dataTableComponent, std::string_view dataTableName,
                              std::any userData = {});

    static base::Color32 ParseColor32(std::string_view value);
    static base::Color ParseColor(std::string_view value);
    static base::Quaternion ParseQuaternion(std::string_view value);
    static base::Rect ParseRect(std::string_view value);
    static base::Vector2 ParseVector2(std::string_view value);
    static base::Vector3 ParseVector3(std::string_view value);
    static base::Vector4 ParseVector4(std::string_view value);
};

}  // namespace GameMain::Runtime
