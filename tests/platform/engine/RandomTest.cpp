/*
 * Pins down the seeded number generator: equal seeds give equal streams, the exact values for a
 * few seeds are fixed, and results stay inside their half-open ranges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Random.h"

namespace {

TEST(Random, SameSeedGivesSameStream) {
    eng::Random a(12345), b(12345), c(54321);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 64; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

// Maps are a pure function of their seed: these streams must never change.
TEST(Random, StreamsArePinned) {
    // Each range100 value is the raw value at the same place scaled down to 0..99: for seed 0,
    // 3809008728 x 100 / 2^32 is 88.7, which gives 88. A change to that scaling breaks the table
    // even if the raw stream stays the same.
    struct Case {
        int32_t seed;
        std::vector<uint32_t> raw;
        std::vector<int> range100;
    };
    std::vector<Case> cases = {
        {0, {3809008728u, 1133695204u, 53579671u, 2891528803u}, {88, 26, 1, 67, 3, 51}},
        {42, {2837322924u, 544945897u, 479756282u, 3500138142u}, {66, 12, 11, 81, 7, 2}},
        {-7, {4105674630u, 1549025917u, 1462909597u, 1494321277u}, {95, 36, 34, 34, 96, 50}},
    };
    for (const Case& c : cases) {
        // Every draw moves a generator on, so the two lists need one each to start from the same
        // state.
        eng::Random raw(c.seed), ranged(c.seed);
        for (uint32_t expected : c.raw) EXPECT_EQ(raw.NextUInt(), expected) << c.seed;
        for (int expected : c.range100) EXPECT_EQ(ranged.Range(0, 100), expected) << c.seed;
    }
}

TEST(Random, ReseedRestartsTheStream) {
    eng::Random r(7);
    uint32_t first = r.NextUInt();
    r.NextUInt();
    r.InitState(7);
    EXPECT_EQ(r.NextUInt(), first);
}

TEST(Random, RangeStaysInHalfOpenInterval) {
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{10, 13}, Case{INT32_MIN, INT32_MAX}, Case{-3, -2}}) {
        eng::Random r(99);
        bool sawLow = false;
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            sawLow |= v == c.a;
        }
        // The width is taken in 64 bits because INT32_MAX - INT32_MIN overflows an int. Only
        // narrow ranges must show their lower bound, as 2000 draws could easily miss it in the
        // widest one.
        if (static_cast<int64_t>(c.b) - c.a <= 3) {
            EXPECT_TRUE(sawLow) << c.a << ".." << c.b;
        }
    }
}

TEST(Random, EmptyOrReversedRangeGivesLowerBound) {
    eng::Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(Random, ValueIsInUnitInterval) {
    eng::Random r(3);
    for (int i = 0; i < 1000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

}  // namespace
