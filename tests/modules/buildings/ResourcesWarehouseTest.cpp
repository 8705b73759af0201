// The resource wallet: amounts, the premium currency, and the premium price
// of amounts by steps and by interpolation, with the guards of bad tables.
#include <gtest/gtest.h>

#include <limits>

#include "modules/buildings/ResourcesWarehouse.h"
#include "platform/core/Log.h"

namespace corebase {
namespace {

// One row of a price table check: the amount asked for and the price expected.
struct PriceCase {
    int amount;
    int price;
};

// The price functions take pointers to their tables, so each table must be a named vector. A bare
// braced list given to auto would become an initializer_list instead.
std::vector<int> T(std::initializer_list<int> v) { return v; }

// A step price is that of the last threshold not above the amount, with nothing charged below the
// first. So 1830 still costs 1, while 3600 reaches its threshold exactly and costs 10.
TEST(ResourcesWarehouseTest, StepPricesTakeTheLargestThresholdReached) {
    ResourcesWarehouse wallet;
    auto thresholds = T({60, 3600});
    auto values = T({1, 10});
    // Only the first entry names PriceCase: the element type is deduced from it, and the bare
    // braces after it convert to that type.
    for (auto c : {PriceCase{30, 0}, {60, 1}, {1830, 1}, {3600, 10}, {7200, 10}})
        EXPECT_EQ(c.price, wallet.ValueByRange(c.amount, &thresholds, &values)) << c.amount;
    // Among equal thresholds the later entry wins.
    auto repeated = T({10, 10});
    auto repeatedValues = T({3, 4});
    EXPECT_EQ(4, wallet.ValueByRange(10, &repeated, &repeatedValues));
}

// Below the first threshold the line runs from (0, 0), between thresholds it joins their prices,
// and past the last it keeps the slope of the last segment.
TEST(ResourcesWarehouseTest, InterpolatedPricesFollowTheLineRoundedUp) {
    ResourcesWarehouse wallet;
    auto thresholds = T({60, 3600});
    auto values = T({1, 10});
    // Worked through: 30 gives 0.5, so 1; 61 gives just over 1, so 2; 1830 gives 1 + 1770 x 9 /
    // 3540 = 5.5, so 6; 7200 gives 10 + 3600 x 9 / 3540, about 19.2, so 20.
    for (auto c : {PriceCase{30, 1}, {60, 1}, {61, 2}, {1830, 6}, {3600, 10}, {7200, 20}})
        EXPECT_EQ(c.price, wallet.InterpolatedValueByRange(c.amount, &thresholds, &values)) << c.amount;
    auto three = T({0, 100, 1000});
    auto threeValues = T({0, 1, 5});
    // Each segment has its own slope: 550 gives 1 + 450 x 4 / 900 = 3, and 2000 extends the last
    // one to 5 + 1000 x 4 / 900, about 9.4, so 10.
    for (auto c : {PriceCase{50, 1}, {550, 3}, {1000, 5}, {2000, 10}})
        EXPECT_EQ(c.price, wallet.InterpolatedValueByRange(c.amount, &three, &threeValues)) << c.amount;
}

TEST(ResourcesWarehouseTest, InterpolationGuardsTablesWithoutALine) {
    ResourcesWarehouse wallet;
    // One threshold: below it the line from (0, 0); at or above it its price.
    auto single = T({100});
    auto singleValue = T({7});
    // Half of the threshold gives 3.5, rounded up to 4.
    EXPECT_EQ(4, wallet.InterpolatedValueByRange(50, &single, &singleValue));
    EXPECT_EQ(7, wallet.InterpolatedValueByRange(100, &single, &singleValue));
    EXPECT_EQ(7, wallet.InterpolatedValueByRange(500, &single, &singleValue));
    // A repeated last threshold: the later entry's price, no division by zero.
    auto repeated = T({0, 100, 100});
    auto repeatedValues = T({0, 4, 6});
    EXPECT_EQ(6, wallet.InterpolatedValueByRange(100, &repeated, &repeatedValues));
    EXPECT_EQ(6, wallet.InterpolatedValueByRange(250, &repeated, &repeatedValues));
    // Arrays of different lengths: only the entries of both are read.
    auto longer = T({0, 100, 1000});
    auto shorter = T({0, 1});
    // The third threshold has no value and is ignored, so the line through (0, 0) and (100, 1) is
    // extended: 1 + 450 / 100 = 5.5, so 6.
    EXPECT_EQ(6, wallet.InterpolatedValueByRange(550, &longer, &shorter));
    // With the roles swapped the thresholds are 0 and 1, so the value 1000 has no partner and the
    // answer is 100.
    EXPECT_EQ(100, wallet.ValueByRange(5000, &shorter, &longer));
    // Missing or empty tables price nothing.
    std::vector<int> empty;
    EXPECT_EQ(0, wallet.InterpolatedValueByRange(10, nullptr, &shorter));
    EXPECT_EQ(0, wallet.InterpolatedValueByRange(10, &empty, &empty));
    EXPECT_EQ(0, wallet.ValueByRange(10, &shorter, nullptr));
}

TEST(ResourcesWarehouseTest, InterpolatedPricesSaturate) {
    ResourcesWarehouse wallet;
    auto steep = T({0, 1});
    auto steepValues = T({0, std::numeric_limits<int>::max()});
    // The line would give a thousand times the largest int. The result stops at that limit instead
    // of wrapping.
    EXPECT_EQ(std::numeric_limits<int>::max(), wallet.InterpolatedValueByRange(1000, &steep, &steepValues));
    // A falling table extended past its end never gives a negative price.
    auto falling = T({0, 10});
    auto fallingValues = T({10, 0});
    // The slope is -1, so the line reaches -90 at 100 and is held at 0.
    EXPECT_EQ(0, wallet.InterpolatedValueByRange(100, &falling, &fallingValues));
}

// Wood is priced by interpolation and gold by steps, so the two conversion paths can be told
// apart.
const char* kDefinitions = R"([
  {"id": "wood", "initial": 40, "interpolate_conversion": true,
   "premium_conversion_range": [0, 100], "premium_conversion_value": [0, 1]},
  {"id": "gold", "initial": 7, "interpolate_conversion": false,
   "premium_conversion_range": [10, 100], "premium_conversion_value": [1, 3]},
  {"id": "crystals", "initial": 3, "premium": true},
  {"id": "gems", "initial": 9, "premium": true}
])";

// Init adds to what the wallet holds: stone, set before it and absent from the definitions, keeps
// its 5 but has no definition to look up.
TEST(ResourcesWarehouseTest, InitKeepsDefinitionsAndInitialAmounts) {
    ResourcesWarehouse wallet;
    wallet.Set("stone", 5);
    ASSERT_TRUE(wallet.Init(kDefinitions));
    EXPECT_EQ(40, wallet.Get("wood"));
    EXPECT_EQ(5, wallet.Get("stone"));
    EXPECT_EQ(0, wallet.Get("unknown"));
    ASSERT_NE(nullptr, wallet.GetDefinition("gold"));
    EXPECT_EQ(nullptr, wallet.GetDefinition("stone"));
    // Two definitions flagged premium: the one met last.
    EXPECT_EQ("gems", wallet.GetPremiumId());
    EXPECT_EQ(9, wallet.GetPremium());
}

TEST(ResourcesWarehouseTest, ConversionPicksTheDefinitionsTable) {
    ResourcesWarehouse wallet;
    ASSERT_TRUE(wallet.Init(kDefinitions));
    // 150 wood lies half a segment past the end: 1.5, rounded up to 2.
    EXPECT_EQ(2, wallet.CalculateConversionToPremium("wood", 150));
    // Gold takes the step price 1. Interpolation would give 1 + 40 x 2 / 90, rounded up to 2, so
    // the amount 50 shows which method ran.
    EXPECT_EQ(1, wallet.CalculateConversionToPremium("gold", 50));
    EXPECT_EQ(0, wallet.CalculateConversionToPremium("none", 100));
    EXPECT_EQ(0, wallet.CalculateConversionToPremium("wood", -1));
    EXPECT_EQ(0, wallet.CalculateConversionToPremium("stone", 100));
}

// The first text is valid JSON but an object where a list is expected; the second is cut short.
// Each logs one error and leaves no definitions and no premium resource.
TEST(ResourcesWarehouseTest, BadTextLoadsNothing) {
    platform::CapturingLogSink log;
    ResourcesWarehouse wallet;
    EXPECT_FALSE(wallet.Init("{\"id\": \"wood\"}"));
    EXPECT_FALSE(wallet.Init("[{"));
    EXPECT_TRUE(wallet.definitions.empty());
    EXPECT_EQ(2u, log.Lines(platform::LogLevel::Error).size());
    EXPECT_EQ("", wallet.GetPremiumId());
    EXPECT_EQ(0, wallet.GetPremium());
}

TEST(ResourcesWarehouseTest, MismatchedTablesAreReported) {
    platform::CapturingLogSink log;
    ResourcesWarehouse wallet;
    // Two thresholds against one value are logged under the resource's id, but Init still succeeds
    // and keeps the definition.
    ASSERT_TRUE(wallet.Init(R"([{"id": "wood", "premium_conversion_range": [0, 10], "premium_conversion_value": [1]}])"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "wood"));
    EXPECT_NE(nullptr, wallet.GetDefinition("wood"));
}

// A refused Spend leaves the amount as it was, and spending the exact balance is allowed. Store
// accepts an id the wallet has not seen and starts it from nothing.
TEST(ResourcesWarehouseTest, SpendAndStoreRefuseWhatTheyCannotDo) {
    ResourcesWarehouse wallet;
    wallet.Set("wood", 3);
    EXPECT_FALSE(wallet.Spend("wood", 5));
    EXPECT_FALSE(wallet.Spend("wood", -1));
    EXPECT_EQ(3, wallet.Get("wood"));
    EXPECT_TRUE(wallet.Spend("wood", 3));
    EXPECT_EQ(0, wallet.Get("wood"));
    EXPECT_FALSE(wallet.Store("wood", -2));
    EXPECT_TRUE(wallet.Store("stone", 4));
    EXPECT_EQ(4, wallet.Get("stone"));
    // Only 1 of the 10 fits below the int limit. Store still reports success and the amount stops
    // at the limit.
    wallet.Set("gold", std::numeric_limits<int>::max() - 1);
    EXPECT_TRUE(wallet.Store("gold", 10));
    EXPECT_EQ(std::numeric_limits<int>::max(), wallet.Get("gold"));
}

}  // namespace
}  // namespace corebase
