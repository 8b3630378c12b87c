#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/LogCapture.h"

namespace {

struct PingEventArgs final : fw::GameEventArgs {
    static constexpr int EventId = fw::GameEventArgs::IdOf("Tests.PingEventArgs");
    int Id() const override { return EventId; }
    void Clear() override { value = 0; }
    int value = 0;
};

struct PongEventArgs final : fw::GameEventArgs {
    static constexpr int EventId = fw::GameEventArgs::IdOf("Tests.PongEventArgs");
    int Id() const override { return EventId; }
    void Clear() override { value = 0; }
    int value = 0;
};

template <typename T>
T* Make(int value) {
    T* e = fw::RecordPool::Acquire<T>();
    e->value = value;
    return e;
}

// Records what it received as "<name>:<value>".
struct Listener {
    std::string name;
    std::vector<std::string>* seen;
    std::function<void(const fw::GameEventArgs&)> also = {};
    void OnEvent(const void*, const fw::GameEventArgs& e) {
        int value = e.Id() == PingEventArgs::EventId ? static_cast<const PingEventArgs&>(e).value
                                                     : static_cast<const PongEventArgs&>(e).value;
        seen->push_back(name + ":" + std::to_string(value));
        if (also) also(e);
    }
    fw::EventHandler Handler() { return fw::EventHandler::Of<&Listener::OnEvent>(this); }
};

std::vector<std::string>* g_FreeSeen = nullptr;
void FreeHandler(const void*, const fw::GameEventArgs& e) {
    g_FreeSeen->push_back("free:" + std::to_string(static_cast<const PingEventArgs&>(e).value));
}

class EventPoolTest : public ::testing::Test {
protected:
    testsupport::LogCapture logs{fw::Log::Channel()};
    fw::EventPool pool;
    std::vector<std::string> seen;
};

TEST(EventIdTest, IsFnv1a32OfTheFullClassName) {
    EXPECT_EQ(fw::GameEventArgs::IdOf(""), static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(fw::GameEventArgs::IdOf("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(fw::GameEventArgs::IdOf("foobar"), static_cast<int>(0xbf9cf968u));
}

TEST_F(EventPoolTest, FireWaitsForDispatchAndFireNowDoesNot) {
    Listener a{"a", &seen};
    pool.Subscribe(PingEventArgs::EventId, a.Handler());
    pool.Fire(this, Make<PingEventArgs>(1));
    EXPECT_TRUE(seen.empty());
    pool.FireNow(this, Make<PingEventArgs>(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:2"}));
    pool.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:2", "a:1"}));
    // Delivered events go back to the pool, cleared.
    EXPECT_EQ(fw::RecordPool::GetInfo<PingEventArgs>().inUse, 0);
    PingEventArgs* reused = fw::RecordPool::Acquire<PingEventArgs>();
    EXPECT_EQ(reused->value, 0);
    fw::RecordPool::Release(reused);
}

TEST_F(EventPoolTest, HandlerSubscribedDuringDispatchGetsOnlyLaterEvents) {
    Listener late{"late", &seen};
    Listener first{"first", &seen, [&](const fw::GameEventArgs&) {
                       if (!pool.Check(PingEventArgs::EventId, late.Handler()))
                           pool.Subscribe(PingEventArgs::EventId, late.Handler());
                   }};
    pool.Subscribe(PingEventArgs::EventId, first.Handler());
    pool.Fire(this, Make<PingEventArgs>(1));
    pool.Fire(this, Make<PingEventArgs>(2));
    pool.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
}

TEST_F(EventPoolTest, EventFiredByAHandlerArrivesAtTheNextDispatch) {
    Listener pong{"pong", &seen};
    Listener ping{"ping", &seen, [&](const fw::GameEventArgs&) { pool.Fire(this, Make<PongEventArgs>(7)); }};
    pool.Subscribe(PingEventArgs::EventId, ping.Handler());
    pool.Subscribe(PongEventArgs::EventId, pong.Handler());
    pool.Fire(this, Make<PingEventArgs>(1));
    pool.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"ping:1"}));
    EXPECT_EQ(pool.QueuedCount(), 1u);
    pool.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"ping:1", "pong:7"}));
}

TEST_F(EventPoolTest, HandlerUnsubscribedDuringDeliveryIsNotCalled) {
    Listener second{"second", &seen};
    Listener first{"first", &seen,
                   [&](const fw::GameEventArgs&) { pool.Unsubscribe(PingEventArgs::EventId, second.Handler()); }};
    pool.Subscribe(PingEventArgs::EventId, first.Handler());
    pool.Subscribe(PingEventArgs::EventId, second.Handler());
    pool.FireNow(this, Make<PingEventArgs>(1));
    pool.FireNow(this, Make<PingEventArgs>(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "first:2"}));
    EXPECT_EQ(pool.Count(PingEventArgs::EventId), 1);
}

TEST_F(EventPoolTest, HandlersCompareByObjectAndMemberOrFunction) {
    Listener a{"a", &seen};
    Listener b{"b", &seen};
    g_FreeSeen = &seen;
    pool.Subscribe(PingEventArgs::EventId, a.Handler());
    pool.Subscribe(PingEventArgs::EventId, b.Handler());
    pool.Subscribe(PingEventArgs::EventId, &FreeHandler);
    EXPECT_TRUE(pool.Check(PingEventArgs::EventId, fw::EventHandler(&FreeHandler)));
    EXPECT_FALSE(pool.Check(PongEventArgs::EventId, a.Handler()));

    // Duplicates and absent handlers: logged, nothing changes.
    pool.Subscribe(PingEventArgs::EventId, a.Handler());
    pool.Unsubscribe(PongEventArgs::EventId, a.Handler());
    EXPECT_EQ(logs.Lines(base::LogLevel::Error).size(), 2u);
    EXPECT_EQ(pool.Count(PingEventArgs::EventId), 3);

    pool.Unsubscribe(PingEventArgs::EventId, a.Handler());
    pool.FireNow(this, Make<PingEventArgs>(5));
    EXPECT_EQ(seen, (std::vector<std::string>{"b:5", "free:5"}));
}

TEST_F(EventPoolTest, FailingHandlerIsReportedAndTheOthersStillRun) {
    Listener bad{"bad", &seen, [](const fw::GameEventArgs&) { throw std::runtime_error("boom"); }};
    Listener good{"good", &seen};
    pool.Subscribe(PingEventArgs::EventId, bad.Handler());
    pool.Subscribe(PingEventArgs::EventId, good.Handler());
    pool.Fire(this, Make<PingEventArgs>(1));
    pool.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"bad:1", "good:1"}));
    EXPECT_EQ(fw::RecordPool::GetInfo<PingEventArgs>().inUse, 0);
}

TEST_F(EventPoolTest, RefusesEventsNotFromThePool) {
    PingEventArgs local;
    pool.Fire(this, &local);
    pool.Fire(this, nullptr);
    EXPECT_EQ(pool.QueuedCount(), 0u);
    EXPECT_EQ(logs.Lines(base::LogLevel::Error).size(), 2u);
}

TEST_F(EventPoolTest, ReleasingTwiceIsLoggedAndIgnored) {
    PingEventArgs* e = Make<PingEventArgs>(3);
    fw::RecordPool::Release(e);
    fw::RecordPool::Release(e);
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "back in the pool already"), 1);
}

// Fires one event from Update: the bus delivers it in the Queue stage of the next frame.
class FiringComponent final : public eng::ScriptComponent {
public:
    fw::EventModule* bus = nullptr;
    std::vector<std::string>* seen = nullptr;

protected:
    void Update() override {
        seen->push_back("update");
        if (!fired) bus->Fire(this, Make<PingEventArgs>(1));
        fired = true;
    }

private:
    bool fired = false;
};

TEST(EventModuleTest, EventFiredInUpdateArrivesInTheNextFramesFrameworkStage) {
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup().NoGameEntry());
    auto* bus = h.Root()->FindInChildren<fw::EventModule>();
    ASSERT_NE(bus, nullptr);
    std::vector<std::string> seen;
    Listener listener{"event", &seen};
    bus->Subscribe(PingEventArgs::EventId, listener.Handler());
    auto* firing = eng::GameObject::Create("Firing")->AddComponent<FiringComponent>();
    firing->bus = bus;
    firing->seen = &seen;
    h.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"update"}));
    h.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "event:1", "update"}));
}

TEST(EventModuleTest, EventFiredByAnEarlierStageThreeTickArrivesTheSameFrame) {
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup().NoGameEntry());
    auto* bus = h.Root()->FindInChildren<fw::EventModule>();
    std::vector<std::string> seen;
    Listener listener{"event", &seen};
    bus->Subscribe(PingEventArgs::EventId, listener.Handler());
    h.Engine().Engine().AddStageHook(eng::Stage::Queue, 10, [&] {
        if (eng::Time::Frame() == 2) bus->Fire(nullptr, Make<PingEventArgs>(2));
    });
    h.Step();
    EXPECT_TRUE(seen.empty());
    h.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"event:2"}));
}

}  // namespace
