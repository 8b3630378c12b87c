/*
 * Runs HttpNetwork against a loopback server and checks which handler is called, with what result
 * and text. Outcomes are posted to the main thread queue, and the tests drain it themselves, so
 * they decide when handlers run. Request builds a client whose handlers append to seen;
 * PumpUntilSeen waits and drains until an entry appears. Tests with several requests clear seen
 * between them, because an old entry would end the next wait at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/HttpNetwork.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/engine/GameError.h"
#include "tests/support/LoopbackServer.h"

using gmtest::LoopbackServer;
using Networks::HttpNetwork;

namespace {

LoopbackServer::Response Answer(int status, std::string body, int delayMs = 0) {
    LoopbackServer::Response r;
    r.status = status;
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
}

class HttpNetworkTest : public ::testing::Test {
protected:
    HttpNetworkTest() {
        // The queue is shared by the whole process; a post left by an earlier test would otherwise
        // run in this one.
        base::MainThreadQueue::Instance().Clear();
        server.Route("/ok", Answer(200, "ok"));
        server.Route("/fail", Answer(500, "oops"));
        LoopbackServer::Response echo;
        echo.echoQuery = true;
        server.Route("/echo", echo);
        server.Route("/slow", Answer(200, "late", 2000));
    }

    std::unique_ptr<HttpNetwork> Request(const std::string& pathAndQuery) {
        auto http = std::make_unique<HttpNetwork>(server.HttpUrl(pathAndQuery));
        // Moving the unique_ptr out leaves the object where it is, so this address still
        // identifies the sender when a handler runs.
        HttpNetwork* raw = http.get();
        // Makes a handler that writes its name, result and text as one entry: a 200 from "/ok"
        // becomes "connect 1 ok".
        auto record = [this, raw](std::string name) {
            return [this, raw, name](HttpNetwork& sender, int result, const std::string& msg) {
                EXPECT_EQ(&sender, raw);
                seen.push_back(name + " " + std::to_string(result) + " " + msg);
            };
        };
        http->OnConnect = record("connect");
        http->OnError = record("error");
        return http;
    }

    // The main thread's pump: nothing reaches a handler outside it.
    bool PumpUntilSeen() {
        auto& queue = base::MainThreadQueue::Instance();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (seen.empty()) {
            // Waits for a post without running it. The check that follows therefore fails if a
            // handler had already run on another thread.
            if (!queue.WaitForPost(deadline)) return false;
            EXPECT_TRUE(seen.empty());
            queue.Drain();
        }
        return true;
    }

    LoopbackServer server;
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(HttpNetworkTest, OnlyA2xxAnswerReachesOnConnect) {
    const struct {
        const char* path;
        // The result is 1 for success and 0 for failure, and the text is the body of the answer
        // even when the status is an error. "/missing" has no route, so it shows the server's own
        // "not found".
        std::string outcome;
    } cases[] = {
        {"/ok", "connect 1 ok"},
        {"/fail", "error 0 oops"},
        {"/missing", "error 0 not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        seen.clear();
        auto http = Request(c.path);
        http->SendMessage();
        ASSERT_TRUE(PumpUntilSeen());
        EXPECT_EQ(seen, Seen{c.outcome});
    }
}

TEST_F(HttpNetworkTest, AMissingHandlerIsSkipped) {
    auto http = Request("/ok");
    http->OnConnect = nullptr;
    http->SendMessage();
    auto& queue = base::MainThreadQueue::Instance();
    // PumpUntilSeen would time out here, since no entry is expected; the test waits for the post
    // itself and drains once.
    ASSERT_TRUE(queue.WaitForPost(std::chrono::steady_clock::now() + std::chrono::seconds(10)));
    queue.Drain();
    EXPECT_TRUE(seen.empty());
}

TEST_F(HttpNetworkTest, FailuresWithoutAnAnswerCarryTheirReason) {
    std::string refusedUrl;
    {
        // Lives just long enough to give its address. Once the scope ends nothing listens there,
        // and the connection fails without an answer.
        LoopbackServer gone;
        refusedUrl = gone.HttpUrl("/ok");
    }
    HttpNetwork refused(refusedUrl);
    refused.OnError = [&](HttpNetwork&, int result, const std::string& msg) {
        EXPECT_EQ(result, 0);
        // The wording of a refused connection varies with the platform, so the test asks only for
        // some text.
        EXPECT_FALSE(msg.empty());
        seen.push_back("error");
    };
    refused.SendMessage();
    ASSERT_TRUE(PumpUntilSeen());

    seen.clear();
    auto slow = Request("/slow");
    // Far below the route's delay of 2000 ms, so the timeout comes before the answer.
    slow->SetTimeout(std::chrono::milliseconds(100));
    slow->SendMessage();
    ASSERT_TRUE(PumpUntilSeen());
    EXPECT_EQ(seen, Seen{std::string("error 0 ") + HttpNetwork::kTimeoutText});
}

TEST_F(HttpNetworkTest, NoHandlerRunsAfterDispose) {
    auto http = Request("/slow");
    http->SendMessage();
    // Covers disposal with a request under way, while the reset below covers destruction. A
    // disposed object also refuses to send again.
    http->Dispose();
    EXPECT_THROW(http->SendMessage(), eng::GameError);
    auto destroyed = Request("/ok");
    destroyed->SendMessage();
    destroyed.reset();
    // A later request's answer proves the earlier ones had their chance.
    auto last = Request("/ok");
    last->SendMessage();
    ASSERT_TRUE(PumpUntilSeen());
    EXPECT_EQ(seen, Seen{"connect 1 ok"});
}

TEST_F(HttpNetworkTest, FieldsArePercentEncodedIntoTheQuery) {
    auto http = Request("/echo?x=1");
    // The address already has a query, so the fields are joined with "&". Space, "&", "=" and "/"
    // are escaped, the two UTF-8 bytes of the accented letter one by one, while "~" stays as it
    // is. An empty value still leaves "k~=".
    http->AddHttpField("name", "a b&c=d/\xC3\xA9");
    http->AddHttpField("k~", "");
    http->SendMessage();
    ASSERT_TRUE(PumpUntilSeen());
    EXPECT_EQ(seen, Seen{"connect 1 x=1&name=a%20b%26c%3Dd%2F%C3%A9&k~="});
}

TEST_F(HttpNetworkTest, RefusesAddressesThatAreNotHttp) {
    // A scheme other than http, no scheme and no text at all are each refused in the constructor,
    // before any request exists.
    for (const char* address : {"ws://127.0.0.1/", "127.0.0.1/x", ""}) {
        EXPECT_THROW(HttpNetwork{address}, eng::GameError) << address;
    }
}
