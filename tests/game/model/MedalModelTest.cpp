/*
 * Checks how a stored level and a list of improvement values turn into a medal's bonus, icon and
 * texts. Make builds the saved record and the template under one id, so a test varies just the
 * level and the values. The expected texts are lookup keys with their arguments in brackets. The
 * last test makes medals from a set of templates and adds up their bonuses by research type.
 */
#include "game/model/MedalModel.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "game/model/OrderedMap.h"

using namespace gametest;

namespace {

MedalModel Make(int storedLevel, std::vector<float> values = {0, 0.1f, 0.2f, 0.3f}) {
    auto medal = std::make_shared<MedalStaticModel>();
    medal->id = "MEDAL_HARVEST";
    medal->improvement_type = ResearchStaticModel::eResearchType::FRUIT_VALUE_MULT;
    medal->improvement_values = std::move(values);
    auto record = std::make_shared<MedalDynamicModel>();
    record->id = medal->id;
    record->level = storedLevel;
    return MedalModel(record, medal);
}

}  // namespace

TEST(MedalModelTest, AMedalAboveItsLastLevelGivesTheLastValueAndTheTopTexts) {
    EnglishDevice english;
    MedalModel medal = Make(5);
    // Four values make 4 the top level, so the stored 5 is cut to 4. The bonus then stops at index
    // 3, the last value.
    EXPECT_EQ(medal.level(), 4);
    EXPECT_FLOAT_EQ(medal.GetBonus(), 0.3f);
    EXPECT_EQ(medal.GetIcon(), "MEDAL_HARVEST_3");
    // Level 4 is shown as material 3 plus 1.
    EXPECT_EQ(medal.GetTitleSpecific(), "MEDAL_HARVEST_specific_plus(MEDAL_MATERIAL_3, 1)");
    EXPECT_EQ(medal.templateId(), "MEDAL_HARVEST");
    EXPECT_EQ(medal.type(), ResearchStaticModel::eResearchType::FRUIT_VALUE_MULT);
}

TEST(MedalModelTest, AMedalAtLevelZeroGivesTheFirstValueAndTheFirstIcon) {
    EnglishDevice english;
    MedalModel medal = Make(0);
    EXPECT_FLOAT_EQ(medal.GetBonus(), 0);
    // The icon number does not go below 1, while the material number in the title does start at 0.
    EXPECT_EQ(medal.GetIcon(), "MEDAL_HARVEST_1");
    EXPECT_EQ(medal.GetTitleSpecific(), "MEDAL_HARVEST_specific(MEDAL_MATERIAL_0)");
    // The level is itself the index here, so 2 reads 0.2. An empty list gives 0 instead of an
    // index out of range.
    EXPECT_FLOAT_EQ(Make(2).GetBonus(), 0.2f);
    EXPECT_FLOAT_EQ(Make(3, {}).GetBonus(), 0);
    EXPECT_FLOAT_EQ(Make(0, {0.05f, 0.5f}).GetDescriptionValue(), 0.05f);
}

TEST(MedalModelTest, TheTextsComeFromTheEventsSheet) {
    EnglishDevice english;
    const MedalModel model = Make(0);
    const MedalStaticModel& medal = *model.staticModel;
    EXPECT_EQ(medal.GetTitle(), "MEDAL_HARVEST");
    // The argument is one above the index, unlike in GetBonus: 3 reads values[2], 0.2, shown as
    // 20. Both ends are clamped, so 0 reads the first value and 9 the last.
    EXPECT_EQ(medal.GetImprovementDescription(3), "EVENTS_FRUIT_VALUE_MULT(20)");
    EXPECT_EQ(medal.GetImprovementDescription(0), "EVENTS_FRUIT_VALUE_MULT(0)");
    EXPECT_EQ(medal.GetImprovementDescription(9), "EVENTS_FRUIT_VALUE_MULT(30.000002)");  // 100 x 0.3 in single precision
    EXPECT_EQ(medal.GetShortImprovementKey(), "EVENTS_FRUIT_VALUE_MULT_SHORT");
    EXPECT_EQ(medal.max_level(), 4);
    for (const auto& [sheet, key] : english.texts.lookups) EXPECT_EQ(sheet, "EVENTS") << key;
}

TEST(MedalModelTest, MedalsAreMadeFromTheirTemplatesAtTheSavedLevelsAndTheirBonusesAdd) {
    auto fruits = Make(0).staticModel;
    auto plants = std::make_shared<MedalStaticModel>(*fruits);
    plants->id = "MEDAL_PLANTS";
    plants->improvement_type = ResearchStaticModel::eResearchType::PLANTS_PER_MIN_MULT;
    OrderedMap<std::string, std::shared_ptr<const MedalStaticModel>> templates;
    templates.insert_or_assign("MEDAL_HARVEST", fruits);
    templates.insert_or_assign("MEDAL_PLANTS", plants);
    // This key shares a template whose own id is MEDAL_HARVEST. The saved level must be found by
    // the key: 9 gives 0.3, while the id would give level 2 and a sum of 0.4.
    templates.insert_or_assign("MEDAL_MORE_FRUITS", fruits);
    const std::map<std::string, int> levels{{"MEDAL_HARVEST", 2}, {"MEDAL_MORE_FRUITS", 9}};
    auto medals = MedalsAtLevels(templates, &levels);
    ASSERT_EQ(medals.size(), 3u);
    // Insertion order is kept; sorted keys would put MEDAL_MORE_FRUITS here.
    EXPECT_EQ(medals[1].id(), "MEDAL_PLANTS");
    EXPECT_EQ(medals[1].level(), 0);
    EXPECT_FLOAT_EQ(SumMedalBonus(medals, ResearchStaticModel::eResearchType::FRUIT_VALUE_MULT), 0.2f + 0.3f);
    EXPECT_FLOAT_EQ(SumMedalBonus(medals, ResearchStaticModel::eResearchType::FRUITS_MULT), 0);
    EXPECT_EQ(MedalsAtLevels(templates, nullptr)[0].level(), 0);
}
