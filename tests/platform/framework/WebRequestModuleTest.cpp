/*
 * Runs the web request module against a loopback HTTP server, or against a transport supplied by
 * the test, and checks the events it raises. The fixture subscribes one handler to both the
 * success and the failure event, and that handler flattens either one into an entry of a single
 * list. A test adds requests, steps the harness until enough entries have arrived, then compares
 * them with the serial ids AddWebRequest returned. Keeping both kinds in one list lets the tests
 * check order across successes and failures.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/WebRequestModule.h"
#include "platform/framework/events/WebRequestFailureEventArgs.h"
#include "platform/framework/events/WebRequestSuccessEventArgs.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/LoopbackServer.h"

namespace {

gmtest::LoopbackServer::Response Answer(std::string body, int delayMs = 0) {
    gmtest::LoopbackServer::Response r;
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
}

// Filled by position in OnEvent, so a change in the order of these fields must be made there too.
struct Outcome {
    int serialId;
    bool ok;
    std::string uri;
    std::string text;  // bytes or error
    std::string userData;
    bool onMainThread;
};

class WebRequestModuleTest : public ::testing::Test {
protected:
    // The timeout is written into the module's m_Timeout field as the harness is built, before a
    // test body can add a request. The default argument gives plain TEST_F cases 30, and a derived
    // fixture can pass its own value.
    explicit WebRequestModuleTest(double timeout = 30.0)
        : h(testsupport::FrameworkSetup().NoGameEntry().Fields("WebRequestModule", {{"m_Timeout", timeout}})) {
        auto* bus = fw::Modules::Get<fw::EventModule>();
        bus->Subscribe(fw::WebRequestSuccessEventArgs::EventId, Handler());
        bus->Subscribe(fw::WebRequestFailureEventArgs::EventId, Handler());
    }

    fw::EventHandler Handler() { return fw::EventHandler::Of<&WebRequestModuleTest::OnEvent>(this); }
    // Only two ids are subscribed, so whatever is not a success can be cast to the failure type.
    // The any_cast throws on any type but std::string, which is why the tests wrap their user data
    // in std::string rather than pass a bare literal.
    void OnEvent(const void*, const fw::GameEventArgs& e) {
        bool main = std::this_thread::get_id() == mainThread;
        if (e.Id() == fw::WebRequestSuccessEventArgs::EventId) {
            const auto& s = static_cast<const fw::WebRequestSuccessEventArgs&>(e);
            outcomes.push_back({s.serialId, true, s.webRequestUri, s.bytes, std::any_cast<std::string>(s.userData), main});
        } else {
            const auto& f = static_cast<const fw::WebRequestFailureEventArgs&>(e);
            outcomes.push_back({f.serialId, false, f.webRequestUri, f.errorMessage, std::any_cast<std::string>(f.userData), main});
        }
    }
    // The condition is "at least count", so a test that must rule out extra events checks the
    // exact size afterwards.
    bool WaitFor(size_t count) {
        return h.StepUntilNetwork([&] { return outcomes.size() >= count; });
    }

    // Members are initialised in this order: the harness has to come before web, whose initialiser
    // looks the module up in the running framework.
    std::thread::id mainThread = std::this_thread::get_id();
    gmtest::LoopbackServer server;
    testsupport::FrameworkHarness h;
    fw::WebRequestModule* web = fw::Modules::Get<fw::WebRequestModule>();
    std::vector<Outcome> outcomes;
};

TEST_F(WebRequestModuleTest, AnswersComeAsEventsOnTheMainThreadInRequestOrder) {
    server.Route("/bridge", Answer(R"({"ok":true})"));
    // The first request is the slow one. If the three ran side by side, "/bridge" would finish
    // before it and the order checked below would change.
    server.Route("/slow", Answer("slow", 100));
    std::string slow = server.HttpUrl("/slow");
    std::string bridge = server.HttpUrl("/bridge?a=1");
    std::string missing = server.HttpUrl("/missing");
    int first = web->AddWebRequest(slow, std::string("one"));
    int second = web->AddWebRequest(bridge, std::string("two"));
    int third = web->AddWebRequest(missing, std::string("three"));
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    // No frame has been stepped since the requests were added, so all three still count as
    // waiting.
    EXPECT_EQ(web->WaitingTaskCount(), 3);
    ASSERT_TRUE(WaitFor(3));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].serialId, first);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].text, "slow");
    EXPECT_EQ(outcomes[0].userData, "one");
    EXPECT_EQ(outcomes[1].serialId, second);
    EXPECT_EQ(outcomes[1].uri, bridge);
    EXPECT_EQ(outcomes[1].text, R"({"ok":true})");
    EXPECT_EQ(outcomes[2].serialId, third);
    EXPECT_FALSE(outcomes[2].ok);
    // No route was set for "/missing". The server's 404 arrives as a failure event whose text
    // names the status.
    EXPECT_EQ(outcomes[2].text, "HTTP status 404.");
    EXPECT_EQ(outcomes[2].userData, "three");
    for (const Outcome& o : outcomes) EXPECT_TRUE(o.onMainThread);
    // One agent: the server saw them one after the other, in order.
    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/slow", "/bridge?a=1", "/missing"}));
}

TEST_F(WebRequestModuleTest, BadAddressesFailWithoutARequest) {
    int ws = web->AddWebRequest(server.WsUrl("/x"), std::string("ws"));
    int junk = web->AddWebRequest("not a url", std::string("junk"));
    // Even an address that can't be used is not reported from inside AddWebRequest: the caller
    // holds the serial id before the failure event comes.
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(outcomes[0].serialId, ws);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(outcomes[1].serialId, junk);
    EXPECT_EQ(outcomes[1].text, "Web request address 'not a url' is invalid.");
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(WebRequestModuleTest, ATransportSeamReplacesHttp) {
    std::vector<std::string> asked;
    fw::WebRequestModule::DoneFn pending;
    // The transport keeps the completion callback instead of answering, so the test decides when
    // each request ends. The cast turns the fixture's 30.0 into the "30" expected in the list.
    web->SetTransport([&](const std::string& uri, double timeout, fw::WebRequestModule::DoneFn done) {
        asked.push_back(uri + " " + std::to_string(static_cast<int>(timeout)));
        pending = std::move(done);
    });
    int id = web->AddWebRequest("https://example.invalid/a", std::string("ud"));
    web->AddWebRequest("https://example.invalid/b", std::string("ud"));
    // One step hands over the first request only; the second waits until the first has been
    // answered.
    h.Step();
    EXPECT_EQ(asked, (std::vector<std::string>{"https://example.invalid/a 30"}));
    // After this answer one step does two things: it raises the success event and starts the
    // second request, whose callback overwrites pending.
    pending({true, "bytes", {}});
    h.Step();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].serialId, id);
    EXPECT_EQ(outcomes[0].text, "bytes");
    EXPECT_EQ(asked.size(), 2u);
    pending({false, {}, "refused"});
    pending({true, "late duplicate", {}});  // a second answer for the same request is dropped
    h.Step();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].text, "refused");
}

class WebRequestTimeoutTest : public WebRequestModuleTest {
protected:
    WebRequestTimeoutTest() : WebRequestModuleTest(0.2) {}
};

TEST_F(WebRequestTimeoutTest, ASlowServerGivesAFailureAfterTheTimeout) {
    // The answer is held back for 3000 ms, far beyond the fixture's 0.2, so a failure can arrive
    // only if the timeout cuts the request short.
    server.Route("/stall", Answer("late", 3000));
    int id = web->AddWebRequest(server.HttpUrl("/stall"), std::string("t"));
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(outcomes[0].serialId, id);
    EXPECT_FALSE(outcomes[0].ok);
    // The wording of a timeout is left open; only an empty message would fail.
    EXPECT_FALSE(outcomes[0].text.empty());
}

}  // namespace
