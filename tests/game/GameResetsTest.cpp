/*
 * Runs the game's resets through the harness: a prestige, the building of a second farm, and a
 * fruit evolution. A test starts from a chosen save or set of farms, calls the game, then reads
 * the models together with the fakes that record saves, progress counts and transitions. Prestige
 * and a new farm reset the farms and pay out seeds, while evolving resets one farm and lets the
 * other go on.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace gametest;

namespace {

// Adds nothing to the harness; it only gives these tests a suite name of their own.
class GameResetsTest : public GameHarness {};

}  // namespace

TEST_F(GameResetsTest, APrestigeTurnsLifetimeMoneyIntoSeedsResetsEveryFarmSavesThenPlays) {
    auto quests = std::make_shared<FakeQuestGroup>();
    quests->Add(std::make_shared<FakeQuest>("Q1", "INFINITY_SEEDS", std::vector<double>{100}));
    questGroups.groups["DEFAULT_QUEST"] = quests;
    std::vector<SaveFarmModel> farms(2, TestSaveFarm({1, 1}, {1}, {1}, 40));
    // Nonzero levels on farm 0, so that the zeros checked after the prestige can only come from
    // the reset.
    farms[0].level = 2;
    farms[0].extractorLevel = 5;
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
    save.farms = farms;
    save.money = 5000;
    save.infinitySeeds = 4;
    save.totalMoneyEarned = 9e6;
    save.totalProductSold = 300;
    save.silos = 4;
    save.prestigeDoneCount = 1;
    Start(save);
    // Stays -1 if no transition begins; 0 would mean that it began before the save, and 1 that the
    // save came first.
    int savesWhenPlayed = -1;
    transitions.onStart = [&] { savesWhenPlayed = saves.saves; };

    // The amount is worked out before the call, because the prestige sets totalMoneyEarned, which
    // the seeds come from, back to zero. Here 9 million gives 3 seeds, and 4 + 3 makes the 7
    // checked below.
    game->DoPrestige(farmSystem.GetPrestigeEarned(), false);

    EXPECT_DOUBLE_EQ(Model().infinitySeeds, 7);
    EXPECT_DOUBLE_EQ(Model().totalMoneyEarned, 0);
    EXPECT_DOUBLE_EQ(Model().totalProductSold, 0);
    EXPECT_EQ(Model().prestigeDoneCount, 2);
    EXPECT_EQ(Model().silos.silos, 1);
    EXPECT_DOUBLE_EQ(Model().currentMoney, 100);
    for (int id : {0, 1}) {
        EXPECT_EQ(Farm(id).dynamicModel->level, 0);
        EXPECT_EQ(Farm(id).dynamicModel->extractorLevel, 0);
        EXPECT_DOUBLE_EQ(Farm(id).plants(), 0);
        EXPECT_EQ(Farm(id).dynamicModel->cropLevels, kernel::List<int>{0});
    }
    // The quest follows the new total of 7 seeds, while the progress count on the next line gets
    // only the gain of 3.
    EXPECT_DOUBLE_EQ(Model().currentLocalQuest->progressValue, 7);
    EXPECT_EQ(games.increments, (std::vector<std::pair<std::string, int>>{{"INFINITY_SEEDS", 3}}));
    EXPECT_EQ(saves.saves, 1);
    EXPECT_EQ(savesWhenPlayed, 1);
    EXPECT_EQ(transitions.started, std::vector<std::string>{"prestige 3 4"});
}

TEST_F(GameResetsTest, TheFirstPrestigeOffersTheExtraSeedsOnceTheTutorialIsOver) {
    Start();
    Model().totalMoneyEarned = 4e6;
    prestigeTutorial.canBeEnabled = true;
    // 4 million earned is worth 2 seeds; the extra 5 are held back as long as the tutorial can
    // still be enabled.
    EXPECT_DOUBLE_EQ(game->GetPrestigeSeedsOffered(), 2);
    prestigeTutorial.canBeEnabled = false;
    EXPECT_DOUBLE_EQ(game->GetPrestigeSeedsOffered(), 7);
    // Owning a single seed ends the offer, so 7 drops back to 2.
    Model().infinitySeeds = 1;
    EXPECT_DOUBLE_EQ(game->GetPrestigeSeedsOffered(), 2);
}

TEST_F(GameResetsTest, BuildingTheSecondFarmIsAPrestigeThatAddsTheFarmAndItsSeeds) {
    AddResearch(TestResearch("F1", eResearchType::FRUITS_MULT, 1, 0.1));
    auto quests = std::make_shared<FakeQuestGroup>();
    quests->Add(std::make_shared<FakeQuest>("Q1", "UNLOCK_BANANA_FARM", std::vector<double>{1}));
    questGroups.groups["DEFAULT_QUEST"] = quests;
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
    save.money = 999;  // the banana farm costs 1000
    save.totalMoneyEarned = 4e6;
    Start(save);
    EXPECT_FALSE(game->BuildNewFarm(1));
    EXPECT_EQ(farmSystem.modelManager.models.size(), 1u);

    Model().currentMoney = 1000;
    ASSERT_TRUE(game->BuildNewFarm(1));
    ASSERT_EQ(farmSystem.modelManager.models.size(), 2u);
    FarmModel& banana = Farm(1);
    EXPECT_EQ(banana.templateId(), "banana");
    EXPECT_EQ(banana.researches.size(), 1u);
    EXPECT_EQ(banana.dynamicModel->level, 0);
    EXPECT_EQ(Farm(0).dynamicModel->level, 0);
    // 100 is what the reset leaves, as in the prestige test, and not the 1000 less the farm's
    // price.
    EXPECT_DOUBLE_EQ(Model().currentMoney, 100);
    EXPECT_DOUBLE_EQ(Model().infinitySeeds, 2 + 5);  // the prestige's seeds and the farm's own
    EXPECT_DOUBLE_EQ(Model().currentLocalQuest->progressValue, 1);
    EXPECT_EQ(games.Count("BANANA_FARM"), 1u);
    EXPECT_EQ(transitions.started, std::vector<std::string>{"prestige 7 0"});
    EXPECT_FALSE(game->BuildNewFarm(1));  // built already
}

TEST_F(GameResetsTest, AFruitIsDiscoveredByPayingItsPriceAndEvolvedToFromItsEvolvePrice) {
    auto quests = std::make_shared<FakeQuestGroup>();
    quests->Add(std::make_shared<FakeQuest>("Q1", "TOMATO_EVOLUTION", std::vector<double>{3}));
    questGroups.groups["DEFAULT_QUEST"] = quests;
    Start({TestSaveFarm({1}, {0}, {0}, 30), TestSaveFarm({1}, {0}, {0}, 30)}, 99);
    // Held for the whole test, so discovering and evolving must change this model in place; a
    // replaced model would leave the checks below reading the old one.
    FarmModel& tomato = Farm(0);
    EXPECT_FALSE(game->EvolveFarm(tomato, 1));  // not discovered
    EXPECT_FALSE(game->DiscoverFruitLevel(tomato, 1));  // costs 100
    // 150 pays the 100 for the discovery and leaves 50, too little for the evolution tried next.
    Model().currentMoney = 150;
    ASSERT_TRUE(game->DiscoverFruitLevel(tomato, 1));
    EXPECT_EQ(tomato.fruitLevelDiscovered, 1);
    EXPECT_DOUBLE_EQ(Model().currentMoney, 50);
    EXPECT_FALSE(game->DiscoverFruitLevel(tomato, 1));
    EXPECT_FALSE(game->EvolveFarm(tomato, 1));  // needs 500, not deducted

    Model().currentMoney = 600;
    ASSERT_TRUE(game->EvolveFarm(tomato, 1));
    EXPECT_EQ(tomato.dynamicModel->level, 1);
    EXPECT_DOUBLE_EQ(tomato.plants(), 0);
    EXPECT_FLOAT_EQ(tomato.fruitValue, 2);
    EXPECT_DOUBLE_EQ(Model().currentMoney, 100);
    EXPECT_DOUBLE_EQ(Farm(1).plants(), 30);  // the other farm goes on
    EXPECT_DOUBLE_EQ(Model().currentLocalQuest->progressValue, 1);
    EXPECT_EQ(games.Count("TOMATO_1"), 1u);
    EXPECT_EQ(saves.saves, 1);
    EXPECT_EQ(transitions.started, std::vector<std::string>{"evolution 0"});
}
