/*
 * Hands out command lines from a locked queue, filled either by a background thread on standard
 * input or all at once by the constructor. Next does not wait for input: an empty result means
 * only that no line is there now, and Ended tells whether more can come. Copies of a reader share
 * one queue.
 */
#include "player/CommandReader.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

// The mutex guards both other fields.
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
            // Locked only after getline returns, so a blocked read does not hold up Next.
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(line);
        }
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
    }).detach();
}

CommandReader::CommandReader(std::vector<std::string> lines) : m_Shared(std::make_shared<Shared>()) {
    m_Shared->lines.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    // Needs no lock: no other thread has this state yet.
    m_Shared->ended = true;
}

std::optional<CommandReader> CommandReader::FromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    // getline stops alike at the end and on a read error; this keeps a half-read file from being
    // run as a whole one.
    if (in.bad()) return std::nullopt;
    return CommandReader(std::move(lines));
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
