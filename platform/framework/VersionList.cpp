/*
 * Converts a resource list to compact JSON and zlib bytes, and back again. Packing records the
 * length and CRC of both forms; the checked unpacking compares those figures from the outside in,
 * compressed bytes before inflating and plain text after. Both ways of unpacking end in the same
 * parse, which vets the entries. A failed step yields nullopt and a message in `error`, never a
 * partial list.
 */
#include "platform/framework/VersionList.h"

#include <zlib.h>

#include <set>

#include "platform/base/Crc32.h"
#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"

namespace fw {

namespace {

// A compressed list never needs more than this once inflated.
constexpr size_t kMaxPlainBytes = 64u << 20;

// `size` goes in as the buffer's capacity, the worst case from compressBound, and comes out as the
// bytes written, hence the final resize. An empty result can only mean failure, because even empty
// input compresses to a header and checksum.
std::string Deflate(std::string_view plain, int level) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                  static_cast<uLong>(plain.size()), level) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// Accepts exactly one complete zlib stream of at most `limit` plain bytes; the limit itself still
// passes.
std::optional<std::string> Inflate(std::string_view zip, size_t limit) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data()));
    stream.avail_in = static_cast<uInt>(zip.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Tested after each chunk, so `out` overshoots the limit by at most 16384 bytes. It also
        // overrides Z_STREAM_END: with limit 10, a 12-byte text that ends in the first round is
        // still refused.
        if (out.size() > limit) rc = Z_MEM_ERROR;
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) rc = Z_DATA_ERROR;  // truncated
    }
    // Bytes left over after the end of the stream make the input invalid too.
    bool complete = rc == Z_STREAM_END && stream.avail_in == 0;
    // The loop leaves by break rather than return so that this release runs on failure as well.
    inflateEnd(&stream);
    if (!complete) return std::nullopt;
    return out;
}

bool IsMd5(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

// Keeps the CRC's 32 bits and reads them as signed, so 0xFFFFFFFF becomes -1; negative hash codes
// are ordinary.
int32_t VersionList::HashCode(std::string_view bytes) { return static_cast<int32_t>(base::Crc32(bytes)); }

VersionList::Packed VersionList::Pack(int level) const {
    // The ordered type keeps keys as inserted, so equal lists give identical text and therefore
    // equal hash codes. Reordering keys or resources changes both.
    nlohmann::ordered_json resourceArray = nlohmann::ordered_json::array();
    for (const Resource& r : resources)
        resourceArray.push_back({{"name", r.name}, {"length", r.length}, {"md5", r.md5}});
    nlohmann::ordered_json tree = {{"applicableGameVersion", applicableGameVersion},
                                   {"internalResourceVersion", internalResourceVersion},
                                   {"resources", std::move(resourceArray)}};
    Packed packed;
    packed.plain = tree.dump();
    packed.zip = Deflate(packed.plain, level);
    packed.length = static_cast<int32_t>(packed.plain.size());
    packed.hashCode = HashCode(packed.plain);
    packed.zipLength = static_cast<int32_t>(packed.zip.size());
    packed.zipHashCode = HashCode(packed.zip);
    return packed;
}

std::optional<VersionList> VersionList::Unpack(std::string_view zip, const Expected& expected, std::string& error) {
    // Widened to int64_t so that a negative expected length simply mismatches instead of turning
    // into a huge unsigned number.
    if (static_cast<int64_t>(zip.size()) != expected.zipLength) {
        error = base::Format("Version list zip length is {0}, expected {1}.", zip.size(), expected.zipLength);
        return std::nullopt;
    }
    if (HashCode(zip) != expected.zipHashCode) {
        error = base::Format("Version list zip hash code is {0}, expected {1}.", HashCode(zip), expected.zipHashCode);
        return std::nullopt;
    }
    // Must precede the cast below, where -1 would become the largest size_t and lift the inflation
    // limit.
    if (expected.length < 0) {
        error = base::Format("Version list length {0} is negative.", expected.length);
        return std::nullopt;
    }
    std::optional<std::string> plain = Inflate(zip, static_cast<size_t>(expected.length));
    if (!plain) {
        error = "Version list can not be decompressed.";
        return std::nullopt;
    }
    // Only a text that is too short gets here; one that is too long has already failed in Inflate.
    if (static_cast<int64_t>(plain->size()) != expected.length) {
        error = base::Format("Version list length is {0}, expected {1}.", plain->size(), expected.length);
        return std::nullopt;
    }
    if (HashCode(*plain) != expected.hashCode) {
        error = base::Format("Version list hash code is {0}, expected {1}.", HashCode(*plain), expected.hashCode);
        return std::nullopt;
    }
    return Parse(*plain, error);
}

std::optional<VersionList> VersionList::Unpack(std::string_view zip, std::string& error) {
    std::optional<std::string> plain = Inflate(zip, kMaxPlainBytes);
    if (!plain) {
        error = "Version list can not be decompressed.";
        return std::nullopt;
    }
    return Parse(*plain, error);
}

std::optional<VersionList> VersionList::Parse(std::string_view plain, std::string& error) {
    std::optional<VersionList> list = Json::ToObject<VersionList>(plain);
    if (!list) {
        error = "Version list is not valid JSON of the expected shape.";
        return std::nullopt;
    }
    // The views point into the names in `list`, so its resources must not change while the set is
    // in use.
    std::set<std::string_view> names;
    for (const Resource& r : list->resources) {
        if (!base::IsSafeRelativePath(r.name)) {
            error = base::Format("Version list names an unsafe path '{0}'.", r.name);
            return std::nullopt;
        }
        if (!names.insert(r.name).second) {
            error = base::Format("Version list names '{0}' twice.", r.name);
            return std::nullopt;
        }
        // Length 0 is valid. A single bad entry refuses the whole list.
        if (r.length < 0 || !IsMd5(r.md5)) {
            error = base::Format("Version list entry '{0}' has a bad length or MD5.", r.name);
            return std::nullopt;
        }
    }
    return list;
}

// Linear search with an exact match. The pointer refers into `resources` and is invalid once that
// vector reallocates.
const VersionList::Resource* VersionList::Find(std::string_view name) const {
    for (const Resource& r : resources)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace fw
