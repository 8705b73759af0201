// The shipped quest popup and daily reward popup (menu scene "Quests") over a
// running game whose quest groups come from the player state: the current
// quest and its claim, the calendar of days and today's claim, and the
// start-up step that shows the daily reward.
#include "screens/quests/QuestPopup.h"

#include "QuestScreensFixture.h"
#include "screens/quests/DailyRewardPopup.h"

namespace {

using namespace screenstest;

// Drives both popups from one pair of JSON texts, the templates here and the player's records
// below, which Prepare loads before a menu opens. A claim goes from a tap to one call kept by the
// engine, with the gems granted and the HUD's counter locked at once, and then waits for Answer to
// play the reply. After a refusal the quest popup stays open, while the daily one closes. The last
// test comes in through the start-up task, which has to decide by itself whether to show the daily
// popup.
const char* kQuestPopupData = R"({
  "quests": {
    "QA": {"id": "QA", "reward_resource": ["gems"], "reward_amount": [1250], "goal_check": ["LOCAL"],
           "goal_parameter": ["FARM_PLANTS"], "local_goal_values": [20.0], "local_reward_resource": "gems"},
    "QB": {"id": "QB", "reward_resource": ["none"], "goal_parameter": ["TOMATO_EVOLUTION"], "local_goal_values": [3.0],
           "local_reward_resource": "seeds", "local_reward_amount": 2.0},
    "D1": {"id": "D1", "resolved_at_server": true, "reward_resource": ["gems"], "reward_amount": [10], "icon": "icon_gems"},
    "D2": {"id": "D2", "resolved_at_server": true, "reward_resource": ["gems"], "reward_amount": [1500], "icon": "icon_gems"},
    "D3": {"id": "D3", "resolved_at_server": true, "reward_resource": ["none"], "reward_amount": [1], "reward_gacha": "BOX",
           "icon": "booster_bolt_4"}
  },
  "questGroups": {
    "DEFAULT_QUEST": {"id": "DEFAULT_QUEST", "start_date": 0, "end_date": 2147483647, "active_quests": 1, "quests": ["QA", "QB"]},
    "DAILY_QUEST": {"id": "DAILY_QUEST", "start_date": 0, "end_date": 2147483647, "active_quests": 1, "quests": ["D1", "D2", "D3"]}
  }})";

// Day 1 claimed; day 2 is today's (completed), day 3 marked completed by mistake.
const char* kQuestPopupPlayer = R"({
  "quests": {
    "QA": {"id": "QA", "template_id": "QA"}, "QB": {"id": "QB", "template_id": "QB"},
    "D2": {"id": "D2", "template_id": "D2", "is_completed": true},
    "D3": {"id": "D3", "template_id": "D3", "is_completed": true}
  },
  "questGroups": {
    "DEFAULT_QUEST": {"id": "DEFAULT_QUEST", "template_id": "DEFAULT_QUEST", "quests": ["QA", "QB"]},
    "DAILY_QUEST": {"id": "DAILY_QUEST", "template_id": "DAILY_QUEST", "quests": ["D2", "D3"]}
  }})";

// ShowHud must come before the popup opens, since the claim tests check the lock on the HUD's gem
// counter. Text and Shown take paths below this popup's panel.
class QuestPopupTest : public QuestScreensFixture {
protected:
    QuestPopup& Open() {
        Prepare(kQuestPopupData, kQuestPopupPlayer, {TestSaveFarm()});
        ShowHud();
        return OpenMenu<QuestPopup>("QuestPopup");
    }
    std::string Text(const std::string& part) { return driver.Text("QuestPopup/Panel/" + part); }
    bool Shown(const std::string& part) { return driver.IsVisible("QuestPopup/Panel/" + part); }
};

}  // namespace

TEST_F(QuestPopupTest, TheCurrentQuestShowsItsPlaceGoalAndServerReward) {
    QuestPopup& popup = Open();
    // The quest is chosen when the game starts on the player's groups, and the texts below are
    // drawn from it.
    ASSERT_TRUE(Model().currentQuest);
    // QA is the first of the two quests in the group's template.
    EXPECT_EQ(Text("Count"), "1/2");
    EXPECT_EQ(Text("Name"), "QA");
    // The goal of 20 from local_goal_values is filled into the description.
    EXPECT_EQ(Text("Description"), "QA_DESC(20)");
    EXPECT_EQ(Text("Reward/Amount"), "1,250") << "the device's thousands separators";
    EXPECT_EQ(driver.Sprite("QuestPopup/Panel/Reward/Icon"), "icon_gem");
    EXPECT_EQ(popup.rewardType(), QuestPopup::eRewardType::GEMS);
    EXPECT_EQ(Text("Title"), "UI_QUEST_POPUP_TITLE_IN_PROGRESS");
    // The two claim buttons stand in for each other: the disabled one is shown until the quest can
    // be claimed.
    EXPECT_FALSE(Shown("ClaimButton"));
    EXPECT_TRUE(Shown("DisabledClaimButton"));
    EXPECT_FALSE(Shown("RequiresOnline"));
}

TEST_F(QuestPopupTest, ReachingTheGoalWhileOpenSwitchesOnceAndOfflineNeedsTheConnection) {
    Open();
    // Just short of the goal of 20, so a progress rounded up to 20 would complete the quest too
    // early.
    Model().currentLocalQuest->progressValue = 19.8;
    Step();
    EXPECT_EQ(Text("Title"), "UI_QUEST_POPUP_TITLE_IN_PROGRESS");
    // Set before the goal is reached, because the popup draws the completed state once, at the
    // switch, and takes the connection into account at that moment.
    account->isOffline = true;
    Model().currentLocalQuest->progressValue = 20;
    Step();
    EXPECT_EQ(Text("Title"), "UI_QUEST_POPUP_TITLE_COMPLETED");
    EXPECT_EQ(driver.Sprite("QuestPopup/Panel/QuestIcon"), "icon_quest_completed");
    EXPECT_FALSE(Shown("ClaimButton"));
    EXPECT_TRUE(Shown("DisabledClaimButton"));
    EXPECT_TRUE(Shown("RequiresOnline"));
    account->isOffline = false;
    Step();
    EXPECT_TRUE(Shown("RequiresOnline")) << "a completed quest is not drawn again";
}

TEST_F(QuestPopupTest, AClaimLocksTheGemsSendsOneCallAndOnTheServersOkFliesAndMovesOn) {
    QuestPopup& popup = Open();
    // Past the goal of 20, which must count as completed just as reaching it exactly does.
    Model().currentLocalQuest->progressValue = 25;
    Step();
    ASSERT_TRUE(Shown("ClaimButton"));
    driver.Tap("QuestPopup/Panel/ClaimButton");
    // Calls the handler directly, so the claim itself has to turn it away whatever state the
    // button is in.
    popup.OnClaimButtonClick();  // a second tap during the claim
    ASSERT_EQ(engineCalls->calls.size(), 1u) << "one claim";
    EXPECT_TRUE(hud->isGemsLocked());
    // 10 gems from Prepare plus 1250, before any reply has come.
    EXPECT_EQ(users->GetResourceAmount("gems"), 1260) << "granted at once";
    // The reply carries the player's new state. Its DEFAULT_QUEST lists QB alone, and merging it
    // into the player's data is what makes QB the current quest.
    Answer(R"({"result": 1, "dynamicData": {"questGroups": {"DEFAULT_QUEST": {"id": "DEFAULT_QUEST",
        "template_id": "DEFAULT_QUEST", "quests": ["QB"]}}}})");
    EXPECT_FALSE(popup.isClaiming());
    ASSERT_TRUE(Model().currentQuest);
    EXPECT_EQ(Model().currentQuest->TemplateId(), "QB") << "the next quest";
    Step(30);
    EXPECT_FALSE(driver.IsVisible("QuestPopup"));
}

TEST_F(QuestPopupTest, ARefusedClaimReleasesTheCounterAndKeepsThePopupOpen) {
    QuestPopup& popup = Open();
    Model().currentLocalQuest->progressValue = 25;
    Step();
    driver.Tap("QuestPopup/Panel/ClaimButton");
    // This reply brings no player state, so the group still holds QA and the popup has to stay
    // usable: the claim ends and the counter is freed.
    Answer(R"({"result": 2, "errorCode": 1101})");
    EXPECT_FALSE(popup.isClaiming());
    EXPECT_FALSE(hud->isGemsLocked());
    Step(30);
    EXPECT_TRUE(driver.IsVisible("QuestPopup"));
}

// Runs without the fixture, so it sets up its own texts and device language, and both scopes must
// last until the final check.
TEST(QuestPopupTextTest, EvolutionGoalsNameTheirFruitInLowerCase) {
    platform::Localization texts;
    // The keys are made of the fruit and its evolution: FRUIT_0_3 is tomato at goal value 3,
    // FRUIT_1_2 banana at 2.
    ASSERT_TRUE(texts.AddSheet("FRUITS", R"({"FRUIT_0_3": {"EN": "Beef Tomato"}, "FRUIT_1_2": {"EN": "Red Banana"}})"));
    platform::LocalizationService::Scope use(texts);
    platform::FixedDeviceLocale english{"English"};
    platform::DeviceLocale::Scope useDevice{english};
    using T = LocalQuestModel::eType;
    EXPECT_EQ(QuestPopup::DescriptionValue(static_cast<int>(T::TOMATO_EVOLUTION), 3), "beef tomato");
    EXPECT_EQ(QuestPopup::DescriptionValue(static_cast<int>(T::BANANA_EVOLUTION), 2), "red banana");
    // A goal that is not an evolution has no fruit to name and is written as a grouped number.
    EXPECT_EQ(QuestPopup::DescriptionValue(static_cast<int>(T::TRANSPORT_CAPACITY), 12500), "12,500");
}

// ---- the daily reward ----------------------------------------------------------

namespace {

// Reuses the quest data and the fixture's setup, but the inherited Text and Shown look inside
// QuestPopup, so these tests give the driver full paths.
class DailyRewardPopupTest : public QuestPopupTest {
protected:
    DailyRewardPopup& OpenDaily() {
        Prepare(kQuestPopupData, kQuestPopupPlayer, {TestSaveFarm()});
        ShowHud();
        return OpenMenu<DailyRewardPopup>("DailyRewardPopup");
    }
    // Days count from 1, as the widgets are named in the scene.
    DailyRewardWidget* Day(int i) { return Menu<DailyRewardWidget>("DailyRewardPopup/Panel/Days/Day" + std::to_string(i)); }
};

}  // namespace

TEST_F(DailyRewardPopupTest, TheCalendarShowsCollectedReadyAndComingDays) {
    OpenDaily();
    using S = corebase::DailyQuestCalendar::eState;
    // D1 is in the template but no longer among the player's quests, which reads as collected. D2
    // is the first one still held and is completed, so it is ready.
    EXPECT_EQ(Day(1)->state(), S::COLLECTED);
    EXPECT_EQ(Day(2)->state(), S::READY);
    EXPECT_EQ(Day(3)->state(), S::COMING) << "only today's day can be completed";
    // The mistaken mark on D3 is cleared in the quest itself, not just left out of the drawing.
    EXPECT_FALSE(Group("DAILY_QUEST")->Quests.at("D3")->IsCompleted());
    // The group has three days, so the scene's spare widget is hidden.
    EXPECT_FALSE(driver.IsVisible("DailyRewardPopup/Panel/Days/Day4"));
    EXPECT_EQ(driver.Text("DailyRewardPopup/Panel/Days/Day2/AmountFrame/Amount"), "+1,500");
    EXPECT_EQ(driver.Text("DailyRewardPopup/Panel/Today/Day"), "D2");
    // The description gets the plain number 1500, while the calendar's frame above groups it as
    // +1,500.
    EXPECT_EQ(driver.Text("DailyRewardPopup/Panel/Today/Gems"), "D2_DESC(1500)");
    EXPECT_FALSE(driver.IsVisible("DailyRewardPopup/Panel/Today/Name"));
}

TEST_F(DailyRewardPopupTest, TodaysClaimIsSentOnceAndTheGemsFlyOnTheServersOk) {
    DailyRewardPopup& popup = OpenDaily();
    driver.Tap("DailyRewardPopup/Panel/ClaimButton");
    popup.OnClaimQuestClick();
    ASSERT_EQ(engineCalls->calls.size(), 1u);
    EXPECT_TRUE(hud->isGemsLocked());
    EXPECT_EQ(users->GetResourceAmount("gems"), 1510);
    // Checked before Answer: the claimed day goes at once, whereas the quest popup moves on with
    // the reply.
    EXPECT_FALSE(Group("DAILY_QUEST")->Quests.count("D2")) << "the day left the group";
    Answer(R"({"result": 1, "questGachaReward": {"gacha": []}})");
    EXPECT_FALSE(popup.claiming);
    Step(30);
    EXPECT_FALSE(driver.IsVisible("DailyRewardPopup"));
}

TEST_F(DailyRewardPopupTest, ARefusedClaimReleasesTheGemsAndCloses) {
    DailyRewardPopup& popup = OpenDaily();
    driver.Tap("DailyRewardPopup/Panel/ClaimButton");
    Answer(R"({"result": 2, "errorCode": 1101})");
    EXPECT_FALSE(popup.claiming);
    EXPECT_FALSE(hud->isGemsLocked());
    Step(30);
    // Unlike the quest popup, this one closes after a refusal too.
    EXPECT_FALSE(driver.IsVisible("DailyRewardPopup"));
}

TEST_F(DailyRewardPopupTest, TheStartUpStepShowsTheReadyDayOnlineAndOutsideTheTutorial) {
    Prepare(kQuestPopupData, kQuestPopupPlayer, {TestSaveFarm()});
    // The menu is loaded but not shown, so a visible popup can only be the task's doing.
    LoadMenus("Quests");
    struct Case {
        bool offline, tutorialShown;
        bool shows;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        account->isOffline = c.offline;
        account->wasMainTutorialShownThisSession = c.tutorialShown;
        auto* object = engine.CreateScene("Task")->CreateRoot("Daily");
        // Each case gets a fresh task, so completed does not carry over from the case before.
        auto* task = object->AddComponent<TaskShowDailyRewardPopup>();
        task->Inject(*container);
        task->DoStart();
        Step();
        auto* popup = Menu<DailyRewardPopup>("DailyRewardPopup");
        EXPECT_EQ(popup->isVisible(), c.shows);
        // With nothing to show, the task completes at once. Otherwise it stays open until the
        // popup has closed.
        EXPECT_EQ(task->completed, !c.shows);
        if (c.shows) {
            // Closing it also clears the way for the later cases, which expect this same popup to
            // be hidden.
            popup->Hide();
            Step(30);
            EXPECT_TRUE(task->completed) << "once the popup has closed";
        }
    }
}
