/*
 * Checks the table of error codes by expanding its macro in two ways, once to count the entries
 * and once to collect their values, and then checks the lookup from code to name. Selected values
 * are pinned at compile time, so changing one of them stops the build.
 */
#include "server/protocol/ErrorCodes.h"

#include <gtest/gtest.h>

#include <set>

using namespace server;

namespace {
// Each entry becomes "+1", so three entries would give 0 +1 +1 +1 = 3, known at compile time.
#define ORCHARD_COUNT_ERROR_CODE(name, value) +1
constexpr int kCodeCount = 0 ORCHARD_ERROR_CODES(ORCHARD_COUNT_ERROR_CODE);
#undef ORCHARD_COUNT_ERROR_CODE
}  // namespace

TEST(ErrorCodesTest, TheTableHoldsEveryCodeOnceAndTheValuesThatBreakThePattern) {
    EXPECT_EQ(kCodeCount, 239);
    // A set drops duplicates, so a value used twice would leave it smaller than the count of
    // entries.
    std::set<int> values;
#define ORCHARD_COLLECT_ERROR_CODE(name, value) values.insert(value);
    ORCHARD_ERROR_CODES(ORCHARD_COLLECT_ERROR_CODE)
#undef ORCHARD_COLLECT_ERROR_CODE
    EXPECT_EQ(values.size(), 239u);
    static_assert(ErrorCodes::None == 99 && ErrorCodes::NotImplemented == -1 && ErrorCodes::ResultFatalError == 0);
    static_assert(ErrorCodes::ServerUnderMaintenance == 13 && ErrorCodes::ResultSessionAnotherDevice == 101);
    static_assert(ErrorCodes::ConnectionError == 4 && ErrorCodes::BadSign == 10);
    static_assert(ErrorCodes::SocialNetworkLinkDoesNotExist == 1902 && ErrorCodes::KrellixItemNoResources == 20703);
    static_assert(ErrorCodes::draventaMatchmakingInvalidTime == 30250);
}

TEST(ErrorCodesTest, EveryCodeButTwoHasItsMemberNameAsName) {
    // Two of the 239 codes have no name, which leaves 237.
    EXPECT_EQ(ErrorCodesInverse::Names().size(), 237u);
    struct Case {
        int code;
        const char* name;
    };
    // Names must match to the letter, unusual spelling and case included. "x" is the fallback
    // passed in, so it stands for a code without a name.
    const Case cases[] = {
        {99, "None"},
        {0, "ResultFatalError"},
        {101, "ResultSessionAnotherDevice"},
        {1200, "InBoxOk"},
        {1402, "IncrementalSaleNotEnoughtResources"},
        {10206, "VonrsItemTypeProcessorFailed"},
        {20021, "KrellixRoomInvalidLayoutOrchard"},
        {30201, "draventaMatchmakingInvalidUserId"},
        {-1, "x"},    // NotImplemented has no name
        {13, "x"},    // nor has ServerUnderMaintenance
        {1903, "x"},  // not a code
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorCodesInverse::GetStringFromCode(c.code, "x"), c.name) << c.code;
    EXPECT_EQ(ErrorCodesInverse::GetStringFromCode(-1, "UNKNOWN_ERROR"), "UNKNOWN_ERROR");
}
