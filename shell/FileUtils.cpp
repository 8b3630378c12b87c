/*
 * Saves, copies and hashes files, reporting trouble through the return value and the engine log.
 * Both ways of writing rely on fw::AtomicFile: SaveWWWToFile checks the web read and hands its
 * bytes to SaveBytesToFile, while CopyFile fills the temporary file itself and then commits it.
 */
#include "shell/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/base/Md5.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/assets/WebRead.h"
#include "platform/framework/AtomicFile.h"

namespace GameMain::Runtime {

namespace {

void LogSaveFailure(const std::string& fn, const std::string& reason) {
    eng::EngineLog::Error(reason);
    eng::EngineLog::Error(fn + " save failed ");
    eng::EngineLog::Error("Exception:" + reason);
}

}  // namespace

bool FileUtils::SaveBytesToFile(std::string_view bytes, const std::string& fn) {
    if (fw::AtomicFile::Write(fn, bytes)) return true;
    LogSaveFailure(fn, base::Format("Can not write '{0}'.", fn));
    return false;
}

bool FileUtils::SaveWWWToFile(const std::shared_ptr<eng::WebRead>& www, const std::string& fn) {
    // The order matters: a null read is caught before it is dereferenced, and the error text is
    // looked at only once the read is done.
    if (!www || !www->IsDone() || !www->Error().empty()) {
        eng::EngineLog::Error(base::Format("No bytes to save as '{0}': {1}", fn,
                                           www ? (www->IsDone() ? www->Error() : "the read is not done")
                                               : "there is no read"));
        return false;
    }
    return SaveBytesToFile(www->Bytes(), fn);
}

std::string FileUtils::CopyFile(const std::string& from, const std::string& fn) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return base::Format("Can not read '{0}'.", from);
    fs::path target(fn);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // CommitTemp is given only the target, so the copy must go to exactly the path that TempPath
    // derives from it.
    const fs::path temp = fw::AtomicFile::TempPath(target);
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    // A failed commit carries no error code, so io_error stands in and both kinds of failure share
    // the clean-up below.
    if (!ec && !fw::AtomicFile::CommitTemp(target)) ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        // The removal has its own error code so that ec still holds the cause when the reason is
        // built.
        std::error_code ignored;
        fs::remove(temp, ignored);
        std::string reason = base::Format("Can not copy '{0}': {1}", from, ec.message());
        LogSaveFailure(fn, reason);
        return reason;
    }
    return {};
}

std::string FileUtils::FileMD5(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        eng::EngineLog::Error(base::Format("Can not hash '{0}': the file does not exist.", fileName));
        return {};
    }
    std::string md5 = base::Md5FileHex(fileName);
    // A regular file can still fail to open or read; the empty hash marks that case and is
    // returned as it is.
    if (md5.empty()) eng::EngineLog::Error(base::Format("Can not hash '{0}': the file can not be read.", fileName));
    return md5;
}

}  // namespace GameMain::Runtime
