/*
 * Checks that an exception thrown in a callback is caught and logged with its place, and that the
 * rest of the frame goes on. The log line names the error type, the message, the component, the
 * object's path and the stage. The last test reads application and device facts that the harness
 * took from its configuration.
 */
#include <gtest/gtest.h>

#include "platform/engine/App.h"
#include "platform/engine/Device.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/ScriptError.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;

TEST(Dispatcher, FailingComponentIsLoggedAndRunsAgainNextFrame) {
    testsupport::EngineHarness h;
    GameObject* parent = GameObject::Create("UI");
    HookRecorder* p = GameObject::Create("Form", parent->GetTransform())->AddComponent<HookRecorder>();
    HookRecorder* after = GameObject::Create("After")->AddComponent<HookRecorder>();
    p->onUpdate = [](HookRecorder&) {
        throw eng::ScriptError("attempt to call a nil value", "stack traceback:\n\t[C]: ?");
    };
    h.ExpectEngineErrors(2);
    // The recorder throws in both frames, so it is neither disabled nor dropped after the first
    // failure. The second recorder comes later in the same stage and still gets both updates.
    h.Step(2);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(after->updates, 2);
    auto lines = h.Logs().Lines(base::LogLevel::Exception);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ScriptError: attempt to call a nil value\nstack traceback:\n\t[C]: ? "
                        "(at HookRecorder on 'UI/Form', stage 5)");
}

TEST(Dispatcher, ReturnsWhetherTheCallbackRan) {
    testsupport::EngineHarness h;
    h.ExpectEngineErrors(1);
    EXPECT_TRUE(eng::Dispatch(eng::DispatchContext(nullptr, "plain"), [] {}));
    EXPECT_FALSE(eng::Dispatch(eng::DispatchContext(nullptr, "plain"), [] { throw std::out_of_range("idx"); }));
    // The type is logged without its namespace. With no object the path is empty, and outside a
    // frame step the stage is -1.
    EXPECT_EQ(h.Logs().Count("out_of_range: idx\n (at plain on '', stage -1)"), 1);
}

TEST(Dispatcher, FailingAwakeStillCountsAsAwoken) {
    testsupport::EngineHarness h;
    GameObject* go = GameObject::Create("A");
    // On an inactive object Awake is put off, which leaves time to install the failing hook. It
    // runs inside SetActive(true) further down.
    go->SetActive(false);
    HookRecorder* p = go->AddComponent<HookRecorder>();
    p->onAwake = [](HookRecorder&) { throw std::runtime_error("bad awake"); };
    h.ExpectEngineErrors(1);
    go->SetActive(true);
    // The failure does not undo the activation: the component counts as awoken and enabled as if
    // Awake had succeeded.
    EXPECT_TRUE(p->HasAwoken());
    EXPECT_TRUE(p->IsActiveAndEnabled());
    EXPECT_EQ(h.Logs().Count("runtime_error: bad awake\n (at HookRecorder on 'A', stage -1)"), 1);
}

TEST(AppFacts, PathsAndDeviceComeFromTheConfig) {
    // The lambda changes the configuration before the engine starts with it.
    testsupport::EngineHarness h([](eng::EngineConfig& c) {
        c.deviceModel = "Pixel 7";
        c.isEditor = true;
        c.version = "2.3.4";
    });
    std::string content = h.Content().ContentRoot();
    EXPECT_EQ(eng::App::DataPath(), content + "/Assets");
    EXPECT_EQ(eng::App::StreamingPath(), content + "/StreamingAssets");
    EXPECT_EQ(eng::App::ReadWritePath(), h.Content().PersistentRoot());
    EXPECT_TRUE(eng::App::IsEditor());
    EXPECT_TRUE(eng::App::IsPlaying());
    EXPECT_EQ(eng::App::Version(), "2.3.4");
    EXPECT_EQ(eng::Device::Model(), "Pixel 7");
    eng::App::OpenUrl("https://example.com/store");
    // The harness keeps the opened address in a list, where a test can check it.
    EXPECT_EQ(eng::App::OpenedUrls(), (std::vector<std::string>{"https://example.com/store"}));
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), 5);
    // An unknown name and an empty one both give -1, so callers have to check before using the
    // result as a layer.
    EXPECT_EQ(eng::Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(eng::Layers::NameToLayer(""), -1);
}

}  // namespace
}  // namespace enginetest
