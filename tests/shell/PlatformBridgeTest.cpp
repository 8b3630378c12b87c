/*
 * Sends platform messages and back-key presses into an engine harness and checks what the
 * receiver's callback gets and what the log says. Incoming text is posted to an object by name,
 * split into a key and data, and handed to callbackFunc; outgoing calls are seen through their log
 * lines, and an exit call is answered through that same callback. Posted messages and key presses
 * are checked after the engine has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/input/InputInjector.h"
#include "shell/SDKCallback.h"
#include "shell/SDKInterface.h"
#include "tests/support/EngineHarness.h"

namespace {

using GameMain::Runtime::SDKCallback;
using GameMain::Runtime::SDKInterface;
using Received = std::vector<std::pair<std::string, std::string>>;

// Records what reaches the receiver's callback.
void Record(SDKCallback& receiver, Received& into) {
    // The callback keeps a reference, so the vector must outlive the last message sent to this
    // receiver; recording again replaces the earlier callback.
    receiver.callbackFunc = [&into](const std::string& key, const std::string& data) { into.emplace_back(key, data); };
}

TEST(PlatformBridgeTest, MessagesSplitAtTheFirstTilde) {
    testsupport::EngineHarness h;
    struct Case {
        const char* message;
        std::vector<std::pair<std::string, std::string>> received;
        int warnings;
    };
    // The part after the first tilde is passed on whole, so a~b~c gives a and b~c. A blank key or
    // blank data is accepted; the refusal is for a message with no tilde, which warns and never
    // reaches the callback.
    const std::vector<Case> cases = {
        {"SDK_LOGIN~{\"uid\":7,\"token\":\"t\"}", {{"SDK_LOGIN", "{\"uid\":7,\"token\":\"t\"}"}}, 0},
        {"a~b~c", {{"a", "b~c"}}, 0},
        {"SDK_EXIT", {}, 1},
        {"K~", {{"K", ""}}, 0},
        {"~x", {{"", "x"}}, 0},
    };
    SDKCallback* receiver = SDKCallback::Instance();
    for (const Case& c : cases) {
        Received got;
        Record(*receiver, got);
        h.Logs().Clear();
        h.Engine().PostMessage(SDKCallback::CALLBACK_NAME, "SDKCallMessage", c.message);
        h.Step();
        EXPECT_EQ(got, c.received) << c.message;
        EXPECT_EQ(h.Logs().Count(std::string("SDKCallMessage invalid params : ") + c.message), c.warnings) << c.message;
    }
}

TEST(PlatformBridgeTest, InstanceAdoptsTheScenesReceiverAndMakesOneOnlyWhenMissing) {
    {
        // A harness per block lets the second one start with no receiver object from the first.
        testsupport::EngineHarness h;
        eng::GameObject* placed = eng::GameObject::Create(SDKCallback::CALLBACK_NAME);
        SDKCallback* own = placed->AddComponent<SDKCallback>();
        EXPECT_EQ(SDKCallback::Instance(), own);
        EXPECT_TRUE(placed->IsPersistent());
    }
    {
        testsupport::EngineHarness h;
        EXPECT_EQ(eng::GameObject::Find(SDKCallback::CALLBACK_NAME), nullptr);
        SDKCallback* made = SDKCallback::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetGameObject()->Name(), SDKCallback::CALLBACK_NAME);
        EXPECT_TRUE(made->GetGameObject()->IsPersistent());
        EXPECT_EQ(SDKCallback::Instance(), made);
        // Once destroyed, the next call makes a new one.
        int madeId = made->InstanceId();
        // The step after Destroy lets the object go before Instance looks for it again.
        eng::GameObject::Destroy(made->GetGameObject());
        h.Step();
        SDKCallback* again = SDKCallback::Instance();
        ASSERT_NE(again, nullptr);
        // Ids are compared, not addresses, since a new component could be placed where the old one
        // was.
        EXPECT_NE(again->InstanceId(), madeId);
    }
}

// The back key: one exit per press, from the kept receiver only; the desktop bridge answers it
// through the receiver, and logs the data's size, never the data.
TEST(PlatformBridgeTest, TheBackKeySendsOneExitAndTheDesktopBridgeAnswersIt) {
    testsupport::EngineHarness h;
    SDKCallback* kept = SDKCallback::Instance();
    eng::GameObject::Create("Second")->AddComponent<SDKCallback>();  // a second receiver never polls
    Received got;
    Record(*kept, got);
    h.Step();
    eng::InputInjector::Key(eng::KeyCode::Escape);
    // One press is followed through three updates, to show that it is not sent again in the later
    // ones.
    h.Step(3);
    EXPECT_EQ(h.Logs().Count("SDKCall key : SDK_EXIT"), 1);
    EXPECT_EQ(h.Logs().Count("SDKCall data : (2 bytes)"), 1);
    EXPECT_EQ(got, (Received{{"SDK_SHOW_LOCAL_EXIT", "{}"}}));
    eng::InputInjector::Key(eng::KeyCode::Escape);
    h.Step();
    EXPECT_EQ(h.Logs().Count("SDKCall key : SDK_EXIT"), 2);

    // The token goes through both call forms; the keys may appear in the log, the token may not.
    SDKInterface::Instance().SDKCall("SDK_LOGIN", "{\"token\":\"secret-token\"}");
    EXPECT_EQ(SDKInterface::Instance().SDKCallWithRet("SDK_LOGIN", "{\"token\":\"secret-token\"}"), "");
    EXPECT_EQ(h.Logs().Count("SDKCall key : SDK_LOGIN"), 1);
    EXPECT_EQ(h.Logs().Count("SDKCallWithRet key : SDK_LOGIN"), 1);
    EXPECT_EQ(h.Logs().Count("secret-token"), 0);
    EXPECT_EQ(got.size(), 2u);  // SDK_LOGIN sends nothing back
}

TEST(PlatformBridgeTest, WithoutAReceiverTheBackKeyDoesNothing) {
    testsupport::EngineHarness h;
    h.Step();
    eng::InputInjector::Key(eng::KeyCode::Escape);
    h.Step(2);
    EXPECT_EQ(h.Logs().Count("SDKCall key"), 0);
    EXPECT_EQ(eng::GameObject::Find(SDKCallback::CALLBACK_NAME), nullptr);
}

}  // namespace
