// The quest, challenge, daily reward, medal and live-event screens of the
// shipped scenes, played through their buttons against orchard-server: the
// daily reward that opens at start-up and its claim; the current quest from
// the HUD's quest button and its claim; the challenge list with its tiers and
// fruit goals, and the challenge banner; the medals list with levels and
// bonuses; the live event's rewards with their countdown, the switch into the
// event and back, and a reached reward announced, refused once, announced
// again and claimed. The mayor on the map opens the quests and the event
// character the live event, picked by a tap on the screen as a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ShippedGame.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameModel.h"
#include "game/model/LocalQuestModel.h"
#include "game/model/MedalModel.h"
#include "platform/assets/Asset.h"
#include "platform/device/PreferenceStore.h"
#include "platform/graphics/Camera.h"
#include "platform/input/CameraRays.h"
#include "platform/scene/WorldTransform.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/RectTransform.h"
#include "platform/text/Localization.h"
#include "presentation/BasicMenu.h"
#include "presentation/MenuProvider.h"
#include "presentation/assets/IAssetProvider.h"
#include "screens/hud/MainMenu.h"
#include "screens/liveevents/IdleEventNotificationPopup.h"
#include "screens/liveevents/IdleEventRewardsPopup.h"
#include "screens/quests/ChallengeWidgets.h"
#include "screens/quests/ChallengesPopup.h"
#include "screens/quests/DailyRewardPopup.h"
#include "screens/quests/MedalsPopup.h"
#include "server/account/UserModel.h"
#include "world/selection/SelectController.h"
#include "world/selection/SelectSystem.h"

namespace {

using apptest::GameStart;
namespace fs = std::filesystem;

// These names root the paths handed to the driver: kDaily + "/Panel/ClaimButton" is the daily
// reward's claim button. kQuest also serves as a menu name for Menu(), so it has to match both the
// scene object and the menu.
constexpr const char* kHud = "MainMenu";
constexpr const char* kDaily = "DailyRewardPopup";
constexpr const char* kQuest = "QuestPopup";
constexpr const char* kChallenges = "ChallengesPopup";
constexpr const char* kMedals = "MedalsPopup";
constexpr const char* kEventRewards = "IdleEventRewardsPopup";
constexpr const char* kAnnouncement = "IdleEventNotificationPopup";

// Expected texts come from the running localization service, so a test checks which key a label
// shows rather than its wording. Changing a translation leaves the tests passing; renaming a key
// means changing them here.
std::string Sheet(const std::string& key, const char* sheet) {
    return platform::LocalizationService::Get().GetText(key, sheet);
}

class ShippedQuestScreensTest : public apptest::ShippedGameTest {
protected:
    // The clocks are pinned before a test calls Begin, so the start-up already sees the pinned
    // time. The live-event fixture below bypasses this method to pin a time of its own.
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
    }

    // One start of the game, played to the running game with the splash screen gone.
    std::unique_ptr<GameStart> Begin(bool keepDailyReward = false) {
        // The flag has to be set between construction and Start. Left false, the daily reward that
        // opens at start-up is closed on the way to the farm; with true it stays open for the test
        // to play.
        auto start = std::make_unique<GameStart>(server.baseUrl(), dataDir);
        start->keepDailyReward = keepDailyReward;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns one. A failed start is therefore recorded and the test still gets the
        // GameStart.
        EXPECT_TRUE(start->Start());
        EXPECT_TRUE(start->ReachGame()) << LogTail();
        start->Step(1);
        // The driver works on the engine of this start, so it belongs to the GameStart returned
        // here. A further call to Begin would replace it.
        driver = std::make_unique<platform::UiTestDriver>(start->engine(), apptest::kFrame);
        return start;
    }
    // T can't be deduced from the arguments, so the caller names it. The provider is resolved from
    // the scene's container on each call and not kept, so the lookup goes to the scene that is
    // current at that moment.
    template <typename T>
    T* Menu(GameStart& start, const char* name) {
        auto* provider = start.SceneContainer().Resolve<presentation::MenuProvider>().get();
        return provider->GetMenuNow<T>(name);
    }
    // Reads the account's balance, not the HUD's label. The two can differ while gems are on their
    // way to the counter, so the daily reward test checks both.
    int Gems(GameStart& start) {
        return start.boot().container().Resolve<server::UserModel>("localplayer")->ResourceAmount("gems");
    }
    // Taps by path and then runs the game for 0.1 seconds so that the click can take effect. A
    // failed tap is recorded but doesn't end the test; what should open afterwards is awaited with
    // StepUntil.
    void Tap(GameStart& start, const std::string& path) {
        EXPECT_TRUE(driver->Tap(path)) << path << ": " << driver->lastError();
        start.Step(0.1);
    }
    // Answers for the present moment and doesn't wait. Use it inside StepUntil for something that
    // is still to appear or go, and by itself once the screen has settled.
    bool Shown(const std::string& path) { return driver->IsVisible(path); }
    std::string Text(const std::string& path) { return driver->Text(path); }

    std::unique_ptr<platform::UiTestDriver> driver;
};

TEST_F(ShippedQuestScreensTest, TheDailyRewardOpensAtStartUpAndTodaysClaimPaysOnce) {
    auto start = Begin(true);
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kDaily); }, 10)) << LogTail();
    const std::string days = std::string(kDaily) + "/Panel/Days/";
    EXPECT_EQ(Text(days + "Day1/Day"), Sheet("DAILY_1", "QUESTS"));
    EXPECT_EQ(Text(days + "Day1/AmountFrame/Amount"), "+10");
    EXPECT_EQ(Text(days + "Day2/AmountFrame/Amount"), "+15");
    EXPECT_EQ(Text(std::string(kDaily) + "/Panel/Today/Day"), Sheet("DAILY_1", "QUESTS")) << "today is the first day";
    // Only the difference between the two colours matters here; neither is fixed to a value, so
    // the palette can change without touching the test.
    EXPECT_NE(driver->ColorOf(days + "Day1"), driver->ColorOf(days + "Day2")) << "ready and coming days differ";

    // The balance is taken before the claim and the later checks are relative to it, so they don't
    // depend on what a new account starts with.
    const int gems = Gems(*start);
    auto* popup = Menu<quorvanta::DailyRewardPopup>(*start, "DailyRewardPopup");
    ASSERT_NE(popup, nullptr);
    // Uses the driver directly, since the Tap helper would run the game for 0.1 seconds. The
    // direct handler call on the next line has to come before any frame has passed, while the
    // first claim is still under way.
    EXPECT_TRUE(driver->Tap(std::string(kDaily) + "/Panel/ClaimButton")) << driver->lastError();
    popup->OnClaimQuestClick();  // a second tap during the claim
    // No step lies between the taps and this check, so the gems can't have waited for a frame.
    // Exactly 10 more, not 20, also shows that the second click paid nothing.
    EXPECT_EQ(Gems(*start), gems + 10) << "granted at once";
    ASSERT_TRUE(start->StepUntil([&] { return !Shown(kDaily); }, 10)) << LogTail();
    // Runs on after the popup has closed, so that a second request or a late correction of the
    // balance would have time to show up before the counts below.
    start->Step(3);
    EXPECT_EQ(RequestsOf("Quests/Claim"), 1) << "one claim";
    EXPECT_EQ(Gems(*start), gems + 10);
    auto* hud = Menu<quorvanta::MainMenu>(*start, "MainMenu");
    EXPECT_FALSE(hud->isGemsLocked());
    EXPECT_EQ(Text(std::string(kHud) + "/TopBar/Gems/Value"), std::to_string(gems + 10)) << "the gems have landed";
}

TEST_F(ShippedQuestScreensTest, TheQuestButtonShowsTheCurrentQuestWhoseClaimMovesToTheNext) {
    auto start = Begin();
    EXPECT_EQ(start->dailyRewardsClosed(), 1) << "the start-up daily reward was closed for the farm";
    Tap(*start, std::string(kHud) + "/TopButtons/Quest");
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kQuest); }, 5)) << LogTail();
    const std::string panel = std::string(kQuest) + "/Panel/";
    EXPECT_EQ(Text(panel + "Count"), "1/9");
    EXPECT_EQ(Text(panel + "CountCaption"), "Quest") << "the count says what it counts";
    EXPECT_EQ(Text(panel + "Name"), Sheet("QUEST_PLANTS_1", "QUESTS"));
    // One bar: the best progress so far lies under the current one, and the count beside it.
    const auto bar = platform::RectTransform::ScreenRectOf(*driver->Find(panel + "ProgressBar"));
    const auto best = platform::RectTransform::ScreenRectOf(*driver->Find(panel + "HighestBar"));
    // Only the vertical place and the height are compared; where the two bars start and end
    // horizontally is left open.
    EXPECT_FLOAT_EQ(bar.y, best.y);
    EXPECT_FLOAT_EQ(bar.height, best.height);
    EXPECT_EQ(Text(panel + "Reward/Amount"), "20");
    EXPECT_EQ(Text(panel + "Title"), Sheet("UI_QUEST_POPUP_TITLE_IN_PROGRESS", "UI"));
    EXPECT_FALSE(Shown(panel + "ClaimButton"));

    start->Controller()->isDebugPaused = true;  // the farm stands still: the test sets the progress
    // The goal is 20, so 5 gives "5 / 20" and leaves the quest unfinished. The value is written
    // straight into the model, and the step after it lets the open popup pick it up.
    start->Controller()->model->currentLocalQuest->progressValue = 5;
    start->Step(0.1);
    EXPECT_EQ(Text(panel + "Progress"), "5 / 20");
    // Reaches the goal exactly: 20 of 20 already counts as completed, which switches the title and
    // makes the claim possible.
    start->Controller()->model->currentLocalQuest->progressValue = 20;
    start->Step(0.1);
    EXPECT_EQ(Text(panel + "Title"), Sheet("UI_QUEST_POPUP_TITLE_COMPLETED", "UI"));
    EXPECT_EQ(Text(panel + "Progress"), "20 / 20");
    const int gems = Gems(*start);
    Tap(*start, panel + "ClaimButton");
    // The 20 gems match the reward amount the popup showed above. As with the daily reward, they
    // are in the account without waiting for the request to be counted.
    EXPECT_EQ(Gems(*start), gems + 20);
    // Waits for the popup to close and for the request to be counted, as either may come first.
    // Because the count must equal 1, a second claim sent before the popup closes would make this
    // wait run out.
    ASSERT_TRUE(start->StepUntil([&] { return !Shown(kQuest) && RequestsOf("Quests/Claim") == 1; }, 10)) << LogTail();
    ASSERT_TRUE(start->Controller()->model->currentQuest);
    EXPECT_EQ(start->Controller()->model->currentQuest->TemplateId(), "QUEST_RESEARCH_1");
}

TEST_F(ShippedQuestScreensTest, WithoutALocalQuestTheButtonListsTheChallengesAndTheBannerAnnouncesThem) {
    auto start = Begin();
    // This reference reaches into the current controller's model, so it holds only while that
    // controller stays. The test never switches modes, which would replace the controller.
    auto& model = *start->Controller()->model;
    start->Controller()->isDebugPaused = true;
    // Both the local quest and the quest are cleared to put the game in the state where no quest
    // is left. The test then calls RefreshQuestButton itself instead of relying on the HUD to
    // notice the change.
    model.currentLocalQuest.reset();
    model.currentQuest.reset();
    auto* hud = Menu<quorvanta::MainMenu>(*start, "MainMenu");
    ASSERT_NE(hud, nullptr);
    hud->RefreshQuestButton();
    start->Step(0.1);
    const std::string banner = std::string(kHud) + "/TopButtons/ChallengeNotification";
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(Text(banner + "/Text"), Sheet("UI_CHALLENGE_NOTIFICATION_MENU_AVAILABLE", "UI"));
    // Together with the 0.1 seconds above, the banner has had 3.6 seconds to disappear. A longer
    // display time in the HUD would need a longer step here.
    start->Step(3.5);
    EXPECT_FALSE(Shown(banner)) << "the banner hides by itself";

    Tap(*start, std::string(kHud) + "/TopButtons/Quest");
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kChallenges); }, 5)) << LogTail();
    auto* popup = Menu<quorvanta::ChallengesPopup>(*start, "ChallengesPopup");
    ASSERT_NE(popup, nullptr);
    auto cells = popup->challengesScroller->list->VisibleCells();
    // The list hands out the cells it currently shows, which may be fewer than the groups. Two are
    // required because the loop below reads the cells at 0 and 1.
    ASSERT_GE(cells.size(), 2u);
    // The four challenge groups are all open: one cell each, in group order, with its tier and fruit goal.
    struct Row { const char* name; const char* rank; const char* plants; };
    // Expected values for each row: the first challenge asks for 40 plants and the second for 100,
    // while both pay 50. SCOPED_TRACE adds the challenge's name to a failure inside the loop.
    const Row rows[] = {{"CHALLENGE_1", "icon_emblem_1", "40"}, {"CHALLENGE_2", "icon_emblem_2", "100"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].name);
        // The list returns its cells under a general type, so each is cast to the challenge
        // widget. The ASSERT stops the test before a cell of another kind could be dereferenced.
        auto* cell = dynamic_cast<quorvanta::ChallengeWidget*>(cells[i]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->rankIcon->sprite, rows[i].rank);
        EXPECT_EQ(cell->challengeFruitWidget->plantsLabel->text, rows[i].plants);
        EXPECT_EQ(cell->rewardLabel->text, "50");
    }
    // The new farm has not discovered the first challenge's fruit yet: its name and goal stay hidden.
    auto* first = dynamic_cast<quorvanta::ChallengeWidget*>(cells[0]);
    EXPECT_EQ(first->nameLabel->text, Sheet("UI_EVOLUTION_POPUP_NOT_DISCOVERED_FRUIT_NAME", "UI"));
    EXPECT_EQ(first->descriptionLabel->text, "????");
    EXPECT_FALSE(first->claimButton->activeSelf()) << "not completed yet";
}

TEST_F(ShippedQuestScreensTest, TheMedalsButtonListsTheMedalsLockedAndAchievedWithTheirBonuses) {
    auto start = Begin();
    auto& model = *start->Controller()->model;
    // Required further down as well: the test calls front() on this list, which is undefined on an
    // empty one.
    ASSERT_FALSE(model.medals.empty()) << "one medal per medal template";
    start->Controller()->isDebugPaused = true;
    auto* medals = Menu<quorvanta::MainMenu>(*start, "MainMenu")->medalsButton.Get();
    ASSERT_NE(medals, nullptr);
    medals->SetActive(true);  // shown from the first farm level on

    // Cell 0 is expected to show the first medal of the model. The test relies on this order when
    // it raises the level of medals.front() and then reads the same path again.
    const std::string cell = std::string(kMedals) + "/Panel/Scroller/Content/Cell 0/";
    Tap(*start, std::string(kHud) + "/BottomBar/Medals");
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kMedals); }, 5)) << LogTail();
    EXPECT_EQ(Text(cell + "Name"), Sheet("MEDAL_HARVEST", "EVENTS"));
    EXPECT_EQ(driver->Sprite(cell + "Icon"), "icon_medal_locked");
    EXPECT_FALSE(Shown(cell + "Objectives")) << "a locked medal shows no levels";
    Tap(*start, std::string(kMedals) + "/Panel/CloseButton");
    // The list is closed before the level changes, so what is tested is a fresh opening with the
    // new level. Whether an open list would follow the change is not covered.
    ASSERT_TRUE(start->StepUntil([&] { return !Shown(kMedals); }, 5));

    // Level 2 has to show in several places: the icon becomes "MEDAL_HARVEST_2", the level value
    // reads 2, and the check mark stands on row 2 but not on row 1, although that level has been
    // passed too.
    model.medals.front().SetLevel(2);
    Tap(*start, std::string(kHud) + "/BottomBar/Medals");
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kMedals); }, 5)) << LogTail();
    EXPECT_EQ(driver->Sprite(cell + "Icon"), "MEDAL_HARVEST_2");
    EXPECT_EQ(Text(cell + "Level/Value"), "2");
    EXPECT_EQ(Text(cell + "BonusDesc"), Sheet("EVENTS_FRUIT_VALUE_MULT_SHORT", "EVENTS"));
    EXPECT_TRUE(Shown(cell + "Objectives/Row2/Check")) << "the mark on the reached level";
    EXPECT_FALSE(Shown(cell + "Objectives/Row1/Check"));
    // Row 3 describes a level not reached yet. Its text is the MEDAL_LEVEL_3 pattern filled with
    // 10, so the test depends on that medal's value for level 3.
    EXPECT_EQ(Text(cell + "Objectives/Row3/Text"),
              platform::LocalizationService::Get().GetFormattedText("MEDAL_LEVEL_3", "EVENTS", 10.0f));

    // The locked medal and every tier of every medal are sprites of the game's atlas.
    auto assets = start->SceneContainer().TryResolve<presentation::IAssetProvider>();
    ASSERT_NE(assets, nullptr);
    // Collects one locked icon plus three tiers per medal; two medals, for instance, would give 7
    // names. The list follows the model, so a newly added medal is checked without a change here.
    std::vector<std::string> names{"icon_medal_locked"};
    for (const auto& medal : model.medals)
        for (int level = 1; level <= 3; ++level) names.push_back(medal.staticModel->GetIcon(level));
    for (const auto& name : names) {
        auto* sprite = assets->ProvideResourceByName<platform::Sprite>(name);
        // Stops at the first missing sprite, since the next line dereferences it. The texture
        // check then catches a sprite that exists but lies outside the atlas.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->texture(), "SpriteAtlas") << name;
    }
}

// Inside the window of the shipped event (EVENT_HARVEST), on a device in the group that plays events.
class ShippedLiveEventScreensTest : public ShippedQuestScreensTest {
protected:
    // Calls the base of the game tests directly and skips the quest fixture's SetUp, which would
    // pin the clocks without this time. The preference is written here because Begin starts the
    // game on the same dataDir, and the folder has to exist before the store writes to it.
    void SetUp() override {
        apptest::ShippedGameTest::SetUp();
        PinClocks(1893500000);
        fs::create_directories(dataDir);
        platform::FilePreferenceStore(dataDir).SetInt(quorvanta::IdleEventSystem::KEY_TEST_AB, 1);
    }
    // Builds a path in the popup's footer: Footer("Timer") gives
    // "IdleEventRewardsPopup/Panel/Footer/Timer".
    std::string Footer(const std::string& part) { return std::string(kEventRewards) + "/Panel/Footer/" + part; }
    // A failed ASSERT in here leaves only this helper, not the test that called it. The test then
    // goes on, and its own checks fail as well.
    void OpenRewards(GameStart& start) {
        Tap(start, std::string(kHud) + "/TopButtons/IdleEvent");
        ASSERT_TRUE(start.StepUntil([&] { return Shown(kEventRewards); }, 5)) << LogTail();
    }
};

// A tap on the screen where the map shows the first active character of that
// kind, picked through the touch selection's ray; false when none shows.
bool TapCharacter(GameStart& start, quorvanta::SelectController::eType type) {
    auto* camera = start.engine().Find("MapCamera");
    if (!camera) return false;
    for (auto* selectable : start.engine().FindObjectsOfType<quorvanta::SelectController>())
        if (selectable->type == type && selectable->gameObject()->activeInHierarchy()) {
            const platform::Vector3 p = platform::WorldToScreenPoint(*camera->GetComponent<platform::Camera>(),
                                                                     platform::WorldPosition(*selectable->gameObject()));
            // Without a positive depth the point isn't in front of the camera, and its x and y are
            // no place a finger could touch. Another character of the same kind may still qualify.
            if (p.z <= 0) continue;
            // The selection receives only the screen point, not the character, so its own ray
            // decides what is hit. A return of true means that a tap was made; the caller still
            // has to check that the right popup opened.
            start.Selection().DoClick({p.x, p.y});
            start.Step(0.1);
            return true;
        }
    return false;
}

TEST_F(ShippedLiveEventScreensTest, TheMayorOpensTheQuestsAndInTheEventTheEventCharacterOpensItsRewards) {
    using eType = quorvanta::SelectController::eType;
    auto start = Begin();
    ASSERT_TRUE(TapCharacter(*start, eType::QUEST)) << "the mayor walks on the first farm";
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kQuest); }, 5)) << "the current quest: " << LogTail();
    // Hides the quest popup through its common base type and gives it a second to go, so that it
    // doesn't cover the HUD button tapped next.
    Menu<presentation::BasicMenu>(*start, kQuest)->Hide();
    start->Step(1);

    // A Ref tests false once its object is gone. Holding the old controller this way lets the wait
    // below tell the event's controller from the one still there at the moment of the tap.
    platform::Ref<quorvanta::GameController> normal = start->Controller();
    OpenRewards(*start);
    Tap(*start, Footer("EnterEvent"));
    // The order of the conditions matters: first the old controller must be gone, then a new one
    // must exist, and only then can isEnabled be read from it. Up to 30 seconds are allowed, as
    // the switch rebuilds the running game.
    ASSERT_TRUE(start->StepUntil([&] { return !normal && start->Controller() && start->Controller()->isEnabled; }, 30))
        << LogTail();
    start->Step(1);
    // The driver is made anew after the switch, before any path is looked up in the event's
    // screens.
    driver = std::make_unique<platform::UiTestDriver>(start->engine(), apptest::kFrame);
    // The rewards popup was open when the switch began. If it were still showing, the wait after
    // the character's tap would pass without the tap having done anything.
    ASSERT_FALSE(Shown(kEventRewards));
    ASSERT_TRUE(TapCharacter(*start, eType::IDLE_EVENT)) << "the event character stands in the event";
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kEventRewards); }, 5)) << LogTail();
    EXPECT_TRUE(Shown(Footer("EnterNormal")));
}

TEST_F(ShippedLiveEventScreensTest, TheRewardsShowTheCountdownSwitchModesAndAReachedRewardIsClaimedAfterARefusal) {
    auto start = Begin();
    // This reference is used again after both switches, whereas the controller is replaced by each
    // of them and has to be fetched anew.
    auto& events = start->Events();
    // Depends on the fixture's pinned time and its stored preference. This says that the event is
    // running; IsIdleEventModeActive below says that the player is inside it.
    ASSERT_TRUE(events.IsIdleEventActive());
    OpenRewards(*start);
    auto* popup = Menu<quorvanta::IdleEventRewardsPopup>(*start, "IdleEventRewardsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->secondSubscriptions(), 1);
    const std::string header = std::string(kEventRewards) + "/Panel/Header/";
    EXPECT_EQ(Text(header + "Title"), Sheet("EVENT_HARVEST_TITLE", "EVENTS"));
    EXPECT_EQ(Text(Footer("Medal/Title")), Sheet("MEDAL_HARVEST", "EVENTS"));
    const std::string timer = Text(Footer("Timer"));
    // rfind with position 0 looks for the text at the very start, so a result of 0 means "begins
    // with". The pattern is filled with an empty time, which leaves the label alone; the remaining
    // time itself isn't compared.
    EXPECT_EQ(timer.rfind(platform::LocalizationService::Get().GetFormattedText("UI_ENDS_IN", "UI", ""), 0), 0u) << timer;
    // The three footer states exclude each other. In the normal game the way into the event is
    // offered, and inside it the way back.
    EXPECT_TRUE(Shown(Footer("EnterEvent")));
    EXPECT_FALSE(Shown(Footer("EnterNormal")));
    EXPECT_FALSE(Shown(Footer("Disabled")));
    // The first reward in the normal game: the event save's progress, a booster with its title.
    const std::string cell = std::string(kEventRewards) + "/Panel/Scroller/Content/Cell 0/";
    EXPECT_EQ(Text(cell + "Bar/Objective"), "0/5,000");
    EXPECT_EQ(Text(cell + "Title"), platform::LocalizationService::Get().GetFormattedText("UI_BOLT_2_REWARD", "UI", 1));
    EXPECT_EQ(driver->Sprite(cell + "Check"), "icon_objetive_event_incompleted");

    platform::Ref<quorvanta::GameController> normal = start->Controller();
    Tap(*start, Footer("EnterEvent"));
    ASSERT_TRUE(start->StepUntil([&] { return !normal && start->Controller() && start->Controller()->isEnabled; }, 30))
        << LogTail();
    ASSERT_TRUE(events.IsIdleEventModeActive());
    start->Step(1);
    driver = std::make_unique<platform::UiTestDriver>(start->engine(), apptest::kFrame);

    // A reached reward is announced; its first claim never gets through, so it is announced again.
    SetFault({{"kind", "drop"}, {"path", "LiveEvent/ClaimReward"}, {"times", "3"}});  // every attempt of one call
    // Exactly the first reward's goal, so the announcement shows "5,000/5,000" and the completed
    // icon. The second reward needs 50,000 and stays out of reach.
    start->Controller()->model->totalProductSold = 5000;
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kAnnouncement); }, 5)) << LogTail();
    EXPECT_EQ(Text(std::string(kAnnouncement) + "/Panel/Reward/Bar/Objective"), "5,000/5,000");
    EXPECT_EQ(driver->Sprite(std::string(kAnnouncement) + "/Panel/Reward/Check"), "icon_upgrade_completed");
    Tap(*start, std::string(kAnnouncement) + "/Panel/AcceptButton");
    // The log line marks the end of the refused claim. Waiting for it first means that the
    // announcement awaited next is looked for after the failure, not right after the tap.
    ASSERT_TRUE(start->StepUntil([&] { return log.Contains(platform::LogLevel::Info, "#IDLE EVENT# claim failed"); }, 10))
        << LogTail();
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kAnnouncement); }, 5)) << "announced anew: " << LogTail();
    Tap(*start, std::string(kAnnouncement) + "/Panel/AcceptButton");
    ASSERT_TRUE(start->StepUntil([&] { return log.Contains(platform::LogLevel::Info, "#IDLE EVENT# claim succeed"); }, 10))
        << LogTail();
    start->Step(1);
    // The total still stands at the goal, so a reward that remained unclaimed would be announced
    // again. The second before this check gives it the time to do so.
    EXPECT_FALSE(Shown(kAnnouncement));
    // At least one refused and one accepted claim. The count isn't exact because a single call may
    // make several attempts.
    EXPECT_GE(RequestsOf("LiveEvent/ClaimReward"), 2);

    // In the event the rewards follow the running game each second, and the switch leads back.
    OpenRewards(*start);
    EXPECT_TRUE(Shown(Footer("EnterNormal")));
    EXPECT_FALSE(Shown(Footer("EnterEvent")));
    // Changed while the popup is open, to see that it follows the model. The 1.5 seconds cover at
    // least one of its updates each second; cell 1 then reads 6,000 of its goal of 50,000.
    start->Controller()->model->totalProductSold = 6000;
    start->Step(1.5);
    EXPECT_EQ(Text(std::string(kEventRewards) + "/Panel/Scroller/Content/Cell 1/Bar/Objective"), "6,000/50,000");
    // Plays the same part as the earlier Ref: the wait below ends only after the event's
    // controller is gone and an enabled one has taken its place.
    platform::Ref<quorvanta::GameController> inEvent = start->Controller();
    Tap(*start, Footer("EnterNormal"));
    ASSERT_TRUE(start->StepUntil([&] { return !inEvent && start->Controller() && start->Controller()->isEnabled; }, 30))
        << LogTail();
    EXPECT_FALSE(events.IsIdleEventModeActive());
}

}  // namespace
