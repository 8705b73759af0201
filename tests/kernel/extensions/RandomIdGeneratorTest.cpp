/*
 * Checks ids made of the prefix ID, the Unix time in seconds, a dash and a random number. The
 * fixture fixes the clock, and each test installs its own random source before it generates ids.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/RandomIdGenerator.h"
#include "platform/core/RandomSource.h"
#include "platform/time/WallClock.h"

namespace kernel {
namespace {

class RandomIdGeneratorTest : public ::testing::Test {
protected:
    platform::FixedWallClock clock{platform::DateTime::FromUnixSeconds(1700000000)};
    // Declared after the clock it refers to: members are destroyed in reverse order, so the scope
    // ends while the clock still exists.
    platform::WallClock::Scope useClock{clock};
};

TEST_F(RandomIdGeneratorTest, IdsOfOneSecondShareTheTimeAndDifferInTheRandomPart) {
    platform::SeededRandomSource random(7);
    platform::RandomSource::Scope useRandom(random);
    clock.AdvanceSeconds(0.75);  // whole seconds, truncated
    const std::string a = RandomIdGenerator::GenerateNewId();
    const std::string b = RandomIdGenerator::GenerateNewId();
    EXPECT_EQ(a.substr(0, 13), "ID1700000000-");
    EXPECT_EQ(b.substr(0, 13), "ID1700000000-");
    EXPECT_NE(a, b);
    for (int i = 0; i < 100; ++i) {
        const std::string id = RandomIdGenerator::GenerateNewId();
        const long long part = std::stoll(id.substr(13));
        EXPECT_GE(part, 100000);
        EXPECT_LT(part, 2147483647);
    }
}

TEST_F(RandomIdGeneratorTest, RandomPartSpansItsWholeRangeInPlainDecimal) {
    platform::ScriptedRandomSource random;
    // The queued values lie outside the range and come out as its ends: 0 gives 100000 and
    // 2147483647 gives 2147483646, as the upper bound is exclusive.
    random.QueueRange(0);
    random.QueueRange(2147483647);
    platform::RandomSource::Scope useRandom(random);
    EXPECT_EQ(RandomIdGenerator::GenerateNewId(), "ID1700000000-100000");
    EXPECT_EQ(RandomIdGenerator::GenerateNewId(), "ID1700000000-2147483646");
}

}  // namespace
}  // namespace kernel
