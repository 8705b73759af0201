/*
 * Loads one small gacha definition and draws from it, with random rolls either queued by the test
 * or taken from a seeded source. A draw picks a chest by weight, rolls the units of its prize
 * columns and their values, then applies any forced total; the tests pin down these steps and the
 * text Launch returns. Queued rolls are used in the order the controller asks for them, so adding
 * or moving a roll there shifts the meaning of the later numbers in a test.
 */
#include "modules/gacha/GachaController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

using modules::GachaController;
using modules::PrizeResult;
using nlohmann::ordered_json;

namespace {

// COINS has one prize; GEMS one; FRUIT three, one of them a choice of two.
constexpr const char* kDefinition = R"({
  "categories": {
    "COINS": [{"type": "RESOURCES", "json": "gold"}],
    "GEMS": [{"type": "RESOURCES", "json": "gems"}],
    "FRUIT": [{"type": "ITEMS", "json": "APPLE"}, {"type": "ITEMS", "json": "PEAR"},
              {"type": "ITEMS", "json": "%PLUM,FIG"}],
    "NOTHING": []
  },
  "gachas": {
    "HALF": [{"id": "H", "weight": 1, "force_total": 0,
              "prizes": [{"category": "FRUIT", "qty": 3, "force_qty": "1", "probability": 0.5}]}],
    "SURE": [{"id": "S", "weight": 1, "force_total": 0,
              "prizes": [{"category": "FRUIT", "qty": 3, "force_qty": "2-4", "hightlight": true}]}],
    "TWICE": [{"id": "T", "weight": 1, "force_total": 10, "force_total_columns": [1],
               "prizes": [{"category": "COINS", "qty": 2, "force_qty": "1-6"}]}],
    "FORCED": [{"id": "F", "weight": 1, "force_total": 10, "force_total_columns": [1, 2],
                "prizes": [{"category": "COINS", "qty": 1, "force_qty": "1-6"},
                           {"category": "GEMS", "qty": 1, "force_qty": "1-6"}]}],
    "WEIGHTS": [{"id": "A", "weight": 1, "force_total": 0, "prizes": []},
                {"id": "B", "weight": 3, "force_total": 0, "prizes": []}],
    "LIGHT": [{"id": "Z", "weight": 0, "force_total": 0,
               "prizes": [{"category": "COINS", "qty": 1, "force_qty": "5"}]}],
    "EMPTY": [{"id": "E", "weight": 1, "force_total": 0,
               "prizes": [{"category": "NOTHING", "qty": 2, "force_qty": "5"},
                          {"category": "MISSING", "qty": 2, "force_qty": "5"},
                          {"category": "COINS", "qty": 1, "force_qty": "5"}]}]
  }})";

// Gives each test a freshly loaded controller. It starts on the scripted source; tests that need
// many draws switch to the seeded one, whose fixed seed makes them repeatable.
class GachaControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gacha.SetDefinition(kDefinition));
        gacha.random = &scripted;
    }
    std::vector<PrizeResult> Draw(const std::string& name) {
        auto results = gacha.Draw(name);
        // An ASSERT macro needs a void function, so a failed draw is recorded here and the caller
        // goes on with an empty list.
        EXPECT_TRUE(results) << name;
        return results.value_or(std::vector<PrizeResult>{});
    }
    static std::vector<int> Values(const std::vector<PrizeResult>& results) {
        std::vector<int> out;
        for (const auto& r : results) out.push_back(r.value);
        return out;
    }

    GachaController gacha;
    platform::ScriptedRandomSource scripted;
    platform::SeededRandomSource seeded{42};
};

TEST_F(GachaControllerTest, AColumnStopsAtItsFirstFailedRoll) {
    // A pass (100 of 10000 against 5000), the first fruit, then a failed roll.
    for (int r : {100, 0, 9000}) scripted.QueueRange(r);
    EXPECT_EQ(Values(Draw("HALF")), std::vector<int>{1});
    // Over many launches every count from 0 to 3 turns up.
    gacha.random = &seeded;
    // With a 0.5 chance per unit, a count of 3 is expected in one launch of eight, so 200 launches
    // leave ample room for it.
    std::set<size_t> counts;
    for (int i = 0; i < 200; ++i) counts.insert(Draw("HALF").size());
    EXPECT_EQ(counts, (std::set<size_t>{0, 1, 2, 3}));
}

TEST_F(GachaControllerTest, WithoutAProbabilityEveryUnitIsGivenAndRangesHold) {
    gacha.random = &seeded;
    std::set<int> values;
    std::set<std::string> fruit;
    for (int i = 0; i < 100; ++i) {
        auto results = Draw("SURE");
        ASSERT_EQ(results.size(), 3u) << "every launch starts from the loaded quantities";
        for (const auto& r : results) {
            values.insert(r.value);
            fruit.insert(r.json);
            EXPECT_EQ(r.min, 2);
            EXPECT_EQ(r.max, 4);
            // The definition spells this key hightlight, while the result's field is highlight.
            EXPECT_TRUE(r.highlight);
        }
    }
    EXPECT_EQ(values, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(fruit, (std::set<std::string>{"APPLE", "PEAR", "PLUM", "FIG"})) << "a % entry picks one of its list";
}

TEST_F(GachaControllerTest, ADuplicateAfterFifteenTriesEntersOnlyTheResults) {
    scripted.QueueRange(0);  // the first unit's roll
    scripted.QueueRange(2);  // its value: 3
    // The second unit: its roll, then fifteen duplicates valued at the low end (1).
    EXPECT_EQ(Values(Draw("TWICE")), (std::vector<int>{6, 1}))
        << "the forced total raises the unique result to its maximum and leaves the duplicate";
}

TEST_F(GachaControllerTest, AForcedTotalSpreadsTheDifferenceOverTheForcedColumnsInOrder) {
    for (int r : {0, 2, 0, 2}) scripted.QueueRange(r);  // both results valued 3
    auto results = Draw("FORCED");
    // 3 + 3 is 4 short of 10: column 1 takes 3 and reaches its maximum of 6, and column 2 takes
    // the last 1.
    EXPECT_EQ(Values(results), (std::vector<int>{6, 4}));
}

TEST_F(GachaControllerTest, ChestsAreDrawnByWeight) {
    // Weights 1 and 3 add up to 4, so roll 0 falls to A and rolls 1 to 3 fall to B.
    struct Case {
        int r;
        const char* id;
    } cases[] = {{0, "A"}, {1, "B"}, {3, "B"}};
    for (const auto& c : cases) {
        scripted.QueueRange(c.r);
        auto* chest = gacha.GetRandomChest("WEIGHTS");
        ASSERT_TRUE(chest);
        EXPECT_EQ(chest->id, c.id) << c.r;
    }
}

TEST_F(GachaControllerTest, WhatDrawsNothing) {
    EXPECT_FALSE(gacha.Launch("UNKNOWN")) << "a gacha the definition lacks";
    // An unknown gacha gives no text at all, while a known one without a drawable chest gives an
    // empty JSON array.
    EXPECT_EQ(gacha.Launch("LIGHT"), "[]") << "chests that weigh nothing";
    EXPECT_EQ(Values(Draw("EMPTY")), std::vector<int>{5}) << "an empty or missing category gives nothing";
}

TEST_F(GachaControllerTest, LaunchWritesTheResultsInTheirFormat) {
    EXPECT_EQ(gacha.Launch("EMPTY"), R"([{"min":5,"max":5,"json":"gold","highlight":false,"value":5,"type":"RESOURCES"}])");
}

TEST_F(GachaControllerTest, OwnedUniquePrizesCanBeRemoved) {
    gacha.RemoveJsonFromCategoriesPrizes("PEAR");
    ASSERT_EQ(gacha.categories["FRUIT"].prizes.size(), 2u);
    EXPECT_EQ(gacha.categories["FRUIT"].prizes[0].json, "APPLE");
    EXPECT_EQ(gacha.categories["FRUIT"].prizes[1].json, "%PLUM,FIG");
}

TEST_F(GachaControllerTest, ADefinitionThatDoesNotReadLeavesItEmpty) {
    // SetUp has already loaded a good definition, so a failed read must also clear the old
    // content. The texts fail in turn on syntax, on a missing gachas key and on a gacha entry
    // whose id is a number.
    for (const char* text : {"not json", R"({"categories": {}})", R"({"categories": {}, "gachas": {"G": [{"id": 3}]}})"}) {
        EXPECT_FALSE(gacha.SetDefinition(text)) << text;
        EXPECT_TRUE(gacha.gachas.empty());
        EXPECT_TRUE(gacha.categories.empty());
    }
}

TEST_F(GachaControllerTest, QuantityTexts) {
    struct Case {
        const char* text;
        // The two ends are read separately: in "3-y" the minimum is 3 while the unreadable maximum
        // becomes 0, so the maximum can be the smaller one.
        int min, max;
    } cases[] = {{"5", 5, 5}, {"2-4", 2, 4}, {"x", 0, 0}, {"", 0, 0}, {"3-y", 3, 0}};
    for (const auto& c : cases) {
        modules::PrizeChest column;
        column.force_qty = c.text;
        EXPECT_EQ(column.GetMin(), c.min) << c.text;
        EXPECT_EQ(column.GetMax(), c.max) << c.text;
    }
}

}  // namespace
