/*
 * Publishes a folder of assets, and optionally videos, as an output tree with JSON and packed
 * lists that describe it. Run drives one pass: Collect lists and hashes the source files, Copy
 * places them under their relative names, and the same entries then fill the version list or the
 * video list. The helpers return false and put a message in result.error, so Run can return at the
 * first failure with ok still false. Nothing in the output folder is cleared first, so files of
 * earlier runs stay.
 */
#include "tools/package/Packager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/base/Md5.h"
#include "platform/base/PathCheck.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/ResourceUpdater.h"
#include "platform/framework/VersionList.h"

namespace GameMain::Tools {

namespace {

namespace fs = std::filesystem;

// One source file. The name is both the published name and the path below the target folder;
// length and md5 are taken from the source before it is copied.
struct Entry {
    std::string name;
    fs::path source;
    int64_t length = 0;
    std::string md5;
};

// Regular files under `folder`, named relative to `base` with '/', sorted by name.
bool Collect(const fs::path& folder, const fs::path& base, bool recursive, std::vector<Entry>& out,
             std::string& error) {
    std::error_code ec;
    auto add = [&](const fs::directory_entry& item) {
        if (!item.is_regular_file(ec)) return true;
        Entry entry;
        // Example: content/Assets/UI/a.png relative to content becomes "Assets/UI/a.png", so the
        // Assets part stays in the published name.
        entry.name = item.path().lexically_relative(base).generic_string();
        entry.source = item.path();
        if (!base::IsSafeRelativePath(entry.name)) {
            error = base::Format("File name '{0}' can not be published.", entry.name);
            return false;
        }
        entry.length = static_cast<int64_t>(item.file_size(ec));
        entry.md5 = base::Md5FileHex(item.path());
        // A failed file_size sets ec, and an empty digest counts as a failed read, so neither gets
        // into the list.
        if (ec || entry.md5.empty()) {
            error = base::Format("Can not read '{0}'.", item.path().string());
            return false;
        }
        out.push_back(std::move(entry));
        return true;
    };
    if (recursive) {
        // The error_code overloads report through ec instead of throwing. A folder that can not be
        // opened gives the end iterator, so the loop is skipped and the check after it reports the
        // error.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (!add(*it)) return false;
    } else {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (!add(*it)) return false;
    }
    if (ec) {
        error = base::Format("Can not list '{0}': {1}", folder.string(), ec.message());
        return false;
    }
    // Directory iteration has no specified order; sorting gives the same set of files the same
    // list order on every run.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return true;
}

// Copies to the target name plus ".tmp" and then renames, so a half-written copy does not stand
// under the published name. A folder that could not be created shows up as a failed copy, because
// copy_file sets ec again.
bool Copy(const Entry& entry, const fs::path& target, std::string& error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".tmp";
    fs::copy_file(entry.source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = base::Format("Can not write '{0}'.", target.string());
        return false;
    }
    return true;
}

bool Write(const fs::path& path, const std::string& bytes, std::string& error) {
    if (fw::AtomicFile::Write(path, bytes)) return true;
    error = base::Format("Can not write '{0}'.", path.string());
    return false;
}

}  // namespace

Packager::Result Packager::Run(const Options& options) {
    Result result;
    if (options.contentDir.empty() || options.outDir.empty() || options.latestGameVersion.empty()) {
        result.error = "A content folder, an output folder and the latest game version are needed.";
        return result;
    }
    const fs::path content(options.contentDir);
    const fs::path out(options.outDir);
    const fs::path platform = out / "Android";
    std::error_code ec;
    if (!fs::is_directory(content / "Assets", ec)) {
        result.error = base::Format("'{0}' has no Assets folder.", content.string());
        return result;
    }

    std::vector<Entry> resources;
    if (!Collect(content / "Assets", content, true, resources, result.error)) return result;
    fw::VersionList list;
    list.applicableGameVersion =
        options.applicableGameVersion.empty() ? options.latestGameVersion : options.applicableGameVersion;
    list.internalResourceVersion = options.internalResourceVersion;
    for (const Entry& entry : resources) {
        if (!Copy(entry, platform / entry.name, result.error)) return result;
        list.resources.push_back({entry.name, entry.length, entry.md5});
        result.resourceBytes += entry.length;
    }
    result.resourceCount = static_cast<int>(resources.size());
    // Packing has to follow the loop, when the list holds all resources; the hash it yields also
    // goes into the file name.
    fw::VersionList::Packed packed = list.Pack();
    if (packed.zip.empty()) {
        result.error = "The version list can not be compressed.";
        return result;
    }
    if (!Write(platform / fw::ResourceUpdater::RemoteVersionListName(packed.hashCode), packed.zip, result.error))
        return result;

    std::vector<Entry> videos;
    // Folder and base are the same and subfolders are not entered, so videos are named by bare
    // file name. A given folder that can not be listed fails the run.
    if (!options.videoDir.empty() && !Collect(options.videoDir, options.videoDir, false, videos, result.error))
        return result;
    nlohmann::ordered_json videoList = {{"list", nlohmann::ordered_json::array()}};
    for (const Entry& video : videos) {
        if (!Copy(video, out / "Video" / video.name, result.error)) return result;
        videoList["list"].push_back({{"name", video.name}, {"md5", video.md5}, {"size", video.length}});
    }
    result.videoCount = static_cast<int>(videos.size());
    if (!Write(out / "Video" / "VideoVersion.json", videoList.dump(2), result.error)) return result;

    nlohmann::ordered_json version = {{"StoreUrl", options.storeUrl},
                                      {"LatestGameVersion", options.latestGameVersion},
                                      {"InternalGameVersion", options.internalGameVersion},
                                      {"InternalResourceVersion", options.internalResourceVersion},
                                      {"VersionListLength", packed.length},
                                      {"VersionListHashCode", packed.hashCode},
                                      {"VersionListZipLength", packed.zipLength},
                                      {"VersionListZipHashCode", packed.zipHashCode}};
    // Written last: a client that reads it finds everything it names.
    if (!Write(platform / "version.txt", version.dump(2), result.error)) return result;
    result.versionListLength = packed.length;
    result.versionListHashCode = packed.hashCode;
    result.versionListZipLength = packed.zipLength;
    result.versionListZipHashCode = packed.zipHashCode;
    result.ok = true;
    return result;
}

}  // namespace GameMain::Tools
