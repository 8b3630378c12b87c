/*
 * Measures a WebSocket client against a server in the same process, once through WsNetwork and
 * once through a plain Beast client, so that the difference shows what the system's own road adds.
 * Round trips send one message and wait for its echo; throughput runs send one short request and
 * count the messages that stream back. The first use of Server() starts the server's thread, and
 * all benchmarks share it. It serves one connection until that ends, so a client must be gone
 * before the next one gets its handshake.
 */
#include <benchmark/benchmark.h>

// Boost 1.74's headers use std::exchange without including <utility>.
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/WsNetwork.h"
#include "platform/engine/EngineLog.h"
#include "platform/framework/Log.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// Messages per one-way burst: about 1 MiB, at most 1000.
constexpr size_t kBurstBytes = 1 << 20;
constexpr int kMaxBurst = 1000;

// The peer: a Beast server on 127.0.0.1 with Nagle off, serving one connection at a time. It
// echoes each message, except that "FLOOD1" + count + size (two uint32) makes it send `count`
// messages of `size` bytes: the one-way stream from the server into the handler.
class BenchServer {
public:
    // Port 0 lets the system pick a free port, which Port() reads back. The acceptor is listening
    // once constructed, so a client may connect before the thread below reaches accept.
    BenchServer() : m_Acceptor(m_Ioc, {asio::ip::make_address("127.0.0.1"), 0}) {
        fw::Log::Channel().SetEcho(false);  // every frame is logged: measure the pipeline, not the terminal
        eng::EngineLog::Channel().SetEcho(false);
        // The detached thread keeps using this object and is never joined, so the object must not
        // be destroyed while the process runs.
        std::thread([this] {
            for (;;) {
                asio::ip::tcp::socket socket(m_Ioc);
                beast::error_code ec;
                m_Acceptor.accept(socket, ec);
                if (ec) return;
                Serve(std::move(socket));
            }
        }).detach();
    }
    uint16_t Port() const { return m_Acceptor.local_endpoint().port(); }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(Port()) + "/bench"; }

private:
    static void Serve(asio::ip::tcp::socket socket) {
        // With Nagle on, a small frame could wait for the acknowledgement of an earlier one, and
        // the times would show that delay instead of the client's cost.
        socket.set_option(asio::ip::tcp::no_delay(true));
        beast::websocket::stream<asio::ip::tcp::socket> ws(std::move(socket));
        beast::error_code ec;
        // A failed handshake leaves ec set, so the loop is skipped and the socket closes on
        // return.
        ws.accept(ec);
        ws.binary(true);
        // Sends each message as one frame instead of splitting it at the size of the write buffer.
        ws.auto_fragment(false);
        beast::flat_buffer buffer;
        while (!ec) {
            // A read appends to the buffer, so without this each echo would repeat the earlier
            // messages.
            buffer.clear();
            ws.read(buffer, ec);
            if (ec) return;
            const std::string in = beast::buffers_to_string(buffer.data());
            // 14 is the six-letter tag plus two four-byte numbers. The echo messages begin with
            // "BENCH1", so they are not taken for a request.
            if (in.size() == 14 && in.starts_with("FLOOD1")) {
                uint32_t count, size;
                // Copied out because offset 6 is not aligned for a uint32. Both ends run in one
                // process, so the byte order agrees.
                std::memcpy(&count, in.data() + 6, 4);
                std::memcpy(&size, in.data() + 10, 4);
                const Bytes out(size, 'y');
                for (uint32_t i = 0; i < count && !ec; ++i) ws.write(asio::buffer(out), ec);
            } else {
                ws.write(buffer.data(), ec);
            }
        }
    }

    // Declared before the acceptor, which is built on it. Nothing runs this context, as the server
    // uses only blocking calls.
    asio::io_context m_Ioc;
    asio::ip::tcp::acceptor m_Acceptor;
};

BenchServer& Server() {
    static BenchServer* server = new BenchServer();  // lives until the process ends
    return *server;
}

Bytes FloodRequest(uint32_t count, uint32_t size) {
    Bytes m{'F', 'L', 'O', 'O', 'D', '1'};
    m.resize(14);
    std::memcpy(m.data() + 6, &count, 4);
    std::memcpy(m.data() + 10, &size, 4);
    return m;
}

Bytes Message(size_t size) {
    Bytes m(size, 'x');
    // Needs a size of at least 6, or the tag would run past the end.
    std::copy_n("BENCH1", 6, m.begin());
    return m;
}

// At 64 bytes a burst would be 16,384 messages and is capped at 1,000; at 16,384 bytes it is 64.
// The size must not be 0.
int BurstOf(size_t size) { return static_cast<int>(std::min<size_t>(kMaxBurst, kBurstBytes / size)); }

// Sorts the caller's samples in place, and sets no counters when there are none.
void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    // 200 samples give index 198; a single sample serves as both percentiles.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// The system's road: SendMessage, the package's thread, the locked queue, the per-frame
// drain into the handler. The frame loop spins, as a fast frame loop would.
struct ScriptSide {
    Networks::WsNetwork ws{Server().Url()};
    int received = 0;
    bool open = false;

    ScriptSide() {
        // Both handlers are set before Connect so that no event can come too early for them. They
        // capture this, so the object must stay where it was built.
        ws.SetOnConnect([this](Networks::WsNetwork&, int, const std::string&) { open = true; });
        ws.SetReceivePkgHandle([this](const Bytes&) { ++received; });
        ws.Connect(false, 1000, 0);
        // Waiting here keeps the connection's set-up out of the timed loops.
        FramesUntil([&] { return open; });
    }
    template <typename Done>
    void FramesUntil(Done done) {
        // The limit holds for each wait, not for the whole benchmark. A lost message thus ends in
        // an exception instead of spinning forever.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            ws.UpdateNetwork();
            if (Clock::now() > deadline) throw std::runtime_error("no answer from the loopback server");
        }
    }
};

// A raw Beast client on the same server, reading on the calling thread.
struct RawSide {
    asio::io_context ioc;
    beast::websocket::stream<asio::ip::tcp::socket> ws{ioc};
    beast::flat_buffer buffer;

    RawSide() {
        asio::ip::tcp::resolver resolver(ioc);
        asio::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(Server().Port())));
        ws.next_layer().set_option(asio::ip::tcp::no_delay(true));
        ws.handshake("127.0.0.1", "/bench");
        ws.binary(true);
        // 64 MiB, above Beast's default limit and far above the largest message used here.
        ws.read_message_max(64ull << 20);
    }
    void Read() {
        buffer.clear();
        // Returns after one complete message, however many frames it took, and throws on an error.
        ws.read(buffer);
    }
};

void ScriptRoundTrip(benchmark::State& state) {
    ScriptSide side;
    const Bytes message = Message(static_cast<size_t>(state.range(0)));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The count runs on across iterations, so the target is relative to it. Only one message
        // is under way at a time, which is why a single arrival means its echo.
        const int want = side.received + 1;
        side.ws.SendMessage(message);
        side.FramesUntil([&] { return side.received == want; });
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    Percentiles(state, micros);
}

void RawRoundTrip(benchmark::State& state) {
    RawSide side;
    const Bytes message = Message(static_cast<size_t>(state.range(0)));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        side.ws.write(asio::buffer(message));
        side.Read();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    Percentiles(state, micros);
}

// One-way bursts from the server: items per second counts the messages that reached the handler.
void ScriptThroughput(benchmark::State& state) {
    ScriptSide side;
    const Bytes message = Message(static_cast<size_t>(state.range(0)));
    const int burst = BurstOf(message.size());
    const Bytes request = FloodRequest(static_cast<uint32_t>(burst), static_cast<uint32_t>(message.size()));
    for (auto _ : state) {
        // One frame may deliver many messages, yet the test for equality holds: the server sends
        // exactly this many, and the previous burst was fully received.
        const int want = side.received + burst;
        side.ws.SendMessage(request);
        side.FramesUntil([&] { return side.received == want; });
    }
    state.SetItemsProcessed(state.iterations() * burst);
    // Counts the payload coming from the server, not the 14-byte request: 1 MiB per iteration at
    // 16,384 bytes a message.
    state.SetBytesProcessed(state.iterations() * burst * static_cast<int64_t>(message.size()));
}

void RawThroughput(benchmark::State& state) {
    RawSide side;
    const Bytes message = Message(static_cast<size_t>(state.range(0)));
    const int burst = BurstOf(message.size());
    const Bytes request = FloodRequest(static_cast<uint32_t>(burst), static_cast<uint32_t>(message.size()));
    for (auto _ : state) {
        side.ws.write(asio::buffer(request));
        // Must read exactly as many messages as were requested; any left over would be counted in
        // the next iteration.
        for (int i = 0; i < burst; ++i) side.Read();
    }
    state.SetItemsProcessed(state.iterations() * burst);
    state.SetBytesProcessed(state.iterations() * burst * static_cast<int64_t>(message.size()));
}

}  // namespace

// Wall time, because the server works on another thread and a blocked read uses almost no
// processor time on this one; CPU time would make the exchange look far cheaper than it is.
BENCHMARK(RawRoundTrip)->Arg(64)->Arg(16384)->UseRealTime();
BENCHMARK(ScriptRoundTrip)->Arg(64)->Arg(16384)->UseRealTime();
BENCHMARK(RawThroughput)->Arg(64)->Arg(16384)->UseRealTime();
BENCHMARK(ScriptThroughput)->Arg(64)->Arg(16384)->UseRealTime();
