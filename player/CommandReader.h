#pragma once
#include <memory>
#include <optional>
#include <string>

// Lines of standard input, read on a thread of their own so that frames never wait for them.
class CommandReader {
public:
    CommandReader();
    // The next line that has arrived, if any.
    std::optional<std::string> Next();
    // True once input has ended and every line was taken.
    bool Ended();

private:
    struct Shared;
    std::shared_ptr<Shared> m_Shared;
};
