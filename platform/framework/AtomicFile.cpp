/*
 * Writes and reads whole files through POSIX descriptors and streams. Write fills the temporary
 * itself, while CommitTemp takes one that is already filled; both then sync it, close it and end
 * in RenameDurably. Once the temporary is open, a step that fails is logged, the temporary is
 * deleted and the target keeps its old content.
 */
#include "platform/framework/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/framework/Log.h"

namespace fw {

namespace {

// One write may take only part of the bytes, so the loop goes on with the rest: 10 bytes of which
// 4 went leave 6.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary's bytes are on disk already; the rename and the folder entry follow them.
bool RenameDurably(const std::filesystem::path& temp, const std::filesystem::path& path) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Can not replace file '{0}': {1}", path.string(), std::strerror(errno));
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = TempPath(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Can not write file '{0}': {1}", temp.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno with its own result.
    int err = errno;
    // close stands first in the condition so that the descriptor is released even when the write
    // failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("Can not write file '{0}': {1}", temp.string(), std::strerror(err));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return RenameDurably(temp, path);
}

bool AtomicFile::CommitTemp(const std::filesystem::path& path) {
    const std::filesystem::path temp = TempPath(path);
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    int err = errno;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("Can not write file '{0}': {1}", temp.string(), std::strerror(err));
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    return RenameDurably(temp, path);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets only the fail bit of text, not the bad bit of in, so it reads as "" and
    // not as nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace fw
