/*
 * Checks the price of a research's next level and the two texts of its bonus, one per level and
 * one for the level reached. Make pairs a record holding just a level with a template holding a
 * type and a bonus; the type decides the unit and how levels combine.
 */
#include "game/model/ResearchModel.h"

#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace gametest;

namespace {

ResearchModel Make(eResearchType type, double bonus, int level) {
    auto record = std::make_shared<ResearchDynamicModel>();
    record->level = level;
    return ResearchModel(record, TestResearch("R", type, 1, bonus));
}

}  // namespace

TEST(ResearchModelTest, PricesComeFromTheFarmTypesRowAndRepeatTheLastEntry) {
    ResearchModel r = Make(eResearchType::FRUITS_MULT, 0.1, 1);
    // The outer index is the farm type and the inner one the level. Level 7 is past the first
    // row's end and takes its last price, 30.
    r.staticModel->prices = {{10, 20, 30}, {1}};
    EXPECT_DOUBLE_EQ(r.GetPrice(0), 20);  // the next level, 1
    EXPECT_DOUBLE_EQ(r.GetPrice(0, 7), 30);
    EXPECT_DOUBLE_EQ(r.GetPrice(1, 5), 1);
    EXPECT_DOUBLE_EQ(r.GetPrice(2, 0), 0);  // no row for that farm type
    EXPECT_DOUBLE_EQ(ResearchModel::GetPrice({4, 5}, 9), 5);
    EXPECT_EQ(r.templateId(), "R");
    EXPECT_EQ(r.tier(), 1);
}

TEST(ResearchModelTest, TheScreensTextsOfTheBonusPerLevelAndInTotal) {
    EnglishDevice english;
    struct Case {
        eResearchType type;
        double bonus;
        int level;
        // Some types convert the unit first: 900 s is shown as 15 minutes, so 59 s shows as 0, and
        // 0.1 is shown as 10 percent.
        const char* perLevel;
        // Most totals multiply bonus by level before cutting decimals: 2.7 x 2 = 5.4 gives +5, not
        // 2 x 2 = 4. The _IT types compound instead: 2 to the power 3 is x8, and level 0 gives x1.
        const char* total;
    } cases[] = {
        {eResearchType::TAP_VALUE_MULT, 0.5, 2, "", ""},
        {eResearchType::PRO_LICENSE, 1, 1, "", ""},
        {eResearchType::MAX_TAP_VALUE_INCR, 0.25, 3, "0.25", "+x0.75 MAX"},
        {eResearchType::MAX_RESISTANCE, 2.7, 2, "2", "+5"},
        {eResearchType::MAX_VEHICLES, 1, 2, "1", "+2"},
        {eResearchType::PLANTS_INCR_PER_MIN, 6, 250, "6", "+1,500/min"},
        {eResearchType::HOLD_TAP_PLANTS, 1500, 1, "1,500", "+1,500/sec"},
        {eResearchType::SILO_DURATION_INCR, 900, 5, "15", "+1h 15m"},
        {eResearchType::MAX_VIDEO_POWER_UP, 59, 1, "0", "+59s"},
        {eResearchType::FRUIT_VALUE_MULT_IT, 2, 3, "2", "x8"},
        {eResearchType::MAX_TAP_VALUE_MULT_IT, 3, 0, "3", "x1"},
        {eResearchType::FRUITS_MULT, 0.1, 3, "10", "+30%"},
        {eResearchType::RESEARCH_COST_MULT, 12.345, 1, "1,234", "+1,234%"},
        {eResearchType::MAX_TYPE, 1, 1, "", ""},
    };
    for (const auto& c : cases) {
        ResearchModel r = Make(c.type, c.bonus, c.level);
        EXPECT_EQ(r.GetDescriptionValue(), c.perLevel) << platform::EnumName(c.type);
        EXPECT_EQ(r.GetBonus(), c.total) << platform::EnumName(c.type);
    }
}
