#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/EngineLog.h"
#include "platform/framework/Log.h"

// An engine over an empty temporary content folder, for fuzz targets that need components.
// Both logs are kept quiet: every refused input logs, and the output would drown the run.
class FuzzEngine {
public:
    FuzzEngine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gm-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_Root = pattern;
        std::filesystem::create_directories(m_Root / "content/Assets");
        std::filesystem::create_directories(m_Root / "content/StreamingAssets");
        std::filesystem::create_directories(m_Root / "persistent");
        fw::Log::Channel().SetEcho(false);
        eng::EngineLog::Channel().SetEcho(false);
        eng::EngineConfig config;
        config.contentRoot = (m_Root / "content").string();
        config.persistentRoot = (m_Root / "persistent").string();
        m_Engine = std::make_unique<eng::Engine>(std::move(config));
    }
    ~FuzzEngine() {
        m_Engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }

private:
    std::filesystem::path m_Root;
    std::unique_ptr<eng::Engine> m_Engine;
};
