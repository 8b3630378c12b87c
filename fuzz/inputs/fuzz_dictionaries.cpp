// The localization dictionaries, in the system's JSON form and the XML one. The first byte
// picks the helper and the current language; the rest is the dictionary text.
#include <string_view>

#include "fuzz/inputs/FuzzEngine.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/LocalizationModule.h"
#include "shell/JsonLocalizationHelper.h"
#include "shell/XmlLocalizationHelper.h"

namespace {

struct Dictionaries {
    FuzzEngine engine;
    fw::LocalizationModule* json = Module<GameMain::Runtime::JsonLocalizationHelper>("Json");
    fw::LocalizationModule* xml = Module<GameMain::Runtime::XmlLocalizationHelper>("Xml");

    template <typename Helper>
    static fw::LocalizationModule* Module(const char* name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        fw::LocalizationModule* module = go->AddComponent<fw::LocalizationModule>();
        go->AddComponent<Helper>();
        return module;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static Dictionaries* d = new Dictionaries();  // lives for the whole run
    if (size < 1) return 0;
    fw::LocalizationModule* module = data[0] % 2 ? d->xml : d->json;
    module->SetLanguage(data[0] / 2 % 2 ? fw::Language::ChineseSimplified : fw::Language::English);
    module->ParseData(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    module->RemoveAllRawStrings();
    return 0;
}
