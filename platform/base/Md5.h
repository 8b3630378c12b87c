#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// MD5 as 32 lowercase hex digits.
std::string Md5Hex(std::string_view bytes);
// MD5 of a file, read in chunks; "" when the file cannot be read (the caller logs).
std::string Md5FileHex(const std::filesystem::path& path);

}  // namespace base
