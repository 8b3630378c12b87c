#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/MainThreadQueue.h"

namespace nettest {

constexpr std::chrono::seconds kWait{5};

// Drains the main-thread queue until `done` holds or kWait passes.
inline bool PumpUntil(const std::function<bool()>& done) {
    auto& queue = base::MainThreadQueue::Instance();
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    for (;;) {
        queue.Drain();
        if (done()) return true;
        if (!queue.WaitForPost(deadline)) {
            queue.Drain();
            return done();
        }
    }
}

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gm-net-test-XXXXXX").string();
        m_Path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

}  // namespace nettest
