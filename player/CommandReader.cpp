#include "player/CommandReader.h"

#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

struct CommandReader::Shared {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
};

CommandReader::CommandReader() : m_Shared(std::make_shared<Shared>()) {
    // Detached: a read of standard input cannot be interrupted, and the process may end
    // while it waits. The thread owns its share of the state.
    std::thread([shared = m_Shared] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(line);
        }
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
    }).detach();
}

std::optional<std::string> CommandReader::Next() {
    std::lock_guard lock(m_Shared->mutex);
    if (m_Shared->lines.empty()) return std::nullopt;
    std::string line = std::move(m_Shared->lines.front());
    m_Shared->lines.pop_front();
    return line;
}

bool CommandReader::Ended() {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->ended && m_Shared->lines.empty();
}
