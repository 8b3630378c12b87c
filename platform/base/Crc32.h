#pragma once
#include <cstdint>
#include <string_view>

namespace base {

// CRC-32 with the IEEE polynomial (as zlib and zip). Pass the previous result as crc to
// continue over several pieces.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace base
