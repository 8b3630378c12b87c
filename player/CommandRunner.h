#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "player/CommandParser.h"

class CommandReader;

// Runs the player's commands against the running engine, frame by frame: BeforeFrame is
// called before each frame. A command that takes frames (touches, step, await) holds the
// next one back until it is done. From its construction it records the framework log, so
// that await sees every line since the start.
class CommandRunner {
public:
    struct Options {
        // Wall-clock seconds, for the await limit.
        std::function<double()> clock;
        double awaitLimitSeconds = 10;
        // Where errors go ("player: ...").
        std::ostream* messages = nullptr;
    };
    static constexpr int GaveUpStatus = 3;

    explicit CommandRunner(Options options);
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    // Injects this frame's part of the running command, then takes commands from the
    // reader until one needs this frame or none is waiting.
    void BeforeFrame(CommandReader& reader);
    // Runs one command line now (what BeforeFrame does with each line it takes).
    void Run(const std::string& line);

    // After 'quit' or a give-up: the player stops with ExitStatus.
    bool Stopped() const { return m_Stopped; }
    int ExitStatus() const { return m_ExitStatus; }

    // The screen point of the active object at a '/'-separated path from a root; nullopt
    // with the reason when it is unknown or can not be seen on the screen.
    static std::optional<base::Vector2> ObjectScreenPoint(const std::string& path, std::string& why);
    // What the last immediate-mode GUI pass recorded, one "gui KIND X Y W H TEXT" line each.
    static void PrintGui(std::ostream& out);

private:
    // A command spread over frames: step(i) for i = 0 .. frames-1, one each frame.
    struct Spread {
        long frames = 0;
        long next = 0;
        std::function<void(long)> step;
    };

    // Does this frame's part of what runs; false when nothing holds the next command back.
    bool Busy();
    void Start(const CommandParser::Command& command);
    void SpreadOver(long frames, std::function<void(long)> step);
    // Whether a log line holding the awaited text has been seen.
    bool AwaitMet();
    void Fail(const std::string& message);

    Options m_Options;
    int m_Sink = 0;
    std::mutex m_LogMutex;
    std::vector<std::string> m_LogLines;  // every framework-log line, from the network threads too

    Spread m_Spread;
    long m_WaitFrames = 0;
    std::optional<std::string> m_Await;
    double m_AwaitDeadline = 0;
    size_t m_AwaitScanned = 0;  // log lines already looked at for this await
    bool m_Stopped = false;
    int m_ExitStatus = 0;
};
