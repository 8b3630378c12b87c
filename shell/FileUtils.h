#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class WebRead;
}

namespace GameMain::Runtime {

// File operations of the video update. None throws: failures are logged to the engine log
// and give false or "".
class FileUtils {
public:
    // Writes through a temporary file renamed over `fn`, so a failed write keeps the
    // previous file; makes the folder when missing.
    static bool SaveBytesToFile(std::string_view bytes, const std::string& fn);
    // The bytes of a finished web read, saved as above.
    static bool SaveWWWToFile(const std::shared_ptr<eng::WebRead>& www, const std::string& fn);
    // Copies through a temporary file flushed to disk before its rename; "" on success, else
    // the reason.
    static std::string CopyFile(const std::string& from, const std::string& fn);
    // MD5 of the file read in chunks, 32 lowercase hex digits; "" when it can not be read.
    static std::string FileMD5(const std::string& fileName);
};

}  // namespace GameMain::Runtime
