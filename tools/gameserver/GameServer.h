#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace GameMain::Tools {

// The demo game server: WebSocket on 127.0.0.1, one binary frame per message, each message a
// 6-byte code and little-endian fields (int32; text as an int32 byte count and UTF-8):
//   "LOGIN0" name           -> "WELCOM" "Welcome, <name>" playerId
//   "DRAW00" count (1..10)  -> "CARDS0" count, then that many card names
//   "BYE000"                -> "BYE000", then the server closes the connection
// Anything else, or a field that does not fit, is answered "ERROR0" reason. Messages are
// at most kMaxMessageBytes, and at most kMaxPlayers connections are served at once.
class GameServer {
public:
    static constexpr size_t kMaxMessageBytes = 4096;
    static constexpr size_t kMaxPlayers = 16;
    static constexpr size_t kMaxNameBytes = 32;

    // What one connection has done so far.
    struct Player {
        int32_t id = 0;  // 0 until logged in
        std::string name;
    };
    struct Answer {
        std::vector<uint8_t> bytes;
        bool close = false;  // after sending it
    };

    explicit GameServer(uint16_t port = 0);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // False, with `error`, when the port can not be bound.
    bool Start(std::string& error);
    // Drops every connection and joins the server's thread.
    void Stop();
    uint16_t Port() const { return m_Port; }
    std::string Url() const;

    // Connections open now, and when the last message or connection arrived.
    size_t Players() const;
    std::chrono::steady_clock::time_point LastActivity() const;

    // The answer to one message of `player`, who is updated.
    Answer Handle(Player& player, std::span<const uint8_t> message);

    struct Impl;

private:
    std::shared_ptr<Impl> m_Impl;
    uint16_t m_Port = 0;
};

}  // namespace GameMain::Tools
