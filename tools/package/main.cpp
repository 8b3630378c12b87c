// gm-package: publishes a content folder as an update server folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/package/Packager.h"

namespace {

// Returns 2 so that callers can write "return Usage()"; main returns 1 when the run itself fails
// and 0 on success.
int Usage() {
    std::fprintf(stderr,
                 "usage: gm-package --content DIR --out DIR --version LATEST_GAME_VERSION\n"
                 "                  [--store-url URL] [--internal-game-version N] [--resource-version N]\n"
                 "                  [--applicable-version V] [--videos DIR]\n");
    return 2;
}

// Accepts a whole decimal number that fits int32_t and leaves out untouched otherwise. "12x" fails
// because strtol stops at the x; 3000000000 fails the range check where long has 64 bits.
bool ParseInt(const char* text, int32_t& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    GameMain::Tools::Packager::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Options come in name and value pairs. This test runs before the name is looked at, so a
        // lone last argument prints the usage whatever it is. The value is taken as it stands,
        // even with leading dashes, and a repeated option overwrites the earlier one.
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--content") options.contentDir = value;
        else if (arg == "--out") options.outDir = value;
        else if (arg == "--version") options.latestGameVersion = value;
        else if (arg == "--store-url") options.storeUrl = value;
        else if (arg == "--applicable-version") options.applicableGameVersion = value;
        else if (arg == "--videos") options.videoDir = value;
        else if (arg == "--internal-game-version") {
            if (!ParseInt(value, options.internalGameVersion)) return Usage();
        } else if (arg == "--resource-version") {
            if (!ParseInt(value, options.internalResourceVersion)) return Usage();
        } else {
            return Usage();
        }
    }
    // Required options are checked inside Run, so leaving out --out ends with its message and exit
    // code 1, not with the usage text.
    GameMain::Tools::Packager::Result result = GameMain::Tools::Packager::Run(options);
    if (!result.ok) {
        std::fprintf(stderr, "gm-package: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("gm-package: %d resources (%lld bytes), %d videos; version list %d bytes (zip %d), hash %d (zip %d)\n",
                result.resourceCount, static_cast<long long>(result.resourceBytes), result.videoCount,
                result.versionListLength, result.versionListZipLength, result.versionListHashCode,
                result.versionListZipHashCode);
    return 0;
}
