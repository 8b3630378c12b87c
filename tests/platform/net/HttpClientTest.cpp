#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include <zlib.h>

#include "platform/net/HttpClient.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/LoopbackServer.h"

using gmtest::LoopbackServer;
using pnet::HttpClient;
using pnet::Url;
using State = HttpClient::State;

namespace {

LoopbackServer::Response Body(int status, std::string body) {
    LoopbackServer::Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

LoopbackServer::Response Redirect(int status, std::string location) {
    LoopbackServer::Response r;
    r.status = status;
    r.headers = {{"Location", std::move(location)}};
    return r;
}

std::string Pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { base::MainThreadQueue::Instance().Clear(); }

    static std::shared_ptr<HttpClient> Request(const std::string& address, HttpClient::Options options = {}) {
        auto url = Url::Parse(address);
        EXPECT_TRUE(url.has_value()) << address;
        return HttpClient::Get(*url, std::move(options));
    }

    static HttpClient::Result Wait(HttpClient& request) {
        std::optional<HttpClient::Result> result;
        EXPECT_TRUE(request.Send([&](const HttpClient::Result& r) { result = r; }));
        EXPECT_TRUE(nettest::PumpUntil([&] { return result.has_value(); }));
        return result.value_or(HttpClient::Result{State::Error, 0, {}, "no result"});
    }

    static HttpClient::Result Fetch(const std::string& address, HttpClient::Options options = {}) {
        return Wait(*Request(address, std::move(options)));
    }

    LoopbackServer server;
};

TEST_F(HttpClientTest, DeliversBodyAndStatusOfAnyResponse) {
    server.Route("/ok", Body(200, "hello"));
    server.Route("/fail", Body(500, "boom"));
    server.Route("/empty", Body(204, ""));
    LoopbackServer::Response chunked = Body(200, Pattern(10000));
    chunked.chunked = true;
    server.Route("/chunked", chunked);
    const struct {
        const char* path;
        int status;
        std::string body;
    } cases[] = {
        {"/ok", 200, "hello"},
        {"/missing", 404, "not found"},
        {"/fail", 500, "boom"},
        {"/empty", 204, ""},
        {"/chunked", 200, Pattern(10000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = Fetch(server.HttpUrl(c.path));
        EXPECT_EQ(result.state, State::Finished);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        EXPECT_EQ(result.error, "");
    }
}

TEST_F(HttpClientTest, ResultArrivesOnlyThroughTheMainThreadQueue) {
    server.Route("/ok", Body(200, "hello"));
    auto request = Request(server.HttpUrl("/ok"));
    bool called = false;
    request->Send([&](const HttpClient::Result&) { called = true; });
    ASSERT_TRUE(base::MainThreadQueue::Instance().WaitForPost(std::chrono::steady_clock::now() + nettest::kWait));
    EXPECT_FALSE(called);
    base::MainThreadQueue::Instance().Drain();
    EXPECT_TRUE(called);
    EXPECT_FALSE(request->Send([](const HttpClient::Result&) {}));
}

TEST_F(HttpClientTest, AppendsPercentEncodedFieldsToTheQuery) {
    LoopbackServer::Response echo;
    echo.echoQuery = true;
    server.Route("/echo", echo);
    auto request = Request(server.HttpUrl("/echo?k=v"));
    request->AddField("name", "a b&c=d");
    request->AddField("city", "\xE4\xB8\x8A\xE6\xB5\xB7");
    request->AddField("empty", "");
    EXPECT_EQ(Wait(*request).body, "k=v&name=a%20b%26c%3Dd&city=%E4%B8%8A%E6%B5%B7&empty=");
}

TEST_F(HttpClientTest, FollowsRedirectChain) {
    server.Route("/r1", Redirect(302, "/r2?x=1"));
    server.Route("/r2", Redirect(301, "r3"));
    server.Route("/r3", Redirect(307, server.HttpUrl("/done")));
    server.Route("/done", Body(200, "arrived"));
    const auto result = Fetch(server.HttpUrl("/r1"));
    EXPECT_EQ(result.state, State::Finished);
    EXPECT_EQ(result.body, "arrived");
    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/r1", "/r2?x=1", "/r3", "/done"}));
}

TEST_F(HttpClientTest, RefusesMoreThanTheAllowedRedirects) {
    server.Route("/loop", Redirect(302, "/loop"));
    HttpClient::Options options;
    options.maxRedirects = 3;
    const auto result = Fetch(server.HttpUrl("/loop"), options);
    EXPECT_EQ(result.state, State::Error);
    EXPECT_EQ(result.status, 302);
    EXPECT_EQ(result.error, "too many redirects (more than 3)");
    EXPECT_EQ(server.Targets().size(), 4u);
}

TEST_F(HttpClientTest, TimesOutOnASlowServer) {
    LoopbackServer::Response slow = Body(200, "late");
    slow.delayMs = 20000;
    server.Route("/slow", slow);
    HttpClient::Options options;
    options.timeout = std::chrono::milliseconds(100);
    const auto result = Fetch(server.HttpUrl("/slow"), options);
    EXPECT_EQ(result.state, State::TimedOut);
    EXPECT_EQ(result.error, "timed out after 100 ms");
    EXPECT_EQ(result.body, "");
}

TEST_F(HttpClientTest, BoundsTheResponseSize) {
    server.Route("/big", Body(200, Pattern(5000)));
    LoopbackServer::Response chunked = Body(200, Pattern(5000));
    chunked.chunked = true;
    server.Route("/big-chunked", chunked);
    HttpClient::Options options;
    options.maxResponseBytes = 4999;
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        const auto result = Fetch(server.HttpUrl(path), options);
        EXPECT_EQ(result.state, State::Error);
        EXPECT_EQ(result.error, "response larger than 4999 bytes");
        EXPECT_EQ(result.body, "");
    }
    options.maxResponseBytes = 5000;
    EXPECT_EQ(Fetch(server.HttpUrl("/big"), options).body, Pattern(5000));
}

TEST_F(HttpClientTest, ReportsConnectionFailures) {
    uint16_t closedPort;
    {
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    LoopbackServer::Response drop;
    drop.drop = LoopbackServer::Response::Drop::BeforeResponse;
    server.Route("/drop", drop);
    LoopbackServer::Response cut = Body(200, Pattern(1000));
    cut.drop = LoopbackServer::Response::Drop::MidBody;
    server.Route("/cut", cut);
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "connect: "},
        {server.HttpUrl("/drop"), "reading the response: "},
        {server.HttpUrl("/cut"), "reading the response: "},
    };
    for (const auto& [address, prefix] : cases) {
        SCOPED_TRACE(address);
        const auto result = Fetch(address);
        EXPECT_EQ(result.state, State::Error);
        EXPECT_TRUE(result.error.starts_with(prefix)) << result.error;
        EXPECT_GT(result.error.size(), prefix.size());
    }
}

TEST_F(HttpClientTest, AbortDeliversNothing) {
    LoopbackServer::Response slow = Body(200, "late");
    slow.delayMs = 20000;
    server.Route("/slow", slow);
    server.Route("/ok", Body(200, "hello"));
    int calls = 0;
    auto count = [&](const HttpClient::Result&) { ++calls; };

    auto inFlight = Request(server.HttpUrl("/slow"));
    inFlight->Send(count);
    inFlight->Abort();

    auto queued = Request(server.HttpUrl("/ok"));
    queued->Send(count);
    ASSERT_TRUE(base::MainThreadQueue::Instance().WaitForPost(std::chrono::steady_clock::now() + nettest::kWait));
    queued->Abort();

    auto dropped = Request(server.HttpUrl("/ok"));
    dropped->Send(count);
    ASSERT_TRUE(base::MainThreadQueue::Instance().WaitForPost(std::chrono::steady_clock::now() + nettest::kWait));
    dropped.reset();

    base::MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, SendToFileStreamsTheBodyWithProgress) {
    nettest::TempDir dir;
    const std::string body = Pattern(300000);
    server.Route("/file", Body(200, body));
    auto request = Request(server.HttpUrl("/file"));
    const auto path = dir / "out.bin";
    std::optional<HttpClient::Result> result;
    uint64_t lastReceived = 0;
    int64_t lastTotal = 0;
    bool progressAfterDone = false;
    ASSERT_TRUE(request->SendToFile(
        path.string(),
        [&](uint64_t received, int64_t total) {
            EXPECT_GE(received, lastReceived);
            progressAfterDone = progressAfterDone || result.has_value();
            lastReceived = received;
            lastTotal = total;
        },
        [&](const HttpClient::Result& r) { result = r; }));
    ASSERT_TRUE(nettest::PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->state, State::Finished);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "");
    EXPECT_EQ(lastReceived, body.size());
    EXPECT_EQ(lastTotal, static_cast<int64_t>(body.size()));
    EXPECT_FALSE(progressAfterDone);
    EXPECT_EQ(ReadFile(path), body);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoFile) {
    nettest::TempDir dir;
    LoopbackServer::Response cut = Body(200, Pattern(200000));
    cut.drop = LoopbackServer::Response::Drop::MidBody;
    server.Route("/cut", cut);
    server.Route("/big", Body(200, Pattern(200000)));
    HttpClient::Options small;
    small.maxResponseBytes = 1000;
    const struct {
        const char* path;
        HttpClient::Options options;
        const char* errorStart;
    } cases[] = {
        {"/cut", {}, "reading the response: "},
        {"/missing", {}, "HTTP status 404"},
        {"/big", small, "response larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto path = dir / "out.bin";
        {
            std::ofstream old(path, std::ios::binary);
            old << "older";
        }
        auto request = Request(server.HttpUrl(c.path), c.options);
        std::optional<HttpClient::Result> result;
        request->SendToFile(path.string(), nullptr, [&](const HttpClient::Result& r) { result = r; });
        ASSERT_TRUE(nettest::PumpUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->state, State::Error);
        EXPECT_TRUE(result->error.starts_with(c.errorStart)) << result->error;
        EXPECT_EQ(ReadFile(path), "older");
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    }
}

TEST_F(HttpClientTest, AbortedDownloadLeavesNoPartialFile) {
    nettest::TempDir dir;
    LoopbackServer::Response slow = Body(200, "late");
    slow.delayMs = 20000;
    server.Route("/slow", slow);
    const auto path = dir / "out.bin";
    auto request = Request(server.HttpUrl("/slow"));
    request->SendToFile(path.string(), nullptr, [](const HttpClient::Result&) { ADD_FAILURE(); });
    request->Abort();
    base::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

TEST_F(HttpClientTest, RefusesNonHttpAddresses) {
    EXPECT_EQ(HttpClient::Get(*Url::Parse("ws://127.0.0.1/")), nullptr);
}

class HttpsClientTest : public HttpClientTest {
protected:
    static HttpClient::Options Trusting(const LoopbackServer& s) {
        HttpClient::Options options;
        options.tls.extraCaFile = s.CaFile();
        return options;
    }
};

TEST_F(HttpsClientTest, VerifiesTheServerCertificate) {
    LoopbackServer secure({.tls = true});
    secure.Route("/ok", Body(200, "secret"));
    const auto result = Fetch(secure.HttpUrl("/ok"), Trusting(secure));
    EXPECT_EQ(result.state, State::Finished);
    EXPECT_EQ(result.body, "secret");

    const auto byName = Fetch("https://localhost:" + std::to_string(secure.Port()) + "/ok", Trusting(secure));
    EXPECT_EQ(byName.body, "secret");
}

TEST_F(HttpsClientTest, RefusesUntrustedOrMisnamedCertificates) {
    LoopbackServer secure({.tls = true});
    LoopbackServer otherName({.tls = true, .certHosts = {"other.example"}});
    LoopbackServer nameOnly({.tls = true, .certHosts = {"localhost"}});
    const auto port = [](const LoopbackServer& s) { return std::to_string(s.Port()); };
    const struct {
        std::string address;
        HttpClient::Options options;
        const char* reason;
    } cases[] = {
        {secure.HttpUrl("/"), {}, "unable to get local issuer certificate"},
        {otherName.HttpUrl("/"), Trusting(otherName), "IP address mismatch"},
        {"https://localhost:" + port(otherName) + "/", Trusting(otherName), "hostname mismatch"},
        {nameOnly.HttpUrl("/"), Trusting(nameOnly), "IP address mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto result = Fetch(c.address, c.options);
        EXPECT_EQ(result.state, State::Error);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.error.starts_with("TLS handshake: ")) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

TEST_F(HttpsClientTest, RefusesRedirectFromHttpsToHttp) {
    LoopbackServer secure({.tls = true});
    server.Route("/plain", Body(200, "downgraded"));
    secure.Route("/down", Redirect(302, server.HttpUrl("/plain")));
    const auto result = Fetch(secure.HttpUrl("/down"), Trusting(secure));
    EXPECT_EQ(result.state, State::Error);
    EXPECT_EQ(result.error, "redirect from https to http refused");
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(HttpsClientTest, UnreadableCaFileIsAnError) {
    LoopbackServer secure({.tls = true});
    HttpClient::Options options;
    options.tls.extraCaFile = "/nonexistent/ca.pem";
    const auto result = Fetch(secure.HttpUrl("/"), options);
    EXPECT_EQ(result.state, State::Error);
    EXPECT_TRUE(result.error.starts_with("CA file '/nonexistent/ca.pem'")) << result.error;
}

}  // namespace

namespace {

// `body` in the gzip (windowBits 31), zlib (15) or raw deflate (-15) format.
std::string Compressed(const std::string& body, int windowBits) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, body.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

LoopbackServer::Response Coded(std::string coding, std::string body) {
    LoopbackServer::Response r;
    r.body = std::move(body);
    r.headers = {{"Content-Encoding", std::move(coding)}};
    return r;
}

}  // namespace

TEST_F(HttpClientTest, EveryRedirectHopKeepsTheTransportRule) {
    server.Route("/rel/dir/page", Redirect(302, "../target"));
    server.Route("/rel/target", Body(200, "resolved"));
    server.Route("/local", Redirect(302, "http://localhost:" + std::to_string(server.Port()) + "/rel/target"));
    server.Route("/remote", Redirect(302, "http://remote.example/x"));
    server.Route("/remote-https", Redirect(302, "https://127.0.0.1:1/x"));
    server.Route("/ftp", Redirect(302, "ftp://remote.example/x"));
    const struct {
        const char* path;
        const char* body;
        const char* error;
        std::vector<std::string> targets;
    } cases[] = {
        {"/rel/dir/page", "resolved", "", {"/rel/dir/page", "/rel/target"}},
        {"/local", "resolved", "", {"/local", "/rel/target"}},
        {"/remote", "", "redirect from a loopback host to plain http elsewhere refused", {"/remote"}},
        {"/remote-https", "", "connect: Connection refused", {"/remote-https"}},
        {"/ftp", "", "bad redirect location 'ftp://remote.example/x'", {"/ftp"}},
    };
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = Fetch(server.HttpUrl(c.path));
        EXPECT_EQ(result.body, c.body);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.state, *c.error ? State::Error : State::Finished);
        std::vector<std::string> targets = server.Targets();
        EXPECT_EQ(std::vector<std::string>(targets.begin() + static_cast<long>(seen), targets.end()), c.targets);
        seen = targets.size();
    }
}

TEST_F(HttpClientTest, DecodesGzipAndDeflateBodiesAndRefusesOtherCodings) {
    const std::string body = Pattern(200000);
    std::string truncated = Compressed(body, 31);
    truncated.resize(truncated.size() / 2);
    server.Route("/gzip", Coded("gzip", Compressed(body, 31)));
    server.Route("/zlib", Coded("Deflate", Compressed(body, 15)));
    server.Route("/raw", Coded("deflate", Compressed(body, -15)));
    server.Route("/identity", Coded("identity", body));
    server.Route("/br", Coded("br", "whatever"));
    server.Route("/two", Coded("gzip, br", "whatever"));
    server.Route("/corrupt", Coded("gzip", "not gzip at all"));
    server.Route("/truncated", Coded("gzip", truncated));
    const std::pair<const char*, const char*> cases[] = {
        {"/gzip", ""},
        {"/zlib", ""},
        {"/raw", ""},
        {"/identity", ""},
        {"/br", "unsupported content coding 'br'"},
        {"/two", "more than one content coding"},
        {"/corrupt", "corrupt gzip body"},
        {"/truncated", "truncated gzip body"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        const auto result = Fetch(server.HttpUrl(path));
        EXPECT_EQ(result.error, error);
        EXPECT_EQ(result.state, *error ? State::Error : State::Finished);
        if (!*error) {
            EXPECT_TRUE(result.body == body) << result.body.size() << " bytes";
        }
    }
    // Streamed to a file, the decoded bytes land there; a body decoding past the limit fails.
    nettest::TempDir dir;
    const std::string path = (dir / "coded.bin").string();
    std::optional<HttpClient::Result> result;
    auto request = Request(server.HttpUrl("/gzip"));
    ASSERT_TRUE(request->SendToFile(path, nullptr, [&](const HttpClient::Result& r) { result = r; }));
    ASSERT_TRUE(nettest::PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->state, State::Finished);
    EXPECT_TRUE(ReadFile(path) == body);
    HttpClient::Options small;
    small.maxResponseBytes = 100000;
    EXPECT_EQ(Fetch(server.HttpUrl("/gzip"), small).error, "response larger than 100000 bytes");
}

TEST_F(HttpClientTest, AServerThatStallsEndsTheRequestAfterTheIdleTimeOut) {
    LoopbackServer::Response stall = Body(200, "late");
    stall.delayMs = 600000;
    server.Route("/stall", stall);
    HttpClient::Options options;
    options.idleTimeout = std::chrono::milliseconds(200);
    const auto result = Fetch(server.HttpUrl("/stall"), options);
    EXPECT_EQ(result.state, State::TimedOut);
    EXPECT_EQ(result.error, "no data for 200 ms");
}
