/*
 * Gives update tests a real update to download: content written into a temporary folder, packaged
 * by the packaging tool's code and served over HTTP on the local machine. SetResource and SetVideo
 * fill the inputs, Publish packages them into the output folder, and the server started by Start
 * has that folder as its root. StepUntil then runs the harness frame by frame until the client
 * reaches a state or time runs out.
 */
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/base/MainThreadQueue.h"
#include "tests/support/FrameworkHarness.h"
#include "tools/devserver/DevServer.h"
#include "tools/package/Packager.h"

namespace updatetest {

namespace fs = std::filesystem;

// Makes missing folders and cuts an existing file to nothing first, so the same call adds or
// replaces. Binary mode keeps the bytes exact, which sizes and hashes depend on.
inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A published update: source content packaged by the packaging tool's code into a server
// folder that the development server serves on 127.0.0.1.
class UpdateServer {
public:
    // The content folder exists from the start, even if no resource is ever set.
    UpdateServer() { fs::create_directories(Source() / "Assets"); }
    ~UpdateServer() {
        // The server is stopped before the folder it serves is deleted. The error_code overload
        // keeps a failed removal from throwing out of the destructor.
        m_Server.Stop();
        std::error_code ec;
        fs::remove_all(m_Root, ec);
    }
    // A copy would share the temporary folder, and the first one destroyed would delete it for
    // both.
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    fs::path Source() const { return m_Root / "source"; }
    fs::path Videos() const { return m_Root / "videos"; }
    fs::path Out() const { return m_Root / "out"; }
    // name: an asset path such as "Assets/Data/a.txt".
    void SetResource(const std::string& name, const std::string& bytes) const { WriteFile(Source() / name, bytes); }
    void RemoveResource(const std::string& name) const { fs::remove(Source() / name); }
    void SetVideo(const std::string& name, const std::string& bytes) const { WriteFile(Videos() / name, bytes); }

    GameMain::Tools::Packager::Result Publish(const std::string& latestGameVersion = "1.0.0",
                                              int resourceVersion = 1) {
        GameMain::Tools::Packager::Options options;
        options.contentDir = Source().string();
        options.outDir = Out().string();
        options.latestGameVersion = latestGameVersion;
        options.storeUrl = "https://store.example/app";
        options.internalResourceVersion = resourceVersion;
        // The folder appears with the first SetVideo; without it the packager is given no video
        // folder.
        if (fs::exists(Videos())) options.videoDir = Videos().string();
        m_Last = GameMain::Tools::Packager::Run(options);
        return m_Last;
    }
    const GameMain::Tools::Packager::Result& Last() const { return m_Last; }

    bool Start() {
        std::string error;
        return m_Server.Start(error);
    }
    GameMain::Tools::DevServer& Server() { return m_Server; }
    std::string Hotfix() const { return m_Server.Origin(); }
    std::string HotfixRes() const { return m_Server.Origin() + "/Android"; }
    // Ends with a slash, unlike the two above, so a file name can be appended directly.
    std::string VideoHotfix() const { return m_Server.Origin() + "/Video/"; }
    // Counts exact matches, so the path must be spelled as the server records it.
    int RequestCount(const std::string& path) const {
        auto requests = m_Server.Requests();
        return static_cast<int>(std::count(requests.begin(), requests.end(), path));
    }

private:
    static fs::path MakeRoot() {
        std::string pattern = (fs::temp_directory_path() / "gm-update-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer. It creates a folder
        // with a unique name, which keeps tests running side by side apart.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }

    // Must stay above m_Server, whose initialiser reads it.
    fs::path m_Root = MakeRoot();
    static GameMain::Tools::DevServer::Options ServerOptions(const fs::path& root) {
        GameMain::Tools::DevServer::Options options;
        // The same folder as Out(), where Publish puts its result.
        options.root = (root / "out").string();
        return options;
    }

    GameMain::Tools::DevServer m_Server{ServerOptions(m_Root)};
    GameMain::Tools::Packager::Result m_Last;
};

// Steps frames until pred holds; between frames it waits for network completions, at most
// `frame` each time and never past the deadline.
inline bool StepUntil(testsupport::FrameworkHarness& h, const std::function<bool()>& pred,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000),
                      std::chrono::milliseconds frame = std::chrono::milliseconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the first frame, so one that already holds costs no step.
    while (!pred()) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        h.Step();
        if (pred()) return true;
        // With a completion already queued the next frame follows at once. Otherwise the wait ends
        // at a post or after the shorter time: with 5 ms left and a 20 ms frame it waits 5 ms at
        // most.
        if (base::MainThreadQueue::Instance().Pending() == 0)
            base::MainThreadQueue::Instance().WaitForPost(std::min(deadline, now + frame));
    }
    return true;
}

}  // namespace updatetest
