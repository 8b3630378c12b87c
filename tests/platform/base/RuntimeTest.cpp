/*
 * Checks four runtime helpers: a clock that can be overridden, a queue of posted work, a log
 * channel with sinks, and a 2D vector. The queue and log tests concentrate on re-entry, where a
 * callback calls back into the object that is running it.
 */
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/LogChannel.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Vector2.h"

using namespace base;

TEST(ClockTest, OverrideAndEpoch) {
    SetLocalTicksOverride(42);
    EXPECT_EQ(LocalTicks(), 42);
    // The override outlives the call that set it. Unless it is cleared, the next line, and later
    // tests in this process, would read 42.
    SetLocalTicksOverride(std::nullopt);
    // The real clock is after 2020-01-01 (637134336000000000 ticks), counted from year 1.
    EXPECT_GT(LocalTicks(), 637134336000000000LL);
}

TEST(MainThreadQueueTest, ItemsPostedDuringDrainWaitForNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        // Posted while the first Drain runs, so that Drain returns 2 and leaves this item pending.
        // An item that reposts itself therefore cannot keep one Drain going forever.
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 1u);
    // A default time point is a deadline already past, so the call does not block and just tells
    // whether an item is waiting.
    EXPECT_TRUE(queue.WaitForPost(std::chrono::steady_clock::time_point{}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(queue.WaitForPost(std::chrono::steady_clock::time_point{}));
}

TEST(LogChannelTest, SinksLevelsAndRemoval) {
    LogChannel log("Test");
    log.SetEcho(false);
    std::vector<std::string> lines;
    int id = log.AddSink([&](LogLevel level, const std::string& text) {
        lines.push_back(std::string(LevelName(level)) + ":" + text);
    });
    log.Write(LogLevel::Info, "one");
    log.SetMinLevel(LogLevel::Warning);
    log.Write(LogLevel::Info, "dropped");
    log.Write(LogLevel::Error, "two");
    log.RemoveSink(id);
    log.Write(LogLevel::Error, "unseen");
    EXPECT_EQ(lines, (std::vector<std::string>{"Info:one", "Error:two"}));
}

TEST(LogChannelTest, SinkMayLogAgain) {
    LogChannel log("Test");
    log.SetEcho(false);
    int calls = 0;
    log.AddSink([&](LogLevel, const std::string& text) {
        // The sink writes on its first call alone, or it would recurse without end. The nested
        // "x!" reaches the same sink, which makes two calls; a plain mutex held around the sinks
        // would deadlock here.
        if (++calls == 1) log.Write(LogLevel::Info, text + "!");
    });
    log.Write(LogLevel::Info, "x");
    EXPECT_EQ(calls, 2);
}

TEST(Vector2Test, LerpClampsAndHashFoldsNegativeZero) {
    // Lerp cuts 3 down to 1 and lands on the end point; unclamped, 1.5 gives (2 * 1.5, 4 * 1.5).
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3), Vector2(2, 4));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {2, 4}, 1.5f), Vector2(3, 6));
    // The two zeros compare equal though their bits differ, so equal vectors would break a hash
    // map if the raw bits were hashed.
    EXPECT_EQ(std::hash<Vector2>{}({-0.0f, 1}), std::hash<Vector2>{}({0.0f, 1}));
}
