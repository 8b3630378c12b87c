// The configuration text: "name<TAB>value" lines. Each value that was added is then read as
// every kind the getters offer.
#include <string>
#include <string_view>

#include "fuzz/inputs/FuzzEngine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/ConfigModule.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static FuzzEngine* engine = new FuzzEngine();  // lives for the whole run
    static fw::ConfigModule* config = eng::GameObject::Create("Config")->AddComponent<fw::ConfigModule>();
    (void)engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    config->ParseData(text);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        std::string name(line.substr(0, line.find('\t')));
        if (config->HasConfig(name)) {
            config->GetBool(name);
            config->GetInt(name);
            config->GetFloat(name);
            config->GetString(name);
        }
        start = end + 1;
    }
    config->RemoveAllConfigs();
    return 0;
}
