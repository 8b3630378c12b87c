// The desktop player: boots content/Assets/Launcher.scene and steps the engine.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/crash/CrashAgent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Time.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/DebuggerModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "player/CommandParser.h"
#include "player/CommandReader.h"
#include "player/CommandRunner.h"
#include "player/HandReporter.h"
#include "scripting/bind/RegisterGameTypes.h"
#include "shell/ChangeLanguageDebuggerWindow.h"
#include "shell/SDKCallback.h"

namespace {

constexpr const char* kLaunchScene = "Assets/Launcher.scene";
constexpr double kFrameSeconds = 1.0 / 60.0;

// Set by the signal handlers and read by the frame loop before each frame.
std::atomic<bool> g_Interrupted{false};

// What the command line asked for. Without frames the player runs in real time with no limit; an
// empty string means the option was not given.
struct Options {
    std::optional<long> frames;
    std::string content;
    std::string persistent;
    std::string commands;
    double awaitLimit = 10;
};

// Goes to stdout when asked for and to stderr after an unknown option. The screen size comes from
// a default EngineConfig, which matches the running one because main changes only its two root
// folders.
void PrintHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: player [--frames N] [--content DIR] [--persistent DIR] [--commands FILE]\n"
                 "              [--await-limit S] [--help]\n"
                 "\n"
                 "Boots %s from the content folder and runs frames at 60 Hz of wall clock until the\n"
                 "game quits (Ctrl-C stops it too). The framework log goes to stderr.\n"
                 "\n"
                 "  --frames N        run N frames of 1/60 s as fast as possible, then exit\n"
                 "  --content DIR     folder holding Assets/ (default: the repository's content/)\n"
                 "  --persistent DIR  read-write folder for settings and reports\n"
                 "                    (default: $XDG_DATA_HOME/GameMain or ~/.local/share/GameMain)\n"
                 "  --commands FILE   read the commands from FILE instead of standard input\n"
                 "  --await-limit S   seconds of wall clock an 'await' waits (default 10)\n"
                 "  --help            show this text\n"
                 "\n"
                 "Commands, one a line (on standard input unless --commands is given); screen pixels\n"
                 "count from the lower left of the %dx%d screen, touches use one finger, a line\n"
                 "starting with '#' is a comment, and a malformed line is reported and skipped:\n"
                 "%s",
                 kLaunchScene, eng::EngineConfig{}.screenWidth, eng::EngineConfig{}.screenHeight,
                 CommandParser::Help().c_str());
}

bool HasLaunchScene(const std::filesystem::path& content) {
    // The error_code overload turns an unreadable path into false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(content / kLaunchScene, ec);
}

// Next to the executable first (an installed or copied build), then the source tree.
std::string DefaultContent() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder: for /a/build/bin/player it tries
        // /a/build/bin/content, /a/build/content, then /a/content. The root is not tried, and
        // stopping there ends the loop, as the root's parent is the root itself.
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (HasLaunchScene(dir / "content")) return (dir / "content").string();
        }
    }
    // Returned unchecked; main tests whichever folder was chosen for the launch scene.
    return std::string(GM_SOURCE_DIR) + "/content";
}

std::string DefaultPersistent() {
    // A variable that is set but empty counts as unset, so the path never starts at "/GameMain" by
    // accident. With neither variable the system's temporary folder is used.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/GameMain";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/GameMain";
    return (std::filesystem::temp_directory_path() / "GameMain").string();
}

// nullopt after printing the reason; exit code in `code`.
std::optional<Options> Parse(int argc, char** argv, int& code) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i onto it; at the end of the line it returns null and
        // leaves i on the option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            PrintHelp(stdout);
            code = 0;
            return std::nullopt;
        } else if (arg == "--frames") {
            const char* text = value();
            char* end = nullptr;
            long n = text ? std::strtol(text, &end, 10) : -1;
            // A missing value is tested first because end is still null then. Text left after the
            // digits, as in "12x", is refused, while 0 is accepted and runs no frame.
            if (!text || *end != '\0' || n < 0) {
                std::fprintf(stderr, "player: --frames needs a whole number >= 0\n");
                code = 2;
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--await-limit") {
            const char* text = value();
            char* end = nullptr;
            double s = text ? std::strtod(text, &end) : -1;
            // Written as !(s > 0) so that NaN is refused too; isfinite refuses "inf", which strtod
            // accepts.
            if (!text || *end != '\0' || !(s > 0) || !std::isfinite(s)) {
                std::fprintf(stderr, "player: --await-limit needs a number of seconds > 0\n");
                code = 2;
                return std::nullopt;
            }
            options.awaitLimit = s;
        } else if (arg == "--content" || arg == "--persistent" || arg == "--commands") {
            const char* text = value();
            if (!text || !*text) {
                // When a value was taken, i has moved past the option, so one step back names it:
                // in "--content ''" i is on the empty text, but for a final "--content" it is
                // still on the option.
                std::fprintf(stderr, "player: %s needs a %s\n", argv[i - (text ? 1 : 0)],
                             arg == "--commands" ? "file" : "folder");
                code = 2;
                return std::nullopt;
            }
            (arg == "--content" ? options.content : arg == "--persistent" ? options.persistent : options.commands) = text;
        } else {
            std::fprintf(stderr, "player: unknown option '%s'\n\n", argv[i]);
            PrintHelp(stderr);
            code = 2;
            return std::nullopt;
        }
    }
    // Defaults are worked out last, so help and bad options return without searching the disk.
    // Empty values were refused above, so empty here means not given.
    if (options.content.empty()) options.content = DefaultContent();
    if (options.persistent.empty()) options.persistent = DefaultPersistent();
    return options;
}

// Runs frames until the game quits, a command stops the player or the frame budget is spent.
void RunFrames(eng::Engine& engine, std::optional<long> frames, CommandReader& commands, CommandRunner& runner) {
    using Clock = std::chrono::steady_clock;
    // The cast cuts to whole clock ticks: on a nanosecond clock a frame is 16,666,666 ns.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    long ran = 0;
    auto last = Clock::now();
    auto next = last;
    while (!engine.HasQuit() && !g_Interrupted && (!frames || ran < *frames)) {
        // Commands run before the step, so the input they inject is there for this frame. If one
        // of them stops the player, the frame is not run or counted.
        runner.BeforeFrame(commands);
        if (runner.Stopped()) return;
        if (frames) {
            // A fixed step without sleeping makes the game time independent of the machine's
            // speed: 120 frames are always 2 seconds of game time.
            engine.Step(kFrameSeconds);
        } else {
            auto now = Clock::now();
            // The engine gets the real time since the previous step, sleep included; the first
            // step gets nearly zero.
            engine.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            // The deadline moves on from the previous deadline and not from now, so small
            // oversleeps do not add up.
            next += period;
            if (next < now) next = now;  // fell behind: do not try to catch up in a burst
            std::this_thread::sleep_until(next);
        }
        ++ran;
    }
}

// The platform bridge's receiver logs what arrives (the key only: data may carry logins), and
// the debugger gets the language window.
void ConnectDeveloperAids() {
    GameMain::Runtime::SDKCallback::Instance()->callbackFunc = [](const std::string& key, const std::string&) {
        eng::EngineLog::Info("SDKCallback: received " + key);
    };
    // Without a debugger module the window is simply not registered.
    if (auto* debugger = fw::Modules::Get<fw::DebuggerModule>())
        debugger->RegisterDebuggerWindow("Other/Change Language",
                                         std::make_shared<GameMain::Runtime::ChangeLanguageDebuggerWindow>());
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    std::optional<Options> options = Parse(argc, argv, code);
    // Code is 0 after the help text and 2 after a bad option; the setup failures below return 1.
    if (!options) return code;

    if (!HasLaunchScene(options->content)) {
        std::fprintf(stderr, "player: no %s in content folder '%s'\n", kLaunchScene, options->content.c_str());
        return 1;
    }
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(options->persistent, ec);
    if (ec) {
        std::fprintf(stderr, "player: can not create persistent folder '%s': %s\n", options->persistent.c_str(),
                     ec.message().c_str());
        return 1;
    }

    // The handlers only set a flag, so the loop ends between frames and the normal shutdown below
    // still runs.
    std::signal(SIGINT, [](int) { g_Interrupted = true; });
    std::signal(SIGTERM, [](int) { g_Interrupted = true; });
    // Both sources end up in one optional: standard input is built in place, and a file that can
    // not be read leaves it empty.
    std::optional<CommandReader> commands = options->commands.empty() ? std::optional<CommandReader>(std::in_place)
                                                                      : CommandReader::FromFile(options->commands);
    if (!commands) {
        std::fprintf(stderr, "player: can not read commands file '%s'\n", options->commands.c_str());
        return 1;
    }
    // Before the engine, so that 'await' sees the log from the first line.
    CommandRunner runner({.clock = {}, .awaitLimitSeconds = options->awaitLimit, .messages = nullptr});

    crash::CrashAgent::SetReportFolder(options->persistent);
    // Types are registered before the scene is loaded, so that its components can be found by
    // name.
    GameMain::Runtime::RegisterGameTypes();
    HandReporter::RegisterType();  // the demo's game layer for the card hand

    eng::EngineConfig config;
    // Made absolute so that the engine's paths do not depend on the working directory later.
    config.contentRoot = std::filesystem::absolute(options->content).string();
    config.persistentRoot = std::filesystem::absolute(options->persistent).string();
    {
        // The inner block destroys the engine before the exit status is read, while the runner,
        // built earlier, outlives it and can still record its last log lines.
        eng::Engine engine(config);
        fw::Log::Info("Player: content '{0}', persistent '{1}'.", config.contentRoot, config.persistentRoot);
        if (eng::Scenes::Load(kLaunchScene) == 0) {
            std::fprintf(stderr, "player: can not load %s\n", kLaunchScene);
            return 1;
        }
        ConnectDeveloperAids();
        RunFrames(engine, options->frames, *commands, runner);
        fw::Log::Info("Player: stopped after {0} frames.", eng::Time::Frame());
        // After a signal, a stop command or a spent frame budget the engine has not quit yet;
        // after the game's own quit a second call is avoided.
        if (!engine.HasQuit()) engine.Quit();
    }
    return runner.ExitStatus();
}
