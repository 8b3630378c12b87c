#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"
#include "platform/framework/ModuleComponent.h"
#include "shell/VideoVersionJson.h"

namespace GameMain::Runtime {

// The videos in the persistent data folder: the check against the server's list during
// the version check, the download of changed ones, and the file to play for a video name.
class VideoComponent final : public fw::ModuleComponent {
public:
    static constexpr std::string_view VideoListName = "VideoVersion.json";
    static constexpr std::string_view DefaultVideoName = "CgMovie";
    static constexpr int ReadAttempts = 3;

    using CompleteFunc = std::function<void(bool isNeedDown, int size)>;
    using ErrorFunc = std::function<void(const std::string& error)>;
    using ProgressFunc = std::function<void(float progress)>;
    using UpdateFunc = std::function<void(float progress, int size)>;

    // Seeds missing working copies from the shipped ones, then compares every listed video
    // by MD5; completes with whether any must be downloaded and their total size. A new
    // check replaces the running one.
    void StartCheck(CompleteFunc completeFunc, ErrorFunc errorFunc, ProgressFunc updateFunc);
    // Downloads the changed videos. Every report goes to updateFunc; completion is reported
    // once, when every download has succeeded, and a failure once; nothing after either.
    void CheckUpdate(std::function<void()> completeFunc, ErrorFunc errorFunc, UpdateFunc updateFunc);
    // The file to play for a video name given without extension; "" for an unsafe name.
    std::string GetVideoPath(const std::string& name) const;

    float Progress() const { return progress; }
    void SetProgress(float value);
    const std::map<std::string, std::string>& VideoMap() const { return m_VideoMap; }
    const std::optional<VideoVersionJson>& VideoVersion() const { return m_VideoVersion; }

    // A plain file name: not empty, no "/", "\\", "..", NUL, not absolute.
    static bool IsSafeVideoName(std::string_view name);
    // Reads the list at `url`, up to ReadAttempts times, reporting each failure; `text` is
    // empty when none succeeded, `lastError` the last failure's text.
    static eng::Task ReadList(std::string url, std::optional<std::string>* text, std::string* lastError,
                              ErrorFunc onError);
    // Sizes go to the callbacks as int; larger sums stop at the int boundary.
    static int SaturatedSize(int64_t size);

private:
    eng::Task Check();
    void ReportError(const std::string& error) const;

    std::string serverPath;
    std::optional<VideoVersionJson> m_VideoVersion;
    std::map<std::string, std::string> m_VideoMap;
    float progress = 0;
    CompleteFunc m_CompleteFunc;
    ErrorFunc m_ErrorFunc;
    ProgressFunc m_UpdateFunc;
    eng::TaskId m_CheckTask = 0;
};

}  // namespace GameMain::Runtime
