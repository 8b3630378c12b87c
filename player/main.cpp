// The desktop player: boots content/Assets/Launcher.scene and steps the engine.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/crash/CrashAgent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/Log.h"
#include "player/CommandReader.h"
#include "scripting/bind/RegisterGameTypes.h"

namespace {

constexpr const char* kLaunchScene = "Assets/Launcher.scene";
constexpr double kFrameSeconds = 1.0 / 60.0;

std::atomic<bool> g_Interrupted{false};

struct Options {
    std::optional<long> frames;
    std::string content;
    std::string persistent;
};

void PrintHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: player [--frames N] [--content DIR] [--persistent DIR] [--help]\n"
                 "\n"
                 "Boots %s from the content folder and runs frames at 60 Hz of wall clock until the\n"
                 "game quits (Ctrl-C stops it too). The framework log goes to stderr.\n"
                 "Commands on standard input, one a line: 'tap X Y' (a touch at screen pixel X, Y),\n"
                 "'key escape', 'step N' (run N frames before the next command) and 'quit'.\n"
                 "\n"
                 "  --frames N        run N frames of 1/60 s as fast as possible, then exit\n"
                 "  --content DIR     folder holding Assets/ (default: the repository's content/)\n"
                 "  --persistent DIR  read-write folder for settings and reports\n"
                 "                    (default: $XDG_DATA_HOME/GameMain or ~/.local/share/GameMain)\n"
                 "  --help            show this text\n",
                 kLaunchScene);
}

bool HasLaunchScene(const std::filesystem::path& content) {
    std::error_code ec;
    return std::filesystem::is_regular_file(content / kLaunchScene, ec);
}

// Next to the executable first (an installed or copied build), then the source tree.
std::string DefaultContent() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (HasLaunchScene(dir / "content")) return (dir / "content").string();
        }
    }
    return std::string(GM_SOURCE_DIR) + "/content";
}

std::string DefaultPersistent() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/GameMain";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/GameMain";
    return (std::filesystem::temp_directory_path() / "GameMain").string();
}

// nullopt after printing the reason; exit code in `code`.
std::optional<Options> Parse(int argc, char** argv, int& code) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            PrintHelp(stdout);
            code = 0;
            return std::nullopt;
        } else if (arg == "--frames") {
            const char* text = value();
            char* end = nullptr;
            long n = text ? std::strtol(text, &end, 10) : -1;
            if (!text || *end != '\0' || n < 0) {
                std::fprintf(stderr, "player: --frames needs a whole number >= 0\n");
                code = 2;
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--content" || arg == "--persistent") {
            const char* text = value();
            if (!text || !*text) {
                std::fprintf(stderr, "player: %s needs a folder\n", argv[i - (text ? 1 : 0)]);
                code = 2;
                return std::nullopt;
            }
            (arg == "--content" ? options.content : options.persistent) = text;
        } else {
            std::fprintf(stderr, "player: unknown option '%s'\n\n", argv[i]);
            PrintHelp(stderr);
            code = 2;
            return std::nullopt;
        }
    }
    if (options.content.empty()) options.content = DefaultContent();
    if (options.persistent.empty()) options.persistent = DefaultPersistent();
    return options;
}

// Applies one command line; the frames to run before the next one, or -1 to stop.
long Apply(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb.empty()) return 0;
    if (verb == "tap") {
        float x = 0, y = 0;
        if (in >> x >> y) {
            eng::InputInjector::TouchDown(0, {x, y});
            eng::InputInjector::TouchUp(0, {x, y});
            return 1;
        }
    } else if (verb == "key") {
        std::string key;
        if (in >> key && key == "escape") {
            eng::InputInjector::Key(eng::KeyCode::Escape);
            return 1;
        }
    } else if (verb == "step") {
        long n = 0;
        if (in >> n && n >= 0) return n;
    } else if (verb == "quit") {
        return -1;
    }
    std::fprintf(stderr, "player: unknown command '%s'\n", line.c_str());
    return 0;
}

void RunFrames(eng::Engine& engine, std::optional<long> frames) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    CommandReader commands;
    long held = 0;  // frames a 'step' command still runs before the next command
    long ran = 0;
    auto last = Clock::now();
    auto next = last;
    while (!engine.HasQuit() && !g_Interrupted && (!frames || ran < *frames)) {
        while (held == 0) {
            std::optional<std::string> line = commands.Next();
            if (!line) break;
            held = Apply(*line);
            if (held < 0) return;
        }
        if (held > 0) --held;
        if (frames) {
            engine.Step(kFrameSeconds);
        } else {
            auto now = Clock::now();
            engine.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            next += period;
            if (next < now) next = now;  // fell behind: do not try to catch up in a burst
            std::this_thread::sleep_until(next);
        }
        ++ran;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    std::optional<Options> options = Parse(argc, argv, code);
    if (!options) return code;

    if (!HasLaunchScene(options->content)) {
        std::fprintf(stderr, "player: no %s in content folder '%s'\n", kLaunchScene, options->content.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(options->persistent, ec);
    if (ec) {
        std::fprintf(stderr, "player: can not create persistent folder '%s': %s\n", options->persistent.c_str(),
                     ec.message().c_str());
        return 1;
    }

    std::signal(SIGINT, [](int) { g_Interrupted = true; });
    std::signal(SIGTERM, [](int) { g_Interrupted = true; });
    crash::CrashAgent::SetReportFolder(options->persistent);
    GameMain::Runtime::RegisterGameTypes();

    eng::EngineConfig config;
    config.contentRoot = std::filesystem::absolute(options->content).string();
    config.persistentRoot = std::filesystem::absolute(options->persistent).string();
    {
        eng::Engine engine(config);
        fw::Log::Info("Player: content '{0}', persistent '{1}'.", config.contentRoot, config.persistentRoot);
        if (eng::Scenes::Load(kLaunchScene) == 0) {
            std::fprintf(stderr, "player: can not load %s\n", kLaunchScene);
            return 1;
        }
        RunFrames(engine, options->frames);
        fw::Log::Info("Player: stopped after {0} frames.", eng::Time::Frame());
        if (!engine.HasQuit()) engine.Quit();
    }
    return 0;
}
