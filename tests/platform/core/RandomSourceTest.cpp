/*
 * Checks that the seeded random source is repeatable and stays within its bounds, and that the
 * scripted one answers from its queues.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RandomSource.h"

namespace platform {
namespace {

TEST(RandomSourceTest, SameSeedSameSequenceWithinBounds) {
    SeededRandomSource a(42), b(42), c(43);
    std::vector<int32_t> va, vb, vc;
    for (int i = 0; i < 200; ++i) {
        va.push_back(a.Range(100000, 2147483647));
        vb.push_back(b.Range(100000, 2147483647));
        vc.push_back(c.Range(100000, 2147483647));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    for (int32_t v : va) {
        EXPECT_GE(v, 100000);
        EXPECT_LT(v, 2147483647);
    }
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: Range(-2, 3) may give -2 to 2.
        const int32_t small = a.Range(-2, 3);
        EXPECT_GE(small, -2);
        EXPECT_LT(small, 3);
        const double unit = a.Value();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
    }
    // An empty range gives its low end.
    EXPECT_EQ(a.Range(5, 5), 5);
    // This range is 2^32 - 1 wide, more than an int32_t holds, so its width needs a wider or
    // unsigned type.
    const int32_t full = a.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(full, INT32_MAX);
}

TEST(RandomSourceTest, ScriptedSourceAnswersFromItsQueueInsideTheRange) {
    ScriptedRandomSource s;
    s.QueueRange(7);
    s.QueueRange(1000);
    s.QueueValue(0.25);
    EXPECT_EQ(s.Range(0, 10), 7);
    EXPECT_EQ(s.Range(0, 10), 9);  // clamped
    EXPECT_EQ(s.Range(3, 10), 3);  // empty queue: the low end
    EXPECT_EQ(s.Value(), 0.25);
    // The one queued value is used up, and an empty value queue answers 0.0.
    EXPECT_EQ(s.Value(), 0.0);
    RandomSource::Scope use(s);
    EXPECT_EQ(&RandomSource::Get(), &s);
}

}  // namespace
}  // namespace platform
