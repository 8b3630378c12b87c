/*
 * Brings the read-write folder in line with a version list, downloading what neither it nor the
 * content folder holds. UpdateVersionList or InitResources supplies the list, CheckResources
 * compares it with the files and fills m_Pending, and UpdateResources downloads those entries.
 * Results come back as download events, which a Tag ties to this updater and to one file. m_Local
 * records which files the read-write folder holds and is saved as a list of its own, so later
 * checks need not hash them. Callbacks that would otherwise run inside the request are put off to
 * a tick.
 */
#include "platform/framework/ResourceUpdater.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/base/Format.h"
#include "platform/base/Md5.h"
#include "platform/engine/App.h"
#include "platform/engine/Time.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/events/DownloadFailureEventArgs.h"
#include "platform/framework/events/DownloadSuccessEventArgs.h"
#include "platform/framework/events/DownloadUpdateEventArgs.h"
#include "platform/framework/events/ResourceUpdateChangedEventArgs.h"
#include "platform/framework/events/ResourceUpdateFailureEventArgs.h"
#include "platform/framework/events/ResourceUpdateSuccessEventArgs.h"
#include "platform/net/Url.h"

namespace fw {

namespace {

namespace fs = std::filesystem;

// Real time between two rewrites of the local list while files arrive.
constexpr int64_t kLocalListInterval = 250'000'000;

fs::path ReadWrite(const std::string& name) { return fs::path(eng::App::ReadWritePath()) / name; }

// The file's size, or -1 when it is not a readable regular file.
int64_t SizeOf(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -1;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// The file holds exactly that resource.
bool Holds(const fs::path& path, const VersionList::Resource& r) {
    // The cheap size test comes first, so a file of the wrong length is not hashed.
    return SizeOf(path) == r.length && base::Md5FileHex(path) == r.md5;
}

void Remove(const fs::path& path) {
    std::error_code ec;
    // Removing a file that does not exist is no error to the library, so the warning appears only
    // when a removal really fails.
    fs::remove(path, ec);
    if (ec) Log::Warning("Can not remove '{0}': {1}", path.string(), ec.message());
}

}  // namespace

ResourceUpdater::~ResourceUpdater() {
    if (!m_Subscribed) return;
    // The handlers are bound to this object, so they must leave the bus before it dies. The bus
    // itself may be gone already at shutdown.
    if (EventModule* bus = Modules::Get<EventModule>()) {
        bus->Unsubscribe(DownloadUpdateEventArgs::EventId, EventHandler::Of<&ResourceUpdater::OnDownloadUpdate>(this));
        bus->Unsubscribe(DownloadSuccessEventArgs::EventId, EventHandler::Of<&ResourceUpdater::OnDownloadSuccess>(this));
        bus->Unsubscribe(DownloadFailureEventArgs::EventId, EventHandler::Of<&ResourceUpdater::OnDownloadFailure>(this));
    }
}

std::string ResourceUpdater::RemoteVersionListName(int32_t versionListHashCode) {
    // Eight hex digits and the terminator. The cast to unsigned keeps negative hashes at eight
    // digits: -1 becomes "ffffffff" and 255 becomes "000000ff".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(static_cast<uint32_t>(versionListHashCode)));
    return base::Format("ResourceVersion.{0}.dat", hex);
}

void ResourceUpdater::Subscribe() {
    if (m_Subscribed) return;
    EventModule* bus = Modules::Get<EventModule>();
    // m_Subscribed stays false without a bus, so the next request tries again. Once it is set,
    // further calls do not add the handlers twice.
    if (!bus) return;
    bus->Subscribe(DownloadUpdateEventArgs::EventId, EventHandler::Of<&ResourceUpdater::OnDownloadUpdate>(this));
    bus->Subscribe(DownloadSuccessEventArgs::EventId, EventHandler::Of<&ResourceUpdater::OnDownloadSuccess>(this));
    bus->Subscribe(DownloadFailureEventArgs::EventId, EventHandler::Of<&ResourceUpdater::OnDownloadFailure>(this));
    m_Subscribed = true;
}

std::string ResourceUpdater::UriOf(const std::string& name) const {
    std::string uri = m_UpdatePrefixUri;
    size_t start = 0;
    // Each path segment is encoded on its own so that the slashes remain separators: "ui/a b.png"
    // is encoded as "ui" and "a b.png". After the last segment start is one past the size, which
    // ends the loop.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        uri += '/';
        uri += pnet::Url::Encode(std::string_view(name).substr(start, slash - start));
        start = slash + 1;
    }
    return uri;
}

const ResourceUpdater::Tag* ResourceUpdater::TagOf(const std::any& userData) const {
    // The pointer form of any_cast gives null for user data of another type instead of throwing.
    // The bus carries every download's events, so those started elsewhere must be told apart here.
    const Tag* tag = std::any_cast<Tag>(&userData);
    return tag && tag->owner == this ? tag : nullptr;
}

void ResourceUpdater::Tick() {
    // The queue is taken out before its functions run, so work that one of them queues waits for
    // the next tick and does not disturb this loop.
    std::vector<std::function<void()>> due = std::move(m_Due);
    m_Due.clear();
    for (auto& fn : due) fn();
    // Files that arrived since the last write are adopted by the next check if the process
    // dies first, so the list need not be rewritten for every one of thousands of files: it
    // is rewritten once a quarter as many as it lists have arrived since, so that the writes
    // of a long update add up to a few times the list's final size rather than its square.
    if (m_LocalDirty && eng::Time::RealTime() - m_LocalWrittenAt >= kLocalListInterval &&
        m_ArrivedSinceWrite * 4 >= m_Local.size())
        WriteLocalList();
}

void ResourceUpdater::UseVersionList(VersionList list) {
    // The two version fields are copied before the list is moved from. They are also written into
    // the local list.
    m_ApplicableGameVersion = list.applicableGameVersion;
    m_InternalResourceVersion = list.internalResourceVersion;
    m_VersionList = std::move(list);
}

// The shipped list is read at once, while the callback waits for a tick. The callback carries no
// result: it also runs when the list is missing or invalid, and any list in use before then stays.
void ResourceUpdater::InitResources(InitResourcesCallback callback) {
    fs::path path = fs::path(eng::App::ContentRoot()) / VersionListFileName;
    if (std::optional<std::string> bytes = AtomicFile::Read(path)) {
        std::string error;
        if (std::optional<VersionList> list = VersionList::Unpack(*bytes, error))
            UseVersionList(std::move(*list));
        else
            Log::Error("Package version list '{0}' is invalid: {1}", path.string(), error);
    }
    Later([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Only the stored list's version is compared, and the list is not taken into use. A missing or
// unreadable list counts as NeedUpdate.
ResourceUpdater::CheckVersionListResult ResourceUpdater::CheckVersionList(int32_t latestInternalResourceVersion) const {
    std::optional<std::string> bytes = AtomicFile::Read(ReadWrite(VersionListFileName));
    std::string error;
    std::optional<VersionList> list = bytes ? VersionList::Unpack(*bytes, error) : std::nullopt;
    return list && list->internalResourceVersion == latestInternalResourceVersion ? CheckVersionListResult::Updated
                                                                                  : CheckVersionListResult::NeedUpdate;
}

void ResourceUpdater::UpdateVersionList(int32_t versionListLength, int32_t versionListHashCode,
                                        int32_t versionListZipLength, int32_t versionListZipHashCode,
                                        UpdateVersionListSuccess onSuccess, UpdateVersionListFailure onFailure) {
    const VersionList::Expected expected{versionListLength, versionListHashCode, versionListZipLength,
                                         versionListZipHashCode};
    const std::string path = ReadWrite(VersionListFileName).string();
    const std::string uri = UriOf(RemoteVersionListName(versionListHashCode));
    // A stored list that meets all four expected values makes the download unnecessary. Success is
    // still reported on a tick, not inside this call.
    if (std::optional<std::string> bytes = AtomicFile::Read(path)) {
        std::string error;
        if (std::optional<VersionList> list = VersionList::Unpack(*bytes, expected, error)) {
            UseVersionList(std::move(*list));
            Later([onSuccess = std::move(onSuccess), path, uri] {
                if (onSuccess) onSuccess(path, uri);
            });
            return;
        }
    }
    DownloadModule* download = Modules::Get<DownloadModule>();
    if (!download || m_UpdatePrefixUri.empty()) {
        std::string error = download ? "The update prefix address is empty." : "There is no download component.";
        Later([onFailure = std::move(onFailure), uri, error] {
            if (onFailure) onFailure(uri, error);
        });
        return;
    }
    // The handlers, the expected values and the callbacks are in place before the download is
    // added, since its events rely on all of them.
    Subscribe();
    m_ExpectedList = expected;
    m_VersionListSuccess = std::move(onSuccess);
    m_VersionListFailure = std::move(onFailure);
    // The empty name in the Tag marks this download as the version list. The download is given
    // only the packed length to check; VersionListArrived verifies the rest.
    download->AddDownload(path, uri, DownloadModule::Check{versionListZipLength, {}}, Tag{this, {}});
}

void ResourceUpdater::VersionListArrived(const std::string& path, const std::string& uri) {
    // Both callbacks are taken out and their members cleared before either runs, so a callback can
    // start another UpdateVersionList without its new callbacks being wiped afterwards.
    UpdateVersionListSuccess onSuccess = std::move(m_VersionListSuccess);
    UpdateVersionListFailure onFailure = std::move(m_VersionListFailure);
    m_VersionListSuccess = nullptr;
    m_VersionListFailure = nullptr;
    std::optional<std::string> bytes = AtomicFile::Read(path);
    // This message stands when the file yields no bytes to unpack.
    std::string error = "The downloaded version list can not be read.";
    std::optional<VersionList> list =
        bytes && m_ExpectedList ? VersionList::Unpack(*bytes, *m_ExpectedList, error) : std::nullopt;
    if (!list) {
        // A rejected list must not stay on disk: CheckVersionList looks only at the version number
        // and could take it for current.
        Remove(path);
        if (onFailure) onFailure(uri, error);
        return;
    }
    UseVersionList(std::move(*list));
    if (onSuccess) onSuccess(path, uri);
}

// Sorts each listed resource into one of four cases: recorded and present, shipped, found in the
// read-write folder, or to be downloaded. For example, take one recorded file, one shipped file
// without a read-write copy, one unrecorded but correct file, one missing file of 500 bytes and
// one recorded file no longer listed. The callback then gets 1 moved, 1 removed, 1 to update and
// 500 for both lengths.
void ResourceUpdater::CheckResources(CheckResourcesCallback callback) {
    if (!m_VersionList) {
        Log::Error("Resources can not be checked before the version list is updated.");
        Later([callback = std::move(callback)] {
            if (callback) callback(0, 0, 0, 0, 0);
        });
        return;
    }
    m_Local = ReadLocalList();
    // Both maps are rebuilt from scratch, so entries of an earlier check do not carry over.
    m_Pending.clear();
    int moved = 0;
    int removed = 0;
    int64_t length = 0;
    bool changed = false;
    const fs::path content(eng::App::ContentRoot());
    std::map<std::string, bool> listed;
    for (const VersionList::Resource& r : m_VersionList->resources) {
        // Every listed name is noted, whichever case it falls into, so that the sweep after this
        // loop can tell which records are obsolete.
        listed[r.name] = true;
        const fs::path rw = ReadWrite(r.name);
        auto local = m_Local.find(r.name);
        bool recorded = local != m_Local.end() && local->second.length == r.length && local->second.md5 == r.md5;
        // A matching record lets the file pass on its size alone. Hashing is left for files
        // without such a record, which keeps repeated checks quick.
        if (recorded && SizeOf(rw) == r.length) continue;
        if (Holds(content / r.name, r)) {
            // The shipped copy is current; a read-write one would only shadow it.
            if (SizeOf(rw) >= 0) {
                Remove(rw);
                ++removed;
            }
            if (local != m_Local.end()) {
                // The record goes together with the read-write copy, or the saved list would name
                // a file that is no longer there.
                m_Local.erase(local);
                changed = true;
            }
            continue;
        }
        // A correct file without a matching record, such as one that arrived after the last list
        // write, is adopted instead of downloaded again. It counts as moved although it stays in
        // place.
        if (Holds(rw, r)) {
            m_Local[r.name] = r;
            changed = true;
            ++moved;
            continue;
        }
        // Neither folder has the right content. The entry starts with no retries used and not yet
        // receiving.
        m_Pending[r.name] = Pending{r, 0, false};
        length += r.length;
    }
    // Records the new version list no longer names are dropped along with their files. Erasing
    // returns the next position, so the iterator advances by hand only for records that stay.
    for (auto it = m_Local.begin(); it != m_Local.end();) {
        if (listed.count(it->first)) {
            ++it;
            continue;
        }
        Remove(ReadWrite(it->first));
        it = m_Local.erase(it);
        changed = true;
        ++removed;
    }
    if (changed) WriteLocalList();
    const int count = static_cast<int>(m_Pending.size());
    // Resources are stored uncompressed, so the download length is the length.
    Later([callback = std::move(callback), moved, removed, count, length] {
        if (callback) callback(moved, removed, count, length, length);
    });
}

void ResourceUpdater::UpdateResources(UpdateResourcesCallback callback) {
    DownloadModule* download = Modules::Get<DownloadModule>();
    // A set m_UpdateCallback means that an update is running; a second request is answered with
    // false and leaves the first one alone.
    if (m_UpdateCallback || !download) {
        Log::Error(download ? "Resources are being updated already." : "There is no download component.");
        Later([callback = std::move(callback)] {
            if (callback) callback(false);
        });
        return;
    }
    m_UpdateCallback = std::move(callback);
    m_UpdateFailed = false;
    if (m_Pending.empty()) {
        // With nothing to download the answer still takes the normal way out, so the callback
        // comes on a later tick here too.
        FinishUpdateIfDone();
        return;
    }
    Subscribe();
    for (const auto& [name, pending] : m_Pending) StartDownload(pending);
}

// Used for first attempts and for retries. The length and hash go along for the download to check,
// and the name in the Tag leads its events back to the m_Pending entry.
void ResourceUpdater::StartDownload(const Pending& pending) {
    const VersionList::Resource& r = pending.resource;
    if (DownloadModule* download = Modules::Get<DownloadModule>())
        download->AddDownload(ReadWrite(r.name).string(), UriOf(r.name), DownloadModule::Check{r.length, r.md5},
                              Tag{this, r.name});
}

int ResourceUpdater::UpdateWaitingCount() const {
    int count = 0;
    for (const auto& [name, pending] : m_Pending) count += pending.receiving ? 0 : 1;
    // Entries found by a check are not waiting until UpdateResources runs, so the count is 0
    // without an update in progress.
    return m_UpdateCallback ? count : 0;
}

int ResourceUpdater::UpdatingCount() const {
    int count = 0;
    for (const auto& [name, pending] : m_Pending) count += pending.receiving ? 1 : 0;
    return count;
}

void ResourceUpdater::OnDownloadUpdate(const void*, const GameEventArgs& e) {
    const auto& update = static_cast<const DownloadUpdateEventArgs&>(e);
    const Tag* tag = TagOf(update.userData);
    // Progress of the version list has an empty name and is not passed on.
    if (!tag || tag->name.empty()) return;
    auto it = m_Pending.find(tag->name);
    if (it == m_Pending.end()) return;
    // The first progress event moves the file from the waiting count to the updating count.
    it->second.receiving = true;
    auto* changed = RecordPool::Acquire<ResourceUpdateChangedEventArgs>();
    changed->name = tag->name;
    changed->downloadUri = update.downloadUri;
    changed->downloadPath = update.downloadPath;
    changed->currentLength = update.currentLength;
    changed->zipLength = it->second.resource.length;
    EventModule::FireOnBus(m_Sender, changed);
}

void ResourceUpdater::OnDownloadSuccess(const void*, const GameEventArgs& e) {
    const auto& success = static_cast<const DownloadSuccessEventArgs&>(e);
    const Tag* tag = TagOf(success.userData);
    if (!tag) return;
    if (tag->name.empty()) {
        VersionListArrived(success.downloadPath, success.downloadUri);
        return;
    }
    auto it = m_Pending.find(tag->name);
    if (it == m_Pending.end()) return;
    // The resource is copied because erasing the entry destroys the original, and the record and
    // the event below still need it.
    VersionList::Resource r = it->second.resource;
    m_Pending.erase(it);
    m_Local[r.name] = r;
    // The record changes only in memory here. Tick saves it from time to time, and the end of the
    // update saves whatever is left.
    m_LocalDirty = true;
    ++m_ArrivedSinceWrite;
    auto* done = RecordPool::Acquire<ResourceUpdateSuccessEventArgs>();
    done->name = r.name;
    done->downloadUri = success.downloadUri;
    done->downloadPath = success.downloadPath;
    done->length = r.length;
    done->zipLength = r.length;
    EventModule::FireOnBus(m_Sender, done);
    FinishUpdateIfDone();
}

void ResourceUpdater::OnDownloadFailure(const void*, const GameEventArgs& e) {
    const auto& failure = static_cast<const DownloadFailureEventArgs&>(e);
    const Tag* tag = TagOf(failure.userData);
    if (!tag) return;
    if (tag->name.empty()) {
        // Taken out and cleared before the call, as in VersionListArrived, so that the callback
        // may start a new attempt.
        UpdateVersionListFailure onFailure = std::move(m_VersionListFailure);
        m_VersionListFailure = nullptr;
        m_VersionListSuccess = nullptr;
        if (onFailure) onFailure(failure.downloadUri, failure.errorMessage);
        return;
    }
    ResourceFailed(tag->name, failure.downloadUri, failure.errorMessage);
}

void ResourceUpdater::ResourceFailed(const std::string& name, const std::string& uri, const std::string& error) {
    auto it = m_Pending.find(name);
    if (it == m_Pending.end()) return;
    Pending& pending = it->second;
    auto* failed = RecordPool::Acquire<ResourceUpdateFailureEventArgs>();
    failed->name = name;
    failed->downloadUri = uri;
    // The event goes out for every failed attempt, with the retries used before it. If RetryCount
    // were 3, a file failing each time would report 0, 1, 2 and 3 and be downloaded four times in
    // all.
    failed->retryCount = pending.retryCount;
    failed->totalRetryCount = RetryCount;
    failed->errorMessage = error;
    EventModule::FireOnBus(m_Sender, failed);
    if (pending.retryCount < RetryCount) {
        ++pending.retryCount;
        // The file counts as waiting again until the new attempt reports progress.
        pending.receiving = false;
        StartDownload(pending);
        return;
    }
    // Out of retries, the file leaves m_Pending so that the update can end. The other files carry
    // on, and the final callback reports false.
    m_Pending.erase(it);
    m_UpdateFailed = true;
    FinishUpdateIfDone();
}

void ResourceUpdater::FinishUpdateIfDone() {
    // Ends the update only when no file is left and a callback is waiting. m_Finishing prevents a
    // second ending from being queued before the first has run.
    if (!m_Pending.empty() || !m_UpdateCallback || m_Finishing) return;
    m_Finishing = true;
    // On the next tick, after the bus has delivered the last file's events.
    Later([this] {
        m_Finishing = false;
        // The record of what arrived must be on disk before anyone moves on.
        if (m_LocalDirty && !WriteLocalList()) m_UpdateFailed = true;
        // The member is cleared before the call because it marks an update as running; the
        // callback may therefore call UpdateResources again at once.
        UpdateResourcesCallback callback = std::move(m_UpdateCallback);
        m_UpdateCallback = nullptr;
        if (callback) callback(!m_UpdateFailed);
    });
}

std::map<std::string, VersionList::Resource> ResourceUpdater::ReadLocalList() const {
    std::map<std::string, VersionList::Resource> local;
    std::optional<std::string> bytes = AtomicFile::Read(ReadWrite(LocalListFileName));
    // No file is the normal state before the first update, so it gives an empty record without a
    // warning.
    if (!bytes) return local;
    std::string error;
    std::optional<VersionList> list = VersionList::Unpack(*bytes, error);
    if (!list) {
        // Files it listed are checked again and adopted where they are right.
        Log::Warning("Local resource list is unreadable and is rebuilt: {0}", error);
        return local;
    }
    for (VersionList::Resource& r : list->resources) {
        // The name is copied first because r itself is moved in the same call.
        std::string name = r.name;
        local.emplace(std::move(name), std::move(r));
    }
    return local;
}

// Saves m_Local in the version list's own format, so ReadLocalList can use the same Unpack. The
// result tells FinishUpdateIfDone whether the record reached the disk.
bool ResourceUpdater::WriteLocalList() {
    VersionList list;
    list.applicableGameVersion = m_ApplicableGameVersion;
    list.internalResourceVersion = m_InternalResourceVersion;
    list.resources.reserve(m_Local.size());
    for (const auto& [name, r] : m_Local) list.resources.push_back(r);
    // The fastest compression level suits a list that is rewritten repeatedly during one update.
    bool ok = AtomicFile::Write(ReadWrite(LocalListFileName), list.Pack(Z_BEST_SPEED).zip);
    m_LocalWrittenAt = eng::Time::RealTime();
    // Restarts the count that Tick weighs against the list's size. With 3000 files recorded, the
    // next rewrite from Tick needs 1000 new ones, since 1000 * 4 reaches 3000 + 1000. A failed
    // write keeps the count, so those files still weigh towards the next try.
    if (ok) m_ArrivedSinceWrite = 0;
    // A failed write is tried again next frame; the files it would list are adopted by the
    // next check in any case.
    m_LocalDirty = !ok;
    return ok;
}

}  // namespace fw
