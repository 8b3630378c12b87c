#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/ResourceMode.h"
#include "platform/framework/VersionList.h"

namespace fw {

class GameEventArgs;

// The updatable side of the resource component. The server holds the compressed version
// list at "<prefix>/ResourceVersion.<hash>.dat" (hash: VersionListHashCode as 8 hex digits)
// and every resource at "<prefix>/<name>". The read-write folder holds the checked copy of
// that list ("ResourceVersion.dat"), the resources downloaded so far and the local list
// ("ResourceLocal.dat", same format) of those resources; a resource is read from there
// before the content folder. Completions never come inside the call that asked for them.
class ResourceUpdater {
public:
    static constexpr const char* VersionListFileName = "ResourceVersion.dat";
    static constexpr const char* LocalListFileName = "ResourceLocal.dat";
    static constexpr int RetryCount = 3;

    using InitResourcesCallback = std::function<void()>;
    using UpdateVersionListSuccess = std::function<void(const std::string& downloadPath, const std::string& downloadUri)>;
    using UpdateVersionListFailure = std::function<void(const std::string& downloadUri, const std::string& errorMessage)>;
    using CheckResourcesCallback = std::function<void(int movedCount, int removedCount, int updateCount,
                                                      int64_t updateTotalLength, int64_t updateTotalZipLength)>;
    using UpdateResourcesCallback = std::function<void(bool result)>;
    enum class CheckVersionListResult { NeedUpdate, Updated };

    // `sender` is what the events name as their sender (the resource component).
    explicit ResourceUpdater(const void* sender) : m_Sender(sender) {}
    ~ResourceUpdater();
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;

    const std::string& UpdatePrefixUri() const { return m_UpdatePrefixUri; }
    void SetUpdatePrefixUri(std::string uri) { m_UpdatePrefixUri = std::move(uri); }
    static std::string RemoteVersionListName(int32_t versionListHashCode);

    // Package mode: takes the versions of the content folder's "ResourceVersion.dat" when it
    // has one.
    void InitResources(InitResourcesCallback callback);
    // Updated when the read-write copy of the list is readable and has that internal version.
    CheckVersionListResult CheckVersionList(int32_t latestInternalResourceVersion) const;
    // Uses the read-write copy when it matches all four figures, else downloads the list.
    void UpdateVersionList(int32_t versionListLength, int32_t versionListHashCode, int32_t versionListZipLength,
                           int32_t versionListZipHashCode, UpdateVersionListSuccess onSuccess,
                           UpdateVersionListFailure onFailure);
    // After UpdateVersionList: finds what must be downloaded, adopts checked files that the
    // local list missed (moved) and removes read-write files that are stale or unlisted.
    void CheckResources(CheckResourcesCallback callback);
    // Downloads what CheckResources found, RetryCount retries each; true when all arrived.
    void UpdateResources(UpdateResourcesCallback callback);

    const std::string& ApplicableGameVersion() const { return m_ApplicableGameVersion; }
    int32_t InternalResourceVersion() const { return m_InternalResourceVersion; }
    // Resources still to fetch: waiting for their first bytes, receiving, and all of them.
    int UpdateWaitingCount() const;
    int UpdatingCount() const;
    int UpdateCandidateCount() const { return static_cast<int>(m_Pending.size()); }
    int UpdateRetryCount() const { return RetryCount; }

    // Once per frame: runs due completions and, at most every 0.25 s of real time, writes the
    // local list when it changed by enough.
    void Tick();

private:
    struct Tag {
        const ResourceUpdater* owner = nullptr;
        std::string name;  // empty for the version list
    };
    struct Pending {
        VersionList::Resource resource;
        int retryCount = 0;
        bool receiving = false;
    };

    void Later(std::function<void()> fn) { m_Due.push_back(std::move(fn)); }
    void Subscribe();
    void StartDownload(const Pending& pending);
    std::string UriOf(const std::string& name) const;
    const Tag* TagOf(const std::any& userData) const;
    void OnDownloadUpdate(const void* sender, const GameEventArgs& e);
    void OnDownloadSuccess(const void* sender, const GameEventArgs& e);
    void OnDownloadFailure(const void* sender, const GameEventArgs& e);
    void VersionListArrived(const std::string& path, const std::string& uri);
    void ResourceFailed(const std::string& name, const std::string& uri, const std::string& error);
    void FinishUpdateIfDone();
    void UseVersionList(VersionList list);
    std::map<std::string, VersionList::Resource> ReadLocalList() const;
    bool WriteLocalList();

    const void* m_Sender;
    std::string m_UpdatePrefixUri;
    std::string m_ApplicableGameVersion;
    int32_t m_InternalResourceVersion = 0;
    std::optional<VersionList> m_VersionList;
    std::optional<VersionList::Expected> m_ExpectedList;
    UpdateVersionListSuccess m_VersionListSuccess;
    UpdateVersionListFailure m_VersionListFailure;
    std::map<std::string, VersionList::Resource> m_Local;
    bool m_LocalDirty = false;
    int64_t m_LocalWrittenAt = 0;
    size_t m_ArrivedSinceWrite = 0;
    std::map<std::string, Pending> m_Pending;
    UpdateResourcesCallback m_UpdateCallback;
    bool m_UpdateFailed = false;
    bool m_Finishing = false;
    bool m_Subscribed = false;
    std::vector<std::function<void()>> m_Due;
};

}  // namespace fw
