/*
 * Checks the rules the game model keeps for money, tutorial progress and lookups, on a plain model
 * without a running game. Missing entries are answered with -1 or a null pointer, which callers
 * have to test for.
 */
#include "game/model/GameModel.h"

#include <gtest/gtest.h>

using namespace quorvanta;

TEST(GameModelTest, MoneyAddedCountsTowardsLifetimeMoneyAndProductsSoldAddUp) {
    GameModel model;
    model.AddMoney(10);
    // Spending lowers the balance directly, so the lifetime total still becomes 10 + 2.5.
    model.currentMoney -= 4;  // spending
    model.AddMoney(2.5);
    model.AddProductSold(3);
    EXPECT_DOUBLE_EQ(model.currentMoney, 8.5);
    EXPECT_DOUBLE_EQ(model.totalMoneyEarned, 12.5);
    EXPECT_DOUBLE_EQ(model.totalProductSold, 3);
}

TEST(GameModelTest, TutorialProgressOnlyRisesAndAFinishedTutorialStaysFinished) {
    GameModel model;
    EXPECT_EQ(model.GetTutorialProgress("MAIN"), -1);
    model.SetTutorialProgress("MAIN", 5);
    // A lower step is ignored, so a late or repeated report cannot set the tutorial back.
    model.SetTutorialProgress("MAIN", 3);
    EXPECT_EQ(model.GetTutorialProgress("MAIN"), 5);
    model.SetTutorialProgress("MAIN", 100000);
    // 200000 is higher and would normally win, but the stored 100000 already means finished.
    model.SetTutorialProgress("MAIN", 200000);
    EXPECT_EQ(model.GetTutorialProgress("MAIN"), 100000);
    // Step 0 is stored because a tutorial without an entry counts as -1.
    model.SetTutorialProgress("OTHER", 0);
    EXPECT_EQ(model.GetTutorialProgress("OTHER"), 0);
}

TEST(GameModelTest, LookupsAnswerNoneForWhatIsMissing) {
    GameModel model;
    EXPECT_EQ(model.GetBoosterEndTimestamp(BoosterStaticModel::eBoosterId::BOLT_2), -1);
    (*model.boosterEndTimestamps)[BoosterStaticModel::eBoosterId::BOLT_2] = 99;
    EXPECT_EQ(model.GetBoosterEndTimestamp(BoosterStaticModel::eBoosterId::BOLT_2), 99);
    EXPECT_EQ(model.GetResearchByTemplateId("X"), nullptr);
    EXPECT_EQ(model.GetMedalByTemplateId("X"), nullptr);
    auto medal = std::make_shared<MedalStaticModel>();
    medal->id = "M";
    model.medals.emplace_back(std::make_shared<MedalDynamicModel>(), medal);
    // The result points into the vector itself, so adding more medals may leave it dangling.
    EXPECT_EQ(model.GetMedalByTemplateId("M"), &model.medals[0]);
}
