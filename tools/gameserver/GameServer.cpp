/*
 * Serves WebSocket players from one io thread, with each step started by the completion of the one
 * before. Start queues the first accept and runs the thread; Accept makes a Session per connection
 * and queues the next. A Session reads a message, passes it to Handle, writes the answer and reads
 * again, until an error or a closing answer ends the chain. Handle does no network work of its
 * own. The counters in Impl are atomic because other threads read them, while the session list
 * belongs to the io thread, so Stop posts its closing work there.
 */
#include "tools/gameserver/GameServer.h"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <cstring>
#include <list>
#include <optional>
#include <string_view>
#include <thread>

namespace GameMain::Tools {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr size_t kCodeBytes = 6;
constexpr int32_t kFirstPlayerId = 1001;
constexpr int32_t kMaxDraw = 10;
constexpr std::string_view kDeck[] = {"Fire Imp",    "Stone Golem",  "River Sprite", "Night Owl",
                                      "Iron Knight", "Storm Drake",  "Healing Herb", "Shadow Fox"};

// The fields after the code, laid out as the client's ByteArray writes them.
class Reader {
public:
    // The message must hold the whole 6-byte code, which Handle checks first: the position starts
    // behind it, and the unsigned size minus position would wrap on a shorter message.
    explicit Reader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}
    std::optional<int32_t> Int() {
        if (m_Bytes.size() - m_Pos < 4) return std::nullopt;
        int32_t v;
        std::memcpy(&v, m_Bytes.data() + m_Pos, 4);
        m_Pos += 4;
        return v;
    }
    // A negative count is refused before it is cast to size_t. For the name "Ann" the position
    // moves from 6 to 10 over the count and to 13 over the bytes, where AtEnd turns true.
    std::optional<std::string> Text(size_t maxBytes) {
        const std::optional<int32_t> n = Int();
        if (!n || *n < 0 || static_cast<size_t>(*n) > maxBytes || m_Bytes.size() - m_Pos < static_cast<size_t>(*n))
            return std::nullopt;
        std::string text(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), static_cast<size_t>(*n));
        m_Pos += static_cast<size_t>(*n);
        return text;
    }
    bool AtEnd() const { return m_Pos == m_Bytes.size(); }

private:
    std::span<const uint8_t> m_Bytes;
    size_t m_Pos = kCodeBytes;
};

class Writer {
public:
    explicit Writer(std::string_view code) : m_Bytes(code.begin(), code.end()) {}
    Writer& Int(int32_t v) {
        uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + 4);
        return *this;
    }
    Writer& Text(std::string_view text) {
        Int(static_cast<int32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

// Leaves the connection open, so the client can go on after a refused message.
GameServer::Answer Error(std::string_view reason) { return {Writer("ERROR0").Text(reason).Take(), false}; }

// A code as printable ASCII, for an error text.
std::string Printable(std::span<const uint8_t> code) {
    std::string text;
    // The client's bytes may not be valid UTF-8, which a text field has to be.
    for (uint8_t c : code) text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return text;
}

class Session;

}  // namespace

struct GameServer::Impl : std::enable_shared_from_this<Impl> {
    // Not owned; it stays valid while the io thread runs, because the destructor of GameServer
    // joins that thread through Stop.
    GameServer* server = nullptr;
    std::atomic<int32_t> nextId{kFirstPlayerId};
    std::atomic<size_t> players{0};
    std::atomic<int64_t> lastActivity{0};  // steady_clock ticks
    std::list<std::weak_ptr<Session>> sessions;  // io thread only
    asio::io_context ioc;  // after what the sessions it destroys still use
    std::optional<tcp::acceptor> acceptor;
    std::thread thread;

    void Touch() { lastActivity = std::chrono::steady_clock::now().time_since_epoch().count(); }
    void Accept();
};

namespace {

// One player's connection: read a message, answer it, read the next.
class Session : public std::enable_shared_from_this<Session> {
public:
    // The count follows the object's lifetime, so a place is free again once the last handler lets
    // go of the session. The destructor touches the clock too, so idle time restarts when a player
    // leaves.
    Session(tcp::socket socket, GameServer::Impl& impl) : m_Ws(std::move(socket)), m_Impl(impl) {
        ++m_Impl.players;
        m_Impl.Touch();
    }
    ~Session() {
        --m_Impl.players;
        m_Impl.Touch();
    }

    // Separate from the constructor because shared_from_this needs an owning shared_ptr. Each
    // handler holds the session as well; one that starts nothing new, as on an error, lets it be
    // destroyed.
    void Start() {
        m_Ws.binary(true);
        m_Ws.read_message_max(GameServer::kMaxMessageBytes);
        m_Ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        m_Ws.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->Read();
        });
    }
    void Abort() {
        beast::error_code ec;
        // Skips the WebSocket closing handshake; the pending operation completes with an error,
        // which ends the session.
        beast::get_lowest_layer(m_Ws).socket().close(ec);
    }

private:
    void Read() {
        m_Ws.async_read(m_Buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (!ec) self->Answer();
        });
    }
    void Answer() {
        const auto data = m_Buffer.cdata();  // one piece: a flat buffer
        const auto* bytes = static_cast<const uint8_t*>(data.data());
        // Copied before consume, which gives up the buffer's bytes. Without consume the next read
        // would append to this message.
        const std::vector<uint8_t> message(bytes, bytes + data.size());
        m_Buffer.consume(m_Buffer.size());
        m_Impl.Touch();
        // Kept in a member because asio::buffer only points to the bytes, which must live until
        // the write completes. The next read starts after that, so an answer still being sent is
        // not overwritten.
        m_Answer = m_Impl.server->Handle(m_Player, message);
        m_Ws.async_write(asio::buffer(m_Answer.bytes), [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return;
            if (!self->m_Answer.close) return self->Read();
            self->m_Ws.async_close(websocket::close_code::normal, [self](beast::error_code) {});
        });
    }

    websocket::stream<beast::tcp_stream> m_Ws;
    GameServer::Impl& m_Impl;
    beast::flat_buffer m_Buffer;
    GameServer::Player m_Player;
    GameServer::Answer m_Answer;
};

}  // namespace

void GameServer::Impl::Accept() {
    // The waiting handler owns the Impl, whose io_context holds the handler, so the Impl is not
    // freed until Stop closes the acceptor and the is_open check ends the chain.
    acceptor->async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        if (!self->acceptor->is_open()) return;
        self->sessions.remove_if([](const std::weak_ptr<Session>& s) { return s.expired(); });
        // With 16 players connected the next connection is dropped before any handshake.
        if (!ec && self->players < kMaxPlayers) {
            auto session = std::make_shared<Session>(std::move(socket), *self);
            self->sessions.push_back(session);
            session->Start();
        }
        self->Accept();  // a refused connection's socket closes as it goes
    });
}

GameServer::GameServer(uint16_t port) : m_Impl(std::make_shared<Impl>()), m_Port(port) {
    m_Impl->server = this;
    // Starts the idle clock now, since LastActivity would otherwise report the clock's epoch.
    m_Impl->Touch();
}

GameServer::~GameServer() { Stop(); }

std::string GameServer::Url() const { return "ws://127.0.0.1:" + std::to_string(m_Port) + "/"; }

size_t GameServer::Players() const { return m_Impl->players; }

std::chrono::steady_clock::time_point GameServer::LastActivity() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_Impl->lastActivity.load()));
}

bool GameServer::Start(std::string& error) {
    Impl& impl = *m_Impl;
    if (impl.thread.joinable()) return true;
    beast::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), m_Port);
    tcp::acceptor acceptor(impl.ioc);
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "can not listen on 127.0.0.1:" + std::to_string(m_Port) + ": " + ec.message();
        return false;
    }
    m_Port = acceptor.local_endpoint().port();
    impl.acceptor.emplace(std::move(acceptor));
    // Queued before the thread starts, because run returns at once when it has no work.
    impl.Accept();
    impl.thread = std::thread([self = m_Impl] { self->ioc.run(); });
    return true;
}

void GameServer::Stop() {
    Impl& impl = *m_Impl;
    // Stop has to come from another thread, as the io thread can not join itself. A second call
    // finds nothing to join and returns.
    if (!impl.thread.joinable()) return;
    // On the server's thread: with the acceptor and every connection closed, its work runs out.
    asio::post(impl.ioc, [self = m_Impl] {
        beast::error_code ec;
        self->acceptor->close(ec);
        for (auto& weak : self->sessions)
            if (auto session = weak.lock()) session->Abort();
    });
    impl.thread.join();
}

// Fields are checked before the login state, and the player changes only after both checks, so an
// error answer leaves the player as it was.
GameServer::Answer GameServer::Handle(Player& player, std::span<const uint8_t> message) {
    if (message.size() < kCodeBytes) return Error("a message starts with a 6-byte code");
    const std::string code(reinterpret_cast<const char*>(message.data()), kCodeBytes);
    Reader in(message);
    if (code == "LOGIN0") {
        const std::optional<std::string> name = in.Text(kMaxNameBytes);
        if (!name || name->empty() || !in.AtEnd()) return Error("LOGIN0 takes a name of 1 to 32 bytes");
        if (player.id != 0) return Error("already logged in");
        player.id = m_Impl->nextId++;
        player.name = *name;
        return {Writer("WELCOM").Text("Welcome, " + player.name).Int(player.id).Take(), false};
    }
    if (code == "DRAW00") {
        const std::optional<int32_t> count = in.Int();
        if (!count || *count < 1 || *count > kMaxDraw || !in.AtEnd()) return Error("DRAW00 takes a count of 1 to 10");
        if (player.id == 0) return Error("log in first");
        // Id 1001 with a count of 3 starts at 1001 % 8 = 1 and gets Stone Golem, River Sprite and
        // Night Owl. The index wraps, so a count above 8 repeats cards.
        Writer out("CARDS0");
        out.Int(*count);
        // The same hand for the same player: the deck is dealt from an offset of the id.
        for (int32_t i = 0; i < *count; ++i) out.Text(kDeck[static_cast<size_t>(player.id + i) % std::size(kDeck)]);
        return {out.Take(), false};
    }
    if (code == "BYE000") return {Writer("BYE000").Take(), true};
    return Error("unknown message " + Printable(message.first(kCodeBytes)));
}

}  // namespace GameMain::Tools
