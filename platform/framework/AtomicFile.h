#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Whole-file reads and crash-safe writes: the new bytes go to "<path>.tmp", are synced, and
// only then renamed over the file, so the previous content survives a crash at any point.
class AtomicFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // nullopt when the file is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static std::filesystem::path TempPath(const std::filesystem::path& path);
    // Flushes the finished temporary file of `path` (TempPath) to disk and renames it over
    // `path`; false, logged and with the temporary removed, when either fails.
    static bool CommitTemp(const std::filesystem::path& path);
};

}  // namespace fw
