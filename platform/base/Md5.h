#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace base {

// MD5 of bytes that come in pieces; Hex ends it.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(std::string_view bytes);
    // 32 lowercase hex digits; "" when the digest failed.
    std::string Hex();

private:
    struct Context;
    std::unique_ptr<Context> m_Context;
    bool m_Failed = false;
};

// MD5 as 32 lowercase hex digits.
std::string Md5Hex(std::string_view bytes);
// MD5 of a file, read in chunks; "" when the file cannot be read (the caller logs).
std::string Md5FileHex(const std::filesystem::path& path);

}  // namespace base
