/*
 * Covers how the game picks its current quest and challenge, moves and resets their progress, and
 * unlocks badges. Most tests put quest groups and static data in place, start a save through the
 * harness and read the loaded model. The groups must be there before Start, since the choice is
 * made while the save loads. Tests that loop over cases start the game again for each one,
 * replacing the quest group as they go.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"

using namespace gametest;

namespace {

class GameQuestsTest : public GameHarness {
protected:
    // Replaces the whole group under its key, so a loop can call it once per case. The group is
    // returned so a test can still change it, for example its number of active quests.
    std::shared_ptr<FakeQuestGroup> Quests(std::vector<std::shared_ptr<FakeQuest>> quests) {
        auto group = std::make_shared<FakeQuestGroup>();
        for (auto& q : quests) group->Add(q);
        questGroups.groups["DEFAULT_QUEST"] = group;
        return group;
    }
    std::shared_ptr<FakeQuestGroup> Challenges(std::vector<std::shared_ptr<FakeQuest>> challenges) {
        auto group = std::make_shared<FakeQuestGroup>();
        for (auto& c : challenges) group->Add(c);
        questGroups.groups["CHALLENGES"] = group;
        return group;
    }
    // Makes a quest with a single goal value. Challenges carry a pair of values per farm and are
    // built directly in the tests.
    static std::shared_ptr<FakeQuest> Quest(const std::string& id, const std::string& type, double goal) {
        return std::make_shared<FakeQuest>(id, type, std::vector<double>{goal});
    }
    // Dereferences the current local quest, so a test that expects none has to check the pointer
    // in the model instead.
    LocalQuestModel& Local() { return *Model().currentLocalQuest; }
    // Finds badges by name because no id mapping is set, which makes each achievement id equal to
    // its badge name.
    bool Unlocked(std::string_view badge) const { return games.Count(badge) > 0; }
};

}  // namespace

TEST_F(GameQuestsTest, TheFirstQuestOfTheGroupBecomesCurrentWithItsProgress) {
    Quests({Quest("Q1", "LIFETIME_MONEY", 1e6), Quest("Q2", "FARM_PLANTS", 10)});
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
    // LIFETIME_MONEY takes its progress from this total at load, so the quest starts at 2500 and
    // not at 0.
    save.totalMoneyEarned = 2500;
    Start(save);
    ASSERT_TRUE(Model().currentQuest);
    EXPECT_EQ(Model().currentQuest->Id(), "Q1");
    EXPECT_EQ(Local().id, "Q1");
    EXPECT_EQ(Local().templateId, "Q1_T");
    EXPECT_EQ(Local().serializedType, "LIFETIME_MONEY");
    EXPECT_EQ(Local().type, eQuestType::LIFETIME_MONEY);
    EXPECT_DOUBLE_EQ(Local().progressValue, 2500);
    EXPECT_FALSE(Model().currentChallenge);
}

TEST_F(GameQuestsTest, AGroupWithoutActiveQuestsLeavesTheWayToAChallenge) {
    // Q1 is still in the group; it is the count of 0 that rules the group out.
    Quests({Quest("Q1", "FARM_PLANTS", 10)})->activeQuests = 0;
    Challenges({std::make_shared<FakeQuest>("C1", "FARM_CHALLENGE", std::vector<double>{0, 100}, 3)});
    Start();
    EXPECT_FALSE(Model().currentQuest);
    EXPECT_FALSE(Model().currentLocalQuest);
    ASSERT_TRUE(Model().currentChallenge);
    EXPECT_EQ(Model().currentChallenge->Id(), "C1");
}

TEST_F(GameQuestsTest, ASavedQuestStaysWhileItsGroupHoldsItAndIsReplacedOtherwise) {
    // Q2 is an INFINITY_SEEDS quest, which the second case depends on: its saved type name is
    // unknown and the type becomes FARM_PLANTS, so the type comes from the saved name and not from
    // the group's quest. In the third case the saved id is gone, so Q1 takes over with its own
    // type.
    Quests({Quest("Q1", "FARM_PLANTS", 100), Quest("Q2", "INFINITY_SEEDS", 5)});
    struct Case {
        std::string savedId, savedType, currentId;
        eQuestType type;
    } cases[] = {
        {"Q2", "INFINITY_SEEDS", "Q2", eQuestType::INFINITY_SEEDS},
        {"Q2", "NOT_A_TYPE", "Q2", eQuestType::FARM_PLANTS},
        {"GONE", "INFINITY_SEEDS", "Q1", eQuestType::FARM_PLANTS},
    };
    for (const auto& c : cases) {
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.infinitySeeds = 3;
        save.currentQuest = std::make_shared<LocalQuestModel>();
        save.currentQuest->id = c.savedId;
        save.currentQuest->serializedType = c.savedType;
        // A value none of the cases expects, so a type copied from the save would fail the checks.
        save.currentQuest->type = eQuestType::MAX_TYPE;  // never read from the save
        Start(save);
        EXPECT_EQ(Model().currentQuest->Id(), c.currentId) << c.savedId;
        EXPECT_EQ(Local().type, c.type) << c.savedType;
    }
    // Belongs to the last case, where the current quest counts plants: the 3 seeds in the save
    // must not show up as progress.
    EXPECT_DOUBLE_EQ(Local().progressValue, 0);
}

TEST_F(GameQuestsTest, ProgressNeverGoesDownAndCrossingTheGoalRefreshesTheQuestButtonOnce) {
    Quests({Quest("Q1", "CASH_MONEY", 100)});
    Start();
    game->SetQuestProgress(eQuestType::CASH_MONEY, 60);
    // 40 is below the 60 already reached, so it changes nothing.
    game->SetQuestProgress(eQuestType::CASH_MONEY, 40);
    game->SetQuestProgress(eQuestType::MONEY_SECOND, 90);  // another type
    EXPECT_DOUBLE_EQ(Local().progressValue, 60);
    // 150 crosses the goal of 100 and causes the refresh. The 200 that follows still raises the
    // progress, but the goal was already passed, so the count stays at 1.
    game->SetQuestProgress(eQuestType::CASH_MONEY, 150);
    game->SetQuestProgress(eQuestType::CASH_MONEY, 200);
    EXPECT_DOUBLE_EQ(Local().progressValue, 200);
    EXPECT_EQ(screens.menu.questButtonRefreshes, 1);
}

TEST_F(GameQuestsTest, InLiveEventModeOnlyIncreasesMoveTheQuest) {
    Quests({Quest("Q1", "RESEARCH_AMOUNT", 10)});
    Start();
    // Switched on after Start, so loading runs in normal mode and just the calls below see the
    // event mode.
    events.eventModeActive = true;
    game->SetQuestProgress(eQuestType::RESEARCH_AMOUNT, 5);
    EXPECT_DOUBLE_EQ(Local().progressValue, 0);
    // The steps add up to 4 and then 11, so the second one crosses the goal of 10. The plants step
    // is of another type and must not count.
    game->IncreaseQuestProgress(eQuestType::RESEARCH_AMOUNT, 4);
    game->IncreaseQuestProgress(eQuestType::RESEARCH_AMOUNT, 7);
    game->IncreaseQuestProgress(eQuestType::FARM_PLANTS, 7);
    EXPECT_DOUBLE_EQ(Local().progressValue, 11);
    EXPECT_EQ(screens.menu.questButtonRefreshes, 1);
}

TEST_F(GameQuestsTest, AResetStartsAStateQuestAgainAndKeepsItsBest) {
    Quests({Quest("Q1", "LIFETIME_MONEY", 1e9)});
    Start();
    // Far below the goal of 1e9, so the quest is incomplete when the prestige resets it. The 5e6
    // reached moves to the highest value while the progress returns to 0.
    Model().totalMoneyEarned = 5e6;
    game->RefreshQuestProgress();
    game->DoPrestige(2, false);
    EXPECT_DOUBLE_EQ(Local().progressValue, 0);
    EXPECT_DOUBLE_EQ(Local().highestProgressValue, 5e6);

    struct Case {
        std::string type;
        double progress, goal, after;
    } cases[] = {
        {"RESEARCH_AMOUNT", 4, 10, 4},  // raised by events only: kept
        {"FARM_PLANTS", 12, 10, 12},     // already complete: kept
        {"FARM_PLANTS", 8, 10, 0},
    };
    for (const auto& c : cases) {
        Quests({Quest("Q1", c.type, c.goal)});
        Start();
        // Written directly, since the save has no plants or purchases that would lead to these
        // numbers. Of the three cases, only 8 of 10 plants is both incomplete and readable from
        // the state, so it alone drops to 0.
        Local().progressValue = c.progress;
        game->ResetQuestProgress();
        EXPECT_DOUBLE_EQ(Local().progressValue, c.after) << c.type << " " << c.progress;
    }
}

TEST_F(GameQuestsTest, ProgressFollowsTheStateByQuestType) {
    // The two tier 2 researches have 4 and 6 levels, which makes 10 levels in the tier. T1 lies
    // outside the tier, so farm 0's level in it must not count towards FARM_TIER.
    AddResearch(TestResearch("T2A", eResearchType::FRUITS_MULT, 2, 0.1, 4, {1}));
    AddResearch(TestResearch("T2B", eResearchType::MAX_PLANTS_MULT, 2, 0.1, 6, {1}));
    AddResearch(TestResearch("T1", eResearchType::VEHICLE_CAPACITY_MULT, 1, 0.5, 6, {1}));
    std::vector<SaveFarmModel> farms(4, TestSaveFarm());
    // The fourth farm is the watermelon farm, so its level gives the evolution quest a progress of
    // 3.
    farms[3].level = 3;
    farms[1].vehicleLevels = {0, 0};  // 120 products: 12 boxes
    farms[2].vehicleLevels = {1};     // 120 products
    farms[0].researchLevels = std::map<std::string, int>{{"T2A", 4}, {"T1", 1}};  // tier 2: 4 of 10
    farms[2].researchLevels = std::map<std::string, int>{{"T2A", 2}, {"T2B", 6}};  // tier 2: 8 of 10
    farms[0].vehicleLevels = {0};     // 60 x 1.5 = 90 products
    struct Case {
        std::string type;
        double goal, expected;
    } cases[] = {
        {"WATERMELON_EVOLUTION", 5, 3},
        {"UNLOCK_COCONUT_FARM", 1, 1},
        {"TRANSPORT_CAPACITY", 100, 12},  // the largest in boxes, whatever the farm order
        {"FARM_TIER", 2, 2 * 0.8f},
        {"INFINITY_SEEDS", 100, 9},
    };
    // For FARM_TIER the best farm counts: farm 2 has 2 + 6 = 8 of 10 levels, so the progress is 2
    // x 0.8 = 1.6, while farm 0 has 4 of 10. For transport, farm 0 reaches 9 boxes and farms 1 and
    // 2 reach 12.
    for (const auto& c : cases) {
        Quests({Quest("Q1", c.type, c.goal)});
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = farms;
        save.infinitySeeds = 9;
        Start(save);
        // Compared with a tolerance because 0.8f is not exactly 0.8 once widened to double.
        EXPECT_NEAR(Local().progressValue, c.expected, 1e-6) << c.type;
    }
}

TEST_F(GameQuestsTest, BuyingAResearchOfTheQuestsTierRefreshesAFarmTierQuest) {
    AddResearch(TestResearch("T2", eResearchType::FRUITS_MULT, 2, 0.1, 4, {1}));
    Quests({Quest("Q1", "FARM_TIER", 2)});
    Start({TestSaveFarm()}, 100);
    // No refresh is called here, so the purchase itself has to update the quest. One of 4 levels
    // is a quarter, which gives 2 x 0.25 = 0.5.
    farmSystem.UpgradeResearch(Farm(0), *Farm(0).GetResearch("T2"), 1);
    EXPECT_NEAR(Local().progressValue, 2 * 0.25, 1e-6);
}

TEST_F(GameQuestsTest, AChallengeIsChosenWhenItsGroupIsNotCompletedAndEveryFarmIsAtItsLevel) {
    // The goal values come in pairs, one pair per farm, each starting with the level asked for.
    // Against two farms at level 0, THREE_FARMS asks for one farm too many and HIGHER wants level
    // 1 on the first farm. FITS asks for 0.9 and still matches level 0, so the fraction does not
    // count.
    Challenges({
        std::make_shared<FakeQuest>("DONE", "FARM_CHALLENGE", std::vector<double>{0, 1}, 1),
        std::make_shared<FakeQuest>("THREE_FARMS", "FARM_CHALLENGE", std::vector<double>{0, 1, 0, 1, 0, 1}, 2),
        std::make_shared<FakeQuest>("HIGHER", "FARM_CHALLENGE", std::vector<double>{1, 1, 0, 1}, 3),
        std::make_shared<FakeQuest>("FITS", "FARM_CHALLENGE", std::vector<double>{0.9, 1, 0, 1}, 4, 5),
    });
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
    // Both farms stay at level 0. The entry added next under key 1 marks that group as completed,
    // which rules out DONE although its level would fit; an empty entry is enough.
    save.farms = std::vector<SaveFarmModel>(2, TestSaveFarm());
    (*save.currentLocalChallenges)[1] = std::make_shared<LocalQuestModel>();
    Start(save);
    ASSERT_TRUE(Model().currentChallenge);
    EXPECT_EQ(Model().currentChallenge->Id(), "FITS");
    EXPECT_EQ(Model().currentLocalChallenge->id, "FITS");
    EXPECT_EQ(Model().currentLocalChallenge->serializedType, "FARM_CHALLENGE");
    EXPECT_EQ(Model().currentLocalChallenge->type, eQuestType::FARM_CHALLENGE);
    EXPECT_EQ(Model().currentLocalChallenge->tier, 5);
}

TEST_F(GameQuestsTest, LoadingUnlocksTheBadgesTheStateHasEarned) {
    // Four kitchens at level 1 hold 100 plants each, leaving room for the 300 set below.
    std::vector<SaveFarmModel> farms(3, TestSaveFarm({1, 1, 1, 1}));
    farms[0].level = 3;  // the top fruit of four
    farms[0].plants = 300;
    farms[1].level = 3;
    farms[2].level = 3;
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
    save.farms = farms;
    save.money = 2e9;
    Start(save);
    // FRUITS_MAX needs just the farms that exist, since there is no fourth one here. FARM_TIER_ALL
    // is expected because the test data defines no research tiers, so none is left to complete.
    for (const char* badge : {"FARM_PLANTS_1", "CASH_MONEY_1", "CASH_MONEY_2", "TOMATO_1", "TOMATO_3", "TOMATO_MAX",
                              "BANANA_2", "BANANA_MAX", "COCONUT_MAX", "FRUITS_MAX", "BANANA_FARM", "COCONUT_FARM",
                              "FARM_TIER_ALL"})
        EXPECT_TRUE(Unlocked(badge)) << badge;
    for (const char* badge : {"FARM_PLANTS_2", "CASH_MONEY_3", "TOMATO_4", "BANANA_4", "WATERMELON_FARM"})
        EXPECT_FALSE(Unlocked(badge)) << badge;
}

TEST_F(GameQuestsTest, FarmTierBadgesGoOncePerRefreshToTheFirstFarmThatCompletedTheTier) {
    // Two tiers are defined so that completing all of them differs from completing one.
    for (const char* tier : {"TIER_1", "TIER_2"}) {
        auto t = std::make_shared<ResearchTierStaticModel>();
        t->id = tier;
        data.researchTiers.insert_or_assign(tier, t);
    }
    AddResearch(TestResearch("A", eResearchType::FRUITS_MULT, 1, 0.1, 2, {1}));
    AddResearch(TestResearch("B", eResearchType::FRUITS_MULT, 2, 0.1, 2, {1}));
    std::vector<SaveFarmModel> farms(2, TestSaveFarm());
    // Both farms complete tier 2 and neither has tier 1. TIER_2 must still be reported once and
    // not once per farm, and the full set must wait for tier 1.
    farms[0].researchLevels = std::map<std::string, int>{{"B", 2}};
    farms[1].researchLevels = std::map<std::string, int>{{"B", 2}};
    Start({farms});
    EXPECT_EQ(games.Count("FARM_TIER_2"), 1u);
    EXPECT_EQ(games.Count("FARM_TIER_1"), 0u);
    EXPECT_EQ(games.Count("FARM_TIER_ALL"), 0u);

    // Drops the reports made while loading, so the list below holds just what the purchase causes.
    games.unlocked.clear();
    Model().currentMoney = 10;
    farmSystem.UpgradeResearch(Farm(0), *Farm(0).GetResearch("A"), 2);  // a purchase reports without memory
    // Comparing the whole list also checks the order and that nothing else is reported. The
    // purchase takes A to its limit of 2 levels, which completes tier 1 and with it the set.
    EXPECT_EQ(games.unlocked, (std::vector<std::string>{"FARM_TIER_1", "FARM_TIER_2", "FARM_TIER_ALL"}));
}
