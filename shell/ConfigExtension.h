#pragma once
#include <any>
#include <string_view>

namespace fw {
class ConfigModule;
}

namespace GameMain::Runtime {

class ConfigExtension {
public:
    // Reads the config asset of that name; the component answers with its events.
    static void LoadConfig(fw::ConfigModule* configComponent, std::string_view configName, std::any userData = {});
};

}  // namespace GameMain::Runtime
