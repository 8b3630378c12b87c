#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Command lines for the player: standard input, read on a thread of their own so that
// frames never wait for them, or lines given whole (a commands file).
class CommandReader {
public:
    // Reads standard input.
    CommandReader();
    explicit CommandReader(std::vector<std::string> lines);
    // The lines of a file; nullopt when it can not be read.
    static std::optional<CommandReader> FromFile(const std::string& path);

    // The next line that has arrived, if any.
    std::optional<std::string> Next();
    // True once input has ended and every line was taken.
    bool Ended();

private:
    struct Shared;
    std::shared_ptr<Shared> m_Shared;
};
