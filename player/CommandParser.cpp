/*
 * Turns a line of text into a verb with typed operands, driven by one table that also supplies the
 * usage errors and the help text. Parse splits off the first word and looks it up; the entry's
 * Args kind then decides whether the rest is split and checked by Fill or kept whole as text.
 * Missing, extra or malformed operands give an error with the usage and no command.
 */
#include "player/CommandParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

using Verb = CommandParser::Verb;

// What follows the verb.
enum class Args { Point, Drag, Hold, Scroll, KeyName, Rest, Count, None };

// The views point at string literals, which last as long as the program.
struct Entry {
    std::string_view name;
    Verb verb;
    Args args;
    std::string_view usage;
    std::string_view help;
};

// Row order is the order of the help text. Names are compared whole, so "tap" does not catch
// "tap-object". Help indents what follows a line break in the help column.
constexpr std::array kCommands = {
    Entry{"tap", Verb::Tap, Args::Point, "tap X Y", "a touch at screen pixel X, Y (down, then up a frame later)"},
    Entry{"down", Verb::Down, Args::Point, "down X Y", "the finger goes down at X, Y"},
    Entry{"move", Verb::Move, Args::Point, "move X Y", "the finger moves to X, Y"},
    Entry{"up", Verb::Up, Args::Point, "up X Y", "the finger is lifted at X, Y"},
    Entry{"drag", Verb::Drag, Args::Drag, "drag X1 Y1 X2 Y2 N",
          "down at X1, Y1, N frames of even moves to X2, Y2, then up (N >= 1)"},
    Entry{"hold", Verb::Hold, Args::Hold, "hold X Y N", "down at X, Y for N frames, then up (N >= 1)"},
    Entry{"scroll", Verb::Scroll, Args::Scroll, "scroll X Y DY", "the wheel turns by DY (up > 0) over X, Y"},
    Entry{"key", Verb::Key, Args::KeyName, "key escape", "the back key"},
    Entry{"tap-object", Verb::TapObject, Args::Rest, "tap-object PATH",
          "a tap at the screen centre of the active object PATH (the rest of the\n"
          "line: names from a root object joined by '/', the first match in load\n"
          "order); a UI rectangle through its canvas, a scene object through the\n"
          "main camera"},
    Entry{"await", Verb::Await, Args::Rest, "await TEXT",
          "wait until a framework-log line containing TEXT (the rest of the line)\n"
          "has appeared since the start; past the await limit the player gives up\n"
          "with exit status 3"},
    Entry{"unload-scene", Verb::UnloadScene, Args::Rest, "unload-scene ASSET",
          "unload a loaded scene asset through the scene module"},
    Entry{"step", Verb::Step, Args::Count, "step N", "run N frames before the next command"},
    Entry{"sdk", Verb::Sdk, Args::Rest, "sdk TEXT",
          "the platform's message TEXT (the rest of the line, \"key~data\") to the\n"
          "object \"SDK_CALLBACK\", method \"SDKCallMessage\""},
    Entry{"gui", Verb::Gui, Args::None, "gui",
          "print the last immediate-mode GUI pass on standard output, one line per\n"
          "entry: 'gui label X Y W H TEXT' (and button, scroll, horizontal)"},
    Entry{"quit", Verb::Quit, Args::None, "quit", "stop the player"},
};

// '\r' is among the blanks, so a line that ends in "\r\n" parses the same once getline has taken
// the '\n'.
constexpr std::string_view kSpace = " \t\r\n\f\v";

std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// The words are views into s and live only as long as its characters. For the last word end is
// npos: substr clamps the length, and the next search from npos finds nothing, which ends the
// loop.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    for (size_t at = s.find_first_not_of(kSpace); at != std::string_view::npos; at = s.find_first_not_of(kSpace, at)) {
        size_t end = s.find_first_of(kSpace, at);
        words.push_back(s.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be used up: "12px" stops at 'p' and is refused. from_chars accepts "inf" and
// "nan", hence the isfinite test.
bool Number(std::string_view word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "2.5" is refused because parsing stops at the point, and a number too large for long comes back
// as an error code. The least value is 1 for drag and hold, 0 for step.
bool Frames(std::string_view word, long least, long& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && out >= least;
}

// Fills the command from the words after the verb; false when they do not fit.
bool Fill(const Entry& entry, const std::vector<std::string_view>& w, CommandParser::Command& c) {
    // Each case tests the word count first, so the indexes after it stay in range. A failure
    // halfway leaves the command partly filled; Parse then drops it.
    switch (entry.args) {
        case Args::Point: return w.size() == 2 && Number(w[0], c.at.x) && Number(w[1], c.at.y);
        case Args::Drag:
            return w.size() == 5 && Number(w[0], c.at.x) && Number(w[1], c.at.y) && Number(w[2], c.to.x) &&
                   Number(w[3], c.to.y) && Frames(w[4], 1, c.frames);
        case Args::Hold: return w.size() == 3 && Number(w[0], c.at.x) && Number(w[1], c.at.y) && Frames(w[2], 1, c.frames);
        case Args::Scroll:
            return w.size() == 3 && Number(w[0], c.at.x) && Number(w[1], c.at.y) && Number(w[2], c.delta);
        case Args::KeyName: return w.size() == 1 && w[0] == "escape";
        case Args::Count: return w.size() == 1 && Frames(w[0], 0, c.frames);
        case Args::None: return w.empty();
        case Args::Rest: return false;  // taken whole by Parse
    }
    return false;
}

}  // namespace

CommandParser::Parsed CommandParser::Parse(std::string_view line) {
    line = Trim(line);
    // A '#' counts only at the start: "tap 1 2 # note" has four operands and is refused.
    if (line.empty() || line.front() == '#') return {};
    // Without a blank the search gives npos and the name is the whole line; rest is then empty.
    std::string_view name = line.substr(0, line.find_first_of(kSpace));
    std::string_view rest = Trim(line.substr(name.size()));
    for (const Entry& entry : kCommands) {
        if (entry.name != name) continue;
        Command command;
        command.verb = entry.verb;
        // Text commands need at least one character and keep their inner spacing: "await a  b"
        // looks for "a  b" with both blanks.
        bool fits = entry.args == Args::Rest ? !rest.empty() : Fill(entry, Words(rest), command);
        if (!fits) return {std::nullopt, "expected '" + std::string(entry.usage) + "'"};
        if (entry.args == Args::Rest) command.text = rest;
        return {std::move(command), {}};
    }
    return {std::nullopt, "unknown command '" + std::string(name) + "'"};
}

std::string CommandParser::Help() {
    constexpr size_t kColumn = 22;
    std::string text;
    for (const Entry& entry : kCommands) {
        std::string line = "  " + std::string(entry.usage);
        // The longest usages, 18 characters, fill the column exactly: 2 before, 2 after, 22 in
        // all. A longer one would push its own first help line to the right, while the
        // continuation lines stay at 22.
        line.resize(std::max(line.size() + 2, kColumn), ' ');
        for (char ch : entry.help) line += ch == '\n' ? "\n" + std::string(kColumn, ' ') : std::string(1, ch);
        text += line + "\n";
    }
    return text;
}
