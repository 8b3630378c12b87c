/*
 * Numbers assets, finds live ones again by that number, and reads asset files from disk. The table
 * of assets holds weak pointers, so being registered keeps nothing alive. A path is checked first,
 * then turned into a full path by the locator or the content root, and then read whole; failures
 * come back as an empty optional.
 */
#include "platform/engine/assets/Asset.h"

#include <cstdio>
#include <unordered_map>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/StaticsRegistry.h"

namespace eng {

namespace {
// Raised before use, so the first asset gets 1 and 0 stays free.
uint64_t g_NextSerial = 0;

struct LiveAssets {
    std::unordered_map<uint64_t, std::weak_ptr<Asset>> bySerial;
    size_t sweepAt = 64;
};
LiveAssets& Live() {
    static LiveAssets live;
    return live;
}

Asset::FileLocator& Locator() {
    static Asset::FileLocator locator;
    // Runs once, on the first use, and registers a callback that empties the locator.
    static bool reset = StaticsRegistry::Add([] { Locator() = nullptr; });
    (void)reset;
    return locator;
}

// A count rather than a flag, so nested QuietMissingFiles objects keep the log quiet until the
// last one is gone.
int g_QuietMissing = 0;

std::optional<std::string> ReadWhole(const std::string& fullPath) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fullPath.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[8192];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.append(chunk, n);
    // A read of 0 bytes means either the end or an error; without this check a partly read file
    // would pass as whole.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::string Stem(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // "ui/icon.large.png" gives "icon.large"; a leading dot does not start an extension, so
    // ".hidden" stays whole.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}
}  // namespace

Asset::Asset(std::string path, std::string name)
    : m_Path(std::move(path)), m_Name(name.empty() ? Stem(m_Path) : std::move(name)), m_Serial(++g_NextSerial) {}

void Asset::Register(const std::shared_ptr<Asset>& asset) {
    LiveAssets& live = Live();
    live.bySerial[asset->Serial()] = asset;
    // Drop the dead entries now and then, so the table stays about as big as what lives.
    if (live.bySerial.size() >= live.sweepAt) {
        std::erase_if(live.bySerial, [](const auto& entry) { return entry.second.expired(); });
        // If 40 entries survive, the next sweep comes at 80; with 10 it stays at 64. Doubling
        // keeps sweeps rare as the table grows.
        live.sweepAt = std::max<size_t>(64, live.bySerial.size() * 2);
    }
}

std::shared_ptr<Asset> Asset::FindLive(uint64_t serial) {
    auto& table = Live().bySerial;
    auto it = table.find(serial);
    // An entry may outlast its asset until a sweep; lock then gives null, just as for an unknown
    // serial.
    return it == table.end() ? nullptr : it->second.lock();
}

void Asset::SetFileLocator(FileLocator locator) { Locator() = std::move(locator); }

std::string Asset::LocateFile(std::string_view assetPath) {
    if (!base::IsSafeRelativePath(assetPath)) return {};
    // A set locator replaces the content root altogether: an empty answer from it is not retried
    // there.
    if (const FileLocator& locator = Locator()) return locator(assetPath);
    if (App::ContentRoot().empty()) return {};
    return App::ContentRoot() + "/" + std::string(assetPath);
}

std::optional<Asset::File> Asset::ReadFile(std::string_view assetPath, std::string_view what) {
    if (!base::IsSafeRelativePath(assetPath)) {
        EngineLog::Error(base::Format("{0} path '{1}' is not a safe relative path", what, assetPath));
        return std::nullopt;
    }
    std::string full = LocateFile(assetPath);
    std::optional<std::string> bytes = full.empty() ? std::nullopt : ReadWhole(full);
    if (!bytes) {
        // Only missing files are quieted; an unsafe path is logged regardless.
        if (g_QuietMissing == 0) EngineLog::Error(base::Format("{0} '{1}' not found", what, assetPath));
        return std::nullopt;
    }
    return File{std::move(full), std::move(*bytes)};
}

Asset::QuietMissingFiles::QuietMissingFiles() { ++g_QuietMissing; }
Asset::QuietMissingFiles::~QuietMissingFiles() { --g_QuietMissing; }

std::optional<std::string> Asset::ReadBeside(const File& file, std::string_view suffix) {
    // Appends to the full path, extension included: "a.png" with ".txt" reads "a.png.txt". Failure
    // is not logged here.
    return ReadWhole(file.fullPath + std::string(suffix));
}

}  // namespace eng
