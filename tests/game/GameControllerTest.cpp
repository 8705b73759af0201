/*
 * Drives the game controller through enabling, loading, frames, returning from the background and
 * disabling, with fakes around it. A test first prepares the game data, saves or quests, then has
 * the harness start the game, then calls the controller or steps time and reads the game model or
 * what the fakes recorded. The preparation has to come first because enabling is what loads the
 * save and builds the farms from it. The money tests rest on one rate: a plant yields two products
 * a minute, each sold for 1.
 */
#include "game/GameController.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/core/DebugSwitches.h"

using namespace gametest;

namespace {

class GameControllerTest : public GameHarness {
protected:
    // A save with most fields away from their defaults. The plain values at the top level all
    // differ, so one loaded into the wrong model field shows up in the checks.
    SaveModel RichSave() {
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = std::vector<SaveFarmModel>{TestSaveFarm({0, 1}, {1}, {0}, 12.5), TestSaveFarm()};
        (*save.farms)[0].level = 2;
        (*save.farms)[0].extractorLevel = 4;
        (*save.farms)[0].fruitLevelDiscovered = 3;
        (*save.farms)[0].researchLevels = std::map<std::string, int>{{"F1", 2}};
        save.money = 1234.5;
        save.silos = 3;
        save.infinitySeeds = 8;
        save.totalMoneyEarned = 5e6;
        save.totalProductSold = 77;
        save.finishVideoPowerUpTimestamp = 1'000'100;
        save.videoPrizeToCollect = true;
        save.timestamp = 999'000;
        save.lastIdleEventCreation = 555;
        save.dronesCatched = 6;
        save.prestigeDoneCount = 2;
        (*save.tutorialProgress)["MAIN"] = 100000;
        (*save.boosterEndTimestamps)[eBoosterId::BOLT_2] = 1'000'500;
        return save;
    }
};

}  // namespace

TEST_F(GameControllerTest, EnableStartsTheSystemsInOrderAndLoadsTheSlotsSave) {
    Start();
    EXPECT_TRUE(game->isEnabled);
    EXPECT_EQ(events.initializes, 1);
    // The whole list is compared, so the order counts: the map controller is found before the map
    // is refreshed, and selection comes last.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"FindMapController", "RefreshMap", "EnableSelection"}));
    // Adds up to three when each of the systems is enabled once.
    EXPECT_EQ(drones.enables + music.enables + characters.enables, 3);
    EXPECT_EQ(saves.commonLoads, 1);
    EXPECT_EQ(saves.controller, game);
    EXPECT_EQ(saves.farmSystem, &farmSystem);
    EXPECT_EQ(events.controller, game);
    EXPECT_EQ(game->mainMenu, &screens.menu);
    // No save was given, so this is the starter's single farm.
    ASSERT_EQ(farmSystem.modelManager.models.size(), 1u);
    EXPECT_EQ(Farm(0).templateId(), "tomato");
}

TEST_F(GameControllerTest, TheRemoteSaveIsLoadedWhenTheRuleFindsItBetterAndTheStarterWhenThereIsNone) {
    // Connects the fakes without enabling the game, so both saves are in place before the first
    // load.
    Wire();
    saves.local = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Normal));
    // The amounts 1 and 2 serve as labels that tell which of the two saves was loaded.
    saves.local->money = 1;
    saves.remote = std::make_shared<SaveModel>(SaveModel::CreateStarterSave(SaveType::Normal));
    saves.remote->money = 2;
    game->Enable();
    EXPECT_DOUBLE_EQ(Model().currentMoney, 1);
    saves.remoteBetter = true;
    // Enabling again without disabling first reloads the save, and the test relies on that.
    game->Enable();
    EXPECT_DOUBLE_EQ(Model().currentMoney, 2);

    saves.local = saves.remote = nullptr;
    game->Enable();
    // The starter save carries -1 as its time, meaning never saved. The silo payment further down
    // treats it as no time away.
    EXPECT_EQ(Model().timestamp, -1);
    EXPECT_EQ(farmSystem.modelManager.models.size(), 1u);
}

TEST_F(GameControllerTest, LoadingASaveBuildsTheModelAndTheFarms) {
    // Two researches exist in the game data but the save names only F1. The farm must still get an
    // entry for each, with F2 at level 0.
    AddResearch(TestResearch("F1", eResearchType::FRUITS_MULT, 1, 0.1));
    AddResearch(TestResearch("F2", eResearchType::FRUITS_MULT, 1, 0.1));
    SaveModel save = RichSave();
    auto tutorials = save.tutorialProgress;
    auto boosters = save.boosterEndTimestamps;
    Start(save);

    GameModel& m = Model();
    EXPECT_DOUBLE_EQ(m.currentMoney, 1234.5);
    EXPECT_EQ(m.silos.silos, 3);
    EXPECT_DOUBLE_EQ(m.infinitySeeds, 8);
    EXPECT_DOUBLE_EQ(m.totalMoneyEarned, 5e6);
    EXPECT_DOUBLE_EQ(m.totalProductSold, 77);
    EXPECT_EQ(m.finishVideoPowerUpTimestamp, 1'000'100);
    EXPECT_TRUE(m.videoPrizeToCollect);
    EXPECT_EQ(m.timestamp, 999'000);
    EXPECT_EQ(m.lastIdleEventCreation, 555);
    EXPECT_EQ(m.dronesCaught, 6);
    EXPECT_EQ(m.prestigeDoneCount, 2);
    EXPECT_EQ(m.tutorialProgress, saves.local->tutorialProgress);  // taken over, not copied
    EXPECT_EQ(m.GetTutorialProgress("MAIN"), 100000);
    EXPECT_EQ(m.GetBoosterEndTimestamp(eBoosterId::BOLT_2), 1'000'500);

    FarmModel& first = Farm(0);
    EXPECT_EQ(first.id(), 0);
    EXPECT_EQ(first.dynamicModel->level, 2);
    EXPECT_EQ(first.dynamicModel->extractorLevel, 4);
    EXPECT_DOUBLE_EQ(first.plants(), 12.5);
    EXPECT_EQ(first.fruitLevelDiscovered, 3);
    EXPECT_EQ(first.cropPlantModes, (std::vector<int>{-2, -2}));
    ASSERT_EQ(first.researches.size(), 2u);
    EXPECT_EQ(first.researches[0].templateId(), "F1");
    EXPECT_EQ(first.researches[0].level(), 2);
    EXPECT_EQ(first.researches[1].level(), 0);
    // Resistance is not among the values set in the save, so a loaded farm is expected to start at
    // its maximum.
    EXPECT_FLOAT_EQ(first.resistance, static_cast<float>(first.maxResistance));
    EXPECT_EQ(Farm(1).templateId(), "banana");  // by type index
    EXPECT_EQ(Farm(1).researches[0].level(), 0);  // no research levels saved
}

TEST_F(GameControllerTest, InLiveEventModeEverySavedFarmPlaysTheEventsFarm) {
    // Has to be in the game data before the start, because the farms are built from templates
    // during the load.
    data.farms.insert_or_assign("event_farm", TestFarm("event_farm", 0));
    events.mode = SaveType::Event;
    events.eventFarmId = "event_farm";
    Start({TestSaveFarm(), TestSaveFarm()});
    EXPECT_EQ(Farm(0).templateId(), "event_farm");
    // Outside an event the second saved farm plays "banana" by its index. Here the index is
    // ignored and both farms use the event's template.
    EXPECT_EQ(Farm(1).templateId(), "event_farm");
}

TEST_F(GameControllerTest, ASecondLoadReplacesTheFarmsAndAFarmWithoutATemplateIsLeftOut) {
    Start({TestSaveFarm(), TestSaveFarm()});
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
    // Farms 0 to 3 find a template and farm 4 does not, so four models remain. Adding to the two
    // loaded before would have given six.
    save.farms = std::vector<SaveFarmModel>(5, TestSaveFarm());  // no fifth farm type
    game->LoadSaveModel(save);
    EXPECT_EQ(farmSystem.modelManager.models.size(), 4u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the saved farm 4 has no farm template"));
}

TEST_F(GameControllerTest, TheFrameRunsTheSystemsInOrderOnlyWhileEnabledAndNotPaused) {
    std::vector<std::string> order;
    // All three fakes write into one vector, which makes their order relative to each other
    // visible.
    characters.order = drones.order = music.order = &order;
    // Thirty plants give 60 products a minute, so one second of play earns exactly 1.
    Start({TestSaveFarm({0}, {0}, {0}, 30)});
    game->UpdateGame(1);
    EXPECT_EQ(order, (std::vector<std::string>{"characters", "drones", "music"}));
    EXPECT_NEAR(Model().currentMoney, 1, 1e-6);

    game->isDebugPaused = true;
    game->UpdateGame(1);
    // The pause is lifted before the stop, so the next frame is held back by the stopped state
    // alone.
    game->isDebugPaused = false;
    game->Stop();
    game->UpdateGame(1);
    // Still the three entries of the first frame: neither the paused nor the stopped frame reached
    // a system.
    EXPECT_EQ(order.size(), 3u);
    EXPECT_NEAR(Model().currentMoney, 1, 1e-6);
}

TEST_F(GameControllerTest, TheDebugOverlaysSwitchPausesTheFrameUntilTheNextEnable) {
    Start({TestSaveFarm({0}, {0}, {0}, 30)});
    // Goes through the switch's label as the overlay does, and succeeds only if the controller has
    // registered it.
    ASSERT_TRUE(platform::DebugSwitches::Current().Toggle(GameController::kDebugPauseLabel));
    EXPECT_TRUE(game->isDebugPaused);
    double money = Model().currentMoney;
    game->UpdateGame(1);
    EXPECT_EQ(Model().currentMoney, money);
    // Enabling clears the pause, so a game started again does not stay frozen by an earlier
    // toggle.
    game->Enable();
    EXPECT_FALSE(game->isDebugPaused);
}

TEST_F(GameControllerTest, AReachedEventRewardOpensItsPopupOnceInEventMode) {
    auto reward = std::make_shared<IdleEventRewardStaticModel>();
    reward->id = "R1";
    events.readyReward = reward;
    // Equal to the products sold in the save, so the reward counts as reached at exactly its
    // amount.
    events.readyAt = 77;
    Start(RichSave());  // 77 products sold
    events.shouldCheck = true;
    // A frame of zero length sells nothing, so the products stay at 77 and only the event mode
    // decides.
    game->UpdateGame(0);
    EXPECT_TRUE(screens.rewardPopups.empty());  // not in event mode

    events.eventModeActive = true;
    game->UpdateGame(0);
    // The first of the two frames opens the popup and clears the check flag, so this one must not
    // open another.
    game->UpdateGame(0);
    ASSERT_EQ(screens.rewardPopups.size(), 1u);
    EXPECT_EQ(screens.rewardPopups[0], reward);
    EXPECT_FALSE(events.shouldCheck);
}

TEST_F(GameControllerTest, ComingBackPaysTheMoneyEarnedWhileAwayUpToTheSilos) {
    struct Case {
        int savedAgo;
        bool restarting;
        double expected;
    } cases[] = {
        {100, false, 100 * 40.0 / 60},    // 20 plants: 40 products a minute
        {7200, false, 3600 * 40.0 / 60},  // one silo holds an hour
        {100, true, 0},                   // a restart is under way
        {-1, false, 0},                   // never saved
    };
    // Worked through: 100 s at 40 products a minute pays about 66.67. For 7200 s away, the single
    // silo caps the time at 3600 s, which pays 2400.
    for (const auto& c : cases) {
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = std::vector<SaveFarmModel>{TestSaveFarm({0}, {0}, {0}, 20)};
        save.timestamp = c.savedAgo < 0 ? -1 : clock.now - c.savedAgo;
        // Loads a fresh save for each case, so money and total earnings begin at zero every time.
        Start(save);
        // Without the pause, the frames stepped below would add their own income to the payment
        // being measured.
        game->isDebugPaused = true;  // only the return pays
        restartUnderWay = c.restarting;
        game->OnApplicationPause(true);
        game->OnApplicationPause(false);
        // The payment waits 0.1 s after the return. Three steps end before that and the six that
        // follow go past it.
        Step(3);
        EXPECT_DOUBLE_EQ(Model().currentMoney, 0) << "paid before 0.1 s";
        Step(6);
        EXPECT_NEAR(Model().currentMoney, c.expected, 1e-6) << c.savedAgo;
        EXPECT_NEAR(Model().totalMoneyEarned, c.expected, 1e-6);
    }
}

TEST_F(GameControllerTest, TheVideoPowerUpGrowsByAVideoAndNeverPastTheLongest) {
    AddResearch(TestResearch("LONGER", eResearchType::VIDEO_POWER_UP_TIME_INCR, 1, 60));
    SaveFarmModel farm = TestSaveFarm();
    farm.researchLevels = std::map<std::string, int>{{"LONGER", 1}};
    Start({farm});
    // The 600 s of a plain video plus 60 from the research at level 1.
    EXPECT_EQ(game->GetVideoBonusDuration(), 660);
    EXPECT_EQ(game->GetMaxVideoPowerUpDuration(), 3600);
    // An end time in the past must not shorten the bonus: 660 s counted from it would leave only
    // 610.
    Model().finishVideoPowerUpTimestamp = clock.now - 50;  // ended: counts from now
    game->AddVideoPowerUp();
    EXPECT_EQ(Model().finishVideoPowerUpTimestamp, clock.now + 660);
    game->AddVideoPowerUp();
    EXPECT_EQ(Model().finishVideoPowerUpTimestamp, clock.now + 1320);
    // Twelve videos would come to 7920 s, so the end stays at the 3600 s limit from now.
    for (int i = 0; i < 10; ++i) game->AddVideoPowerUp();
    EXPECT_EQ(Model().finishVideoPowerUpTimestamp, clock.now + 3600);
}

TEST_F(GameControllerTest, SiloDurationsAddTheResearchIncreaseAndCountTheSilos) {
    Start();
    Model().siloDurationIncrease = 600;
    Model().silos.silos = 3;
    // One silo lasts 3600 + 600 = 4200 s, and the three together 12600 s.
    EXPECT_FLOAT_EQ(game->GetSiloDuration(), 4200);
    EXPECT_FLOAT_EQ(game->GetTotalSilosDuration(), 12600);
}

TEST_F(GameControllerTest, ATransitionOfAKindStopsTheOneRunningAndRunsToItsEnd) {
    Start();
    game->ShowPrestigeLoading(3, 1, false);
    game->ShowPrestigeLoading(4, 1, true);
    // Another kind of transition, so it runs beside the second prestige one and stops nothing.
    game->ShowArcaneLoading(2, 0);
    Step(70);
    EXPECT_EQ(transitions.started, (std::vector<std::string>{"prestige 3 1", "prestige 4 1", "arcane 2 0"}));
    // The first prestige transition is missing here: it started but was stopped by the second
    // before it could end.
    EXPECT_EQ(transitions.finished, (std::vector<std::string>{"prestige 4 1", "arcane 2 0"}));

    game->ShowEvolutionLoading(Farm(0));
    game->StopShowEvolutionLoading();
    Step(70);
    // Still the two from before, because the stopped evolution transition must not report an end.
    EXPECT_EQ(transitions.finished.size(), 2u);
}

TEST_F(GameControllerTest, TutorialArrowsComeFromThePoolAndGoBack) {
    Start();
    game->ShowTutorialArrow({1, 2, 3});
    game->ShowTutorialArrow({4, 5, 6});
    ASSERT_EQ(game->tutorialArrows.size(), 2u);
    EXPECT_EQ(game->tutorialArrows[0]->name(), "ob_flecha");
    EXPECT_EQ(game->tutorialArrows[1]->transform.localPosition, (platform::Vector3{4, 5, 6}));
    // Hiding empties the controller's list, so a copy is kept to compare with what went back to
    // the pool.
    auto arrows = game->tutorialArrows;
    game->HideTutorialArrows();
    EXPECT_EQ(world.returned, arrows);
    EXPECT_TRUE(game->tutorialArrows.empty());
}

TEST_F(GameControllerTest, DisableStopsTheGameAndForgetsWhatEnableFound) {
    Start();
    // One transition of each kind is left running, so disabling has to stop all three.
    game->ShowPrestigeLoading(1, 0, false);
    game->ShowEvolutionLoading(Farm(0));
    game->ShowArcaneLoading(1, 0);
    game->Disable();
    EXPECT_FALSE(game->isEnabled);
    // The menu belongs to the screens and is only borrowed, so both the controller and the farm
    // system must let go of it.
    EXPECT_EQ(game->mainMenu, nullptr);
    EXPECT_EQ(farmSystem.mainMenu, nullptr);
    EXPECT_EQ(screens.inputCleared, 1);
    EXPECT_EQ(world.calls.back(), "DisableSelection");
    EXPECT_NE(std::find(world.calls.begin(), world.calls.end(), "ForgetMapController"), world.calls.end());
    // The same 70 steps let transitions finish in the test above, so an empty list here means they
    // were stopped and are not just slow.
    Step(70);
    EXPECT_TRUE(transitions.finished.empty());
}

TEST_F(GameControllerTest, PremiumResearchesComeFromThePlayersRecordsAndRefreshFromThem) {
    // Level 1 counts as purchased and level 0 does not, although both researches have a record.
    AddPremium(TestResearch("SCIENTIFIC", eResearchType::FRUITS_MULT, 1, 0.1), 1);
    AddPremium(TestResearch("CHEF_1", eResearchType::FRUITS_MULT, 1, 0.1), 0);
    auto quests = std::make_shared<FakeQuestGroup>();
    quests->Add(std::make_shared<FakeQuest>("Q1", "EPIC_AMOUNT", std::vector<double>{5}));
    // Registered before the start, so the game has this group to take its current quest from.
    questGroups.groups["DEFAULT_QUEST"] = quests;
    Start();
    EXPECT_TRUE(game->IsPremiumResearchPurchased("SCIENTIFIC"));
    EXPECT_FALSE(game->IsPremiumResearchPurchased("CHEF_1"));
    // The quest's progress is the sum of the premium levels, here 1 + 0.
    EXPECT_DOUBLE_EQ(Model().currentLocalQuest->progressValue, 1);

    auto record = std::make_shared<ResearchDynamicModel>();
    record->templateId = "CHEF_1";
    record->level = 3;
    GameDynamicModel::PremiumResearches reply{{"CHEF_1", record}};
    dynamicModel.SetPremiumResearches(json, reply);
    // Setting the records does not by itself promise a change in the game model, so the refresh
    // follows it. The reply names only CHEF_1 and SCIENTIFIC keeps its level, which makes the
    // progress 1 + 3 = 4.
    game->RefreshPremiumResearches();
    EXPECT_EQ(Model().GetResearchByTemplateId("CHEF_1")->level(), 3);
    EXPECT_DOUBLE_EQ(Model().currentLocalQuest->progressValue, 4);
}
