// The JSON descriptions fetched from the servers: the bridge description, the version
// description and the video list. The first byte picks one; the rest is the text, read raw
// (as the video list is) and after UTF-8 repair (as the other two are). A text that reads
// must write back to JSON that reads to the same record.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/Utf8.h"
#include "platform/framework/Json.h"
#include "shell/BridgeInfo.h"
#include "shell/VersionInfo.h"
#include "shell/VideoVersionJson.h"

namespace {

template <typename T>
void ReadBack(std::string_view text) {
    std::optional<T> record = fw::Json::ToObject<T>(text);
    if (!record) return;
    std::string json = fw::Json::ToJson(*record);
    std::optional<T> again = fw::Json::ToObject<T>(json);
    if (!again || fw::Json::ToJson(*again) != json) std::abort();
}

template <typename T>
void Read(std::string_view text) {
    ReadBack<T>(text);
    ReadBack<T>(base::Utf8Sanitize(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 1) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: Read<GameMain::Runtime::BridgeInfo>(text); break;
    case 1: Read<GameMain::Runtime::VersionInfo>(text); break;
    default: Read<GameMain::Runtime::VideoVersionJson>(text); break;
    }
    return 0;
}
