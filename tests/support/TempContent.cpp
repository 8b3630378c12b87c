/*
 * Makes a uniquely named folder tree under the system's temporary directory, writes test files
 * into it and deletes it with the object.
 */
#include "tests/support/TempContent.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

TempContent::TempContent() {
    std::string pattern = (fs::temp_directory_path() / "gm-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_Root = pattern;
    fs::create_directories(ContentRoot() + "/Assets");
    fs::create_directories(ContentRoot() + "/StreamingAssets");
    fs::create_directories(PersistentRoot());
}

TempContent::~TempContent() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_Root, ec);
}

std::string TempContent::AddText(const std::string& path, const std::string& text) const {
    fs::path full = fs::path(ContentRoot()) / path;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << text;
    return full.string();
}

std::string TempContent::PngBytes(uint32_t width, uint32_t height) {
    // The explicit lengths here and below keep the zero bytes, at which a plain literal would end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Highest byte first: a width of 1280 becomes 0, 0, 5, 0.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    return bytes + std::string("\x08\x06\0\0\0crc!", 9);
}

}  // namespace testsupport
