// Requests on a pool of kept-alive connections, against the development server (which keeps
// connections open) and the loopback server (which closes them).
#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/base/Md5.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tools/devserver/DevServer.h"

namespace {

using pnet::HttpClient;
using State = HttpClient::State;
namespace fs = std::filesystem;

std::string Pattern(size_t size, int seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + static_cast<size_t>(seed)) ^ (i >> 9));
    return s;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HttpPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        base::MainThreadQueue::Instance().Clear();
        fs::create_directories(dir / "served");
        ASSERT_TRUE(Start());
    }
    void TearDown() override { server->Stop(); }

    bool Start(uint16_t port = 0) {
        server = std::make_unique<GameMain::Tools::DevServer>(
            GameMain::Tools::DevServer::Options{(dir / "served").string(), port, {}});
        std::string error;
        return server->Start(error);
    }
    void Serve(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / "served" / name, std::ios::binary) << bytes;
    }
    std::shared_ptr<HttpClient> Request(const std::string& name, const std::shared_ptr<HttpClient::Pool>& pool,
                                        bool md5 = true) const {
        HttpClient::Options options;
        options.pool = pool;
        options.md5 = md5;
        return HttpClient::Get(*pnet::Url::Parse(server->Origin() + "/" + name), options);
    }
    // Downloads `name` into the folder; the result, or nullopt when none came.
    std::optional<HttpClient::Result> Download(HttpClient& request, const std::string& name) const {
        std::optional<HttpClient::Result> result;
        if (!request.SendToFile((dir / ("got-" + name)).string(), nullptr, [&](const HttpClient::Result& r) { result = r; }))
            return std::nullopt;
        nettest::PumpUntil([&] { return result.has_value(); });
        return result;
    }

    nettest::TempDir dir;
    std::unique_ptr<GameMain::Tools::DevServer> server;
};

TEST_F(HttpPoolTest, RequestsToOneServerShareAKeptConnectionAndReportTheMd5OfWhatTheyWrote) {
    // Small bodies are hashed as they are written, large ones on a thread of their own. Each
    // request is dropped as soon as its result is in, which must not cost the connection.
    const std::string names[] = {"a.bin", "b.bin", "large.bin", "c.bin"};
    const size_t sizes[] = {1, 70000, 9u << 20, 0};
    auto pool = std::make_shared<HttpClient::Pool>(1, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const std::string body = Pattern(sizes[i], i);
        Serve(names[i], body);
        auto request = Request(names[i], pool);
        auto result = Download(*request, names[i]);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->state, State::Finished) << result->error;
        EXPECT_EQ(ReadFile(dir / ("got-" + names[i])), body);
        EXPECT_EQ(request->BodyMd5(), base::Md5Hex(body));
    }
    EXPECT_EQ(pool->Opened(), 1);
    EXPECT_EQ(server->Requests().size(), 4u);

    auto unhashed = Request("a.bin", pool, false);
    ASSERT_TRUE(Download(*unhashed, "a.bin").has_value());
    EXPECT_EQ(unhashed->BodyMd5(), "");
}

TEST_F(HttpPoolTest, ALargeHashedBodyThatIsCutShortOrAbortedLeavesNoFileAndThePoolGoesOn) {
    // Large enough to be hashed on its own thread, and to be mid-body when it fails.
    const std::string body = Pattern(9u << 20, 5);
    Serve("large.bin", body);
    const fs::path got = dir / "got-large.bin";
    auto pool = std::make_shared<HttpClient::Pool>(1, 1);

    server->CutAfter("/large.bin", (5 << 20) + 123, 1);
    auto cut = Request("large.bin", pool);
    auto failed = Download(*cut, "large.bin");
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->state, State::Error);
    EXPECT_TRUE(failed->error.starts_with("reading the response: ")) << failed->error;
    EXPECT_EQ(cut->BodyMd5(), "");

    server->StallAfter("/large.bin", 3 << 20, 1);
    auto stalled = Request("large.bin", pool);
    uint64_t received = 0;
    ASSERT_TRUE(stalled->SendToFile(got.string(), [&](uint64_t n, int64_t) { received = n; },
                                    [](const HttpClient::Result&) { ADD_FAILURE(); }));
    ASSERT_TRUE(nettest::PumpUntil([&] { return received >= (2u << 20); }));
    stalled->Abort();
    base::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(fs::exists(got) || fs::exists(got.string() + ".part"));

    auto whole = Request("large.bin", pool);
    auto result = Download(*whole, "large.bin");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->state, State::Finished) << result->error;
    EXPECT_EQ(ReadFile(got), body);
    EXPECT_EQ(whole->BodyMd5(), base::Md5Hex(body));
}

TEST_F(HttpPoolTest, AConnectionTheServerClosedMeanwhileIsReplacedAndTheRequestSentAgain) {
    Serve("x.bin", "first");
    auto pool = std::make_shared<HttpClient::Pool>(1, 1);
    auto first = Request("x.bin", pool);
    ASSERT_EQ(Download(*first, "x.bin")->state, State::Finished);
    // The new server on the same port never saw the kept connection; the old one closed it.
    const uint16_t port = server->Port();
    server->Stop();
    ASSERT_TRUE(Start(port));
    Serve("x.bin", "second");
    auto second = Request("x.bin", pool);
    auto result = Download(*second, "x.bin");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->state, State::Finished) << result->error;
    EXPECT_EQ(ReadFile(dir / "got-x.bin"), "second");
    EXPECT_EQ(pool->Opened(), 2);
}

TEST_F(HttpPoolTest, AFullQueueRefusesAndAbortTakesBackQueuedAndRunningRequests) {
    Serve("stall.bin", Pattern(100000, 1));
    Serve("ok.bin", "fine");
    server->StallAfter("/stall.bin", 1000);
    auto pool = std::make_shared<HttpClient::Pool>(1, 1);
    bool delivered = false;
    auto running = Request("stall.bin", pool);
    auto queued = Request("ok.bin", pool);
    auto refused = Request("ok.bin", pool);
    auto never = [&](const HttpClient::Result&) { delivered = true; };
    ASSERT_TRUE(running->SendToFile((dir / "r").string(), nullptr, never));
    // Once the connection has taken the first request, the queue holds one more.
    ASSERT_TRUE(nettest::PumpUntil([&] { return server->Requests().size() == 1; }));
    ASSERT_TRUE(queued->SendToFile((dir / "q").string(), nullptr, never));
    EXPECT_FALSE(refused->SendToFile((dir / "f").string(), nullptr, never));
    queued->Abort();
    running->Abort();
    base::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(fs::exists(dir / "r") || fs::exists(dir / "r.part") || fs::exists(dir / "q"));
    EXPECT_EQ(server->Requests().size(), 1u);

    auto next = Request("ok.bin", pool);
    auto result = Download(*next, "ok.bin");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->state, State::Finished) << result->error;
    EXPECT_EQ(ReadFile(dir / "got-ok.bin"), "fine");
}

TEST_F(HttpPoolTest, AServerThatClosesEachAnswerAndACodedBodyStillWork) {
    gmtest::LoopbackServer closing;
    const std::string plain = Pattern(50000, 3);
    std::string coded(compressBound(plain.size()), '\0');
    uLongf codedSize = coded.size();
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(coded.data()), &codedSize, reinterpret_cast<const Bytef*>(plain.data()),
                       plain.size()),
              Z_OK);
    coded.resize(codedSize);
    gmtest::LoopbackServer::Response response;
    response.body = coded;
    response.headers = {{"Content-Encoding", "deflate"}};
    closing.Route("/coded", response);
    auto pool = std::make_shared<HttpClient::Pool>(1, 1);
    for (int i = 0; i < 2; ++i) {
        HttpClient::Options options;
        options.pool = pool;
        options.md5 = true;
        auto request = HttpClient::Get(*pnet::Url::Parse(closing.HttpUrl("/coded")), options);
        auto result = Download(*request, "coded");
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->state, State::Finished) << result->error;
        EXPECT_EQ(request->BodyMd5(), base::Md5Hex(plain));
    }
    EXPECT_EQ(pool->Opened(), 2);
}

}  // namespace
