#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/Json.h"

namespace fw {

// The resource version list: JSON {applicableGameVersion, internalResourceVersion,
// resources:[{name, length, md5}]}, stored compressed with zlib. The version description
// carries the plain text's byte length and CRC-32 and the compressed file's, each as int32;
// a list is used only once both pairs match.
class VersionList {
public:
    struct Resource {
        std::string name;  // asset path, relative to the content folder
        int64_t length = 0;
        std::string md5;  // 32 lowercase hex digits
        JSON_RECORD(name, length, md5)
    };
    struct Packed {
        std::string plain;
        std::string zip;
        int32_t length = 0;
        int32_t hashCode = 0;
        int32_t zipLength = 0;
        int32_t zipHashCode = 0;
    };
    struct Expected {
        int32_t length = 0;
        int32_t hashCode = 0;
        int32_t zipLength = 0;
        int32_t zipHashCode = 0;
    };

    std::string applicableGameVersion;
    int32_t internalResourceVersion = 0;
    std::vector<Resource> resources;
    JSON_RECORD(applicableGameVersion, internalResourceVersion, resources)

    // zlib level 9 by default; the local list, rewritten often, uses a faster one.
    Packed Pack(int level = 9) const;
    // Checks the compressed bytes, inflates, checks the plain text, parses; nullopt with
    // `error` set when any step fails.
    static std::optional<VersionList> Unpack(std::string_view zip, const Expected& expected, std::string& error);
    // A list written by this program (the local list): no figures to check against.
    static std::optional<VersionList> Unpack(std::string_view zip, std::string& error);
    // Refuses unsafe or duplicate names, negative lengths and malformed MD5s.
    static std::optional<VersionList> Parse(std::string_view plain, std::string& error);

    const Resource* Find(std::string_view name) const;
    static int32_t HashCode(std::string_view bytes);
};

}  // namespace fw
