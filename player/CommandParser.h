#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Vector2.h"

// The player's commands, one a line. Blank lines and lines starting with '#' are nothing.
class CommandParser {
public:
    enum class Verb { Tap, Down, Move, Up, Drag, Hold, Scroll, Key, TapObject, Await, UnloadScene, Step, Sdk, Gui, Quit };

    struct Command {
        Verb verb = Verb::Quit;
        base::Vector2 at;   // the touch (drag: where it starts)
        base::Vector2 to;   // drag: where it ends
        float delta = 0;    // scroll: the wheel's movement up
        long frames = 0;    // step, drag, hold
        std::string text;   // tap-object: the path; await: the text; unload-scene: the asset; sdk: the message
    };

    // A command, an error (the reason, for a message), or neither for a blank or comment line.
    struct Parsed {
        std::optional<Command> command;
        std::string error;
    };

    static Parsed Parse(std::string_view line);
    // One line per command, for --help.
    static std::string Help();
};
