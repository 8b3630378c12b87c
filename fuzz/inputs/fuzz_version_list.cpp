// The resource version list. The first byte picks the road: the plain text parsed; the
// bytes inflated as a stored local list; or the bytes compressed here, so that the figures
// match and the text reaches the parser through the checked unpack. A list that reads must
// pack and unpack to the same list.
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/framework/Json.h"
#include "platform/framework/VersionList.h"

namespace {

std::optional<fw::VersionList> Compressed(std::string_view plain, std::string& error) {
    uLongf length = compressBound(plain.size());
    std::string zip(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(zip.data()), &length, reinterpret_cast<const Bytef*>(plain.data()),
                  plain.size(), 1) != Z_OK)
        std::abort();
    zip.resize(length);
    fw::VersionList::Expected expected{static_cast<int32_t>(plain.size()), fw::VersionList::HashCode(plain),
                                       static_cast<int32_t>(zip.size()), fw::VersionList::HashCode(zip)};
    return fw::VersionList::Unpack(zip, expected, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 1) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    std::optional<fw::VersionList> list;
    switch (data[0] % 3) {
    case 0: list = fw::VersionList::Parse(bytes, error); break;
    case 1: list = fw::VersionList::Unpack(bytes, error); break;
    default: list = Compressed(bytes, error); break;
    }
    if (!list) return 0;
    for (const fw::VersionList::Resource& resource : list->resources)
        if (list->Find(resource.name) == nullptr) std::abort();
    fw::VersionList::Packed packed = list->Pack(1);
    fw::VersionList::Expected expected{packed.length, packed.hashCode, packed.zipLength, packed.zipHashCode};
    std::optional<fw::VersionList> again = fw::VersionList::Unpack(packed.zip, expected, error);
    if (!again || fw::Json::ToJson(*again) != fw::Json::ToJson(*list)) std::abort();
    return 0;
}
