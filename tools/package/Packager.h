#pragma once
#include <cstdint>
#include <string>

namespace GameMain::Tools {

// Turns a content folder into an update server folder:
//   <out>/Android/version.txt                  the version description (JSON)
//   <out>/Android/ResourceVersion.<hash>.dat   the zlib-compressed version list
//   <out>/Android/<name>                       every file under <content>/Assets, by asset path
//   <out>/Video/VideoVersion.json and <out>/Video/<name>   the videos, when a folder is given
// so that a bridge with Hotfix "<base>" and VideoHotfix "<base>/Video/" serves it.
class Packager {
public:
    struct Options {
        std::string contentDir;
        std::string outDir;
        std::string latestGameVersion;
        std::string storeUrl;
        int32_t internalGameVersion = 0;
        int32_t internalResourceVersion = 0;
        // Empty: the latest game version.
        std::string applicableGameVersion;
        // Empty: an empty video list.
        std::string videoDir;
    };
    struct Result {
        bool ok = false;
        std::string error;
        int resourceCount = 0;
        int64_t resourceBytes = 0;
        int videoCount = 0;
        int32_t versionListLength = 0;
        int32_t versionListHashCode = 0;
        int32_t versionListZipLength = 0;
        int32_t versionListZipHashCode = 0;
    };

    static Result Run(const Options& options);
};

}  // namespace GameMain::Tools
