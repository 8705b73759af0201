// The shipped HUD over a running farm game: what it writes each frame, its
// counters and their locks, the gems subscription, the farms' tap widgets,
// heat colours and alerts, the timers on the server clock, the quest,
// challenge and sale rules, and the screens its buttons open.
#include "screens/hud/MainMenu.h"

#include <algorithm>

#include "ScreensFixture.h"
#include "platform/text/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/text/TestLocalization.h"
#include "presentation/MenuProvider.h"
#include "screens/hud/FlyingResourceWidget.h"
#include "server/account/IAuthenticationSystem.h"
#include "world/map/ProductionLine.h"
#include "world/characters/CharacterController.h"

namespace {

using namespace screenstest;
// Runs the shipped HUD against a real game model and checks what the player would read and see.
// Open starts the farms, makes the account, binds the game and loads the menu, in that order, then
// shows the HUD. Tests change the model, the account or the clock directly and usually call Step
// so that the HUD writes the new state to its labels. Some rules are asked of the HUD by method
// instead: the quest sign, the sales, the heat colour and the event layout. Popups it would open
// are recognised by their log entries.
constexpr const char* kHud = "MainMenu";

// SetUp opens nothing, so a test can register quests, sales or a sign-in service before it calls
// Open, and the HUD meets them on its first show.
class MainMenuTest : public ScreensFixture {
protected:
    // The call is static, so what it clears outlives any one HUD and has to go before the next
    // test opens its own.
    void SetUp() override { MainMenu::ResetSharedAssets(); }

    // The game on the farms, the account with its gems, and the HUD shown.
    MainMenu& Open(std::vector<SaveFarmModel> farms = {TestSaveFarm()}, double money = 0, int gems = 25) {
        Start(std::move(farms), money);
        MakeAccount(gems);
        BindGame();
        LoadMenus("MainMenu");
        hud = Menu<MainMenu>(kHud);
        EXPECT_NE(hud, nullptr);
        // Paused before the first Show, so a value a test puts into the model is still there when
        // the HUD reads it.
        game->isDebugPaused = true;  // the tests move the model themselves
        hud->Show();
        Step();
        return *hud;
    }
    std::string Text(const std::string& path) { return driver.Text(std::string(kHud) + "/" + path); }
    bool Shown(const std::string& path) { return driver.IsVisible(std::string(kHud) + "/" + path); }
    // Counts the account's local subscriptions, which shows whether the HUD is following the gems:
    // 1 while shown, 0 once hidden or destroyed.
    size_t GemObservers() const { return users->localSubscriptions.size(); }

    platform::TestLocalization texts;
    // Declared after texts, so it is destroyed first and the localization is never left pointing
    // at a dead table. Texts come out as their keys, such as "CM_TRILLIONS", unlike in the dialog
    // tests, which expect English.
    platform::LocalizationService::Scope useTexts{texts};
    MainMenu* hud = nullptr;
};

TEST_F(MainMenuTest, TheHudWritesMoneyGemsAndEarningsInTheGamesNotation) {
    Open({TestSaveFarm()}, 1234567, 25);
    EXPECT_TRUE(driver.IsVisible(kHud));
    EXPECT_EQ(Text("TopBar/Money/Value"), "1,234,567");
    EXPECT_EQ(Text("TopBar/Money/Unit"), "");
    EXPECT_EQ(Text("TopBar/Gems/Value"), "25");
    // Large amounts change notation: 3.25e12 becomes "3.250" plus a unit, where 1,234,567 was
    // written out in full with an empty unit.
    Model().moneyEarnings = 2.5e9;
    Model().currentMoney = 3.25e12;
    Step();
    EXPECT_EQ(Text("TopBar/Money/Value"), "3.250");
    EXPECT_EQ(Text("TopBar/Money/Unit"), "CM_TRILLIONS") << "the long unit name, sheet COMMON";
    EXPECT_EQ(Text("TopBar/MoneyEarnings/Value"), "2.500");
    EXPECT_EQ(Text("TopBar/MoneyEarnings/Unit"), "B/sec");
    // No Step follows: the gems label is written by the account's subscription, not by the
    // per-frame update that handles money.
    users->AddResourceAmount("gems", 1000);
    EXPECT_EQ(Text("TopBar/Gems/Value"), "1,025");

    game->isEnabled = false;  // a transition stops the game: the counters freeze
    Model().currentMoney = 5;
    Step();
    EXPECT_EQ(Text("TopBar/Money/Value"), "3.250");
}

TEST_F(MainMenuTest, TheGemsAreFollowedOncePerShowAndReleasedOnHide) {
    Open();
    EXPECT_EQ(GemObservers(), 1u);
    // Several rounds, because a subscription that was added on each show but not released would
    // pass the first check and pile up later.
    for (int i = 0; i < 3; ++i) {
        hud->Hide();
        Step(30);
        EXPECT_EQ(GemObservers(), 0u) << "released when the HUD hides";
        hud->Show();
        Step(30);
        EXPECT_EQ(GemObservers(), 1u) << "one subscription per show, however often it shows";
    }
    hud->Hide();
    Step(30);
    // With the subscription gone the account has 30 gems, but the hidden label keeps its 25.
    users->AddResourceAmount("gems", 5);
    EXPECT_EQ(Text("TopBar/Gems/Value"), "25") << "a hidden HUD is not told";
}

TEST_F(MainMenuTest, CounterLocksHoldUntilTheFlyingRewardLands) {
    Open({TestSaveFarm()}, 100, 25);
    hud->LockMoney();
    hud->LockGems();
    // Both totals move while locked, to 900 and 35, and the labels must stay at 100 and 25 even
    // though frames keep running.
    Model().currentMoney = 900;
    users->AddResourceAmount("gems", 10);
    Step(5);
    EXPECT_EQ(Text("TopBar/Money/Value"), "100");
    EXPECT_EQ(Text("TopBar/Gems/Value"), "25");

    // A gold reward flies to the money counter for one second; landing unlocks it.
    auto* rewards = engine.CreateScene("Rewards");
    auto* provider = rewards->CreateRoot("MenuProvider")->AddComponent<presentation::MenuProvider>();
    auto* flying = rewards->CreateRoot("FlyingGold");
    flying->AddComponent<platform::RectTransform>();
    auto* widget = flying->AddComponent<FlyingResourceWidget>();
    widget->type = FlyingResourceWidget::eType::GOLD;
    // This object is built by hand, so the references the widget needs are set directly before
    // Init starts the flight.
    widget->_menuProvider = provider;
    widget->_musicSystem = sounds;
    widget->Init({540, 960});
    driver.RunSeconds(0.5);
    EXPECT_TRUE(hud->isMoneyLocked()) << "still flying";
    EXPECT_EQ(Text("TopBar/Money/Value"), "100");
    // 1.1 s in total, just past the one-second flight.
    driver.RunSeconds(0.6);
    EXPECT_FALSE(hud->isMoneyLocked()) << "landed";
    EXPECT_EQ(Text("TopBar/Money/Value"), "900") << "the new total at once";
    EXPECT_TRUE(hud->isGemsLocked()) << "a gold reward leaves the gems locked";
    // The whole list is compared, so opening the HUD must not have played anything before the
    // reward's two sounds.
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"ui_win_resource", "ui_count_resource"}));
    // Unlocking writes the held-back total at once, 25 + 10 = 35, without waiting for a frame.
    hud->UnlockGems();
    EXPECT_EQ(Text("TopBar/Gems/Value"), "35");

    // Taken away before it lands, a reward lets its counter go.
    hud->LockGems();
    // Landing switched the object off, so it has to be active again before it can fly a second
    // time.
    flying->SetActive(true);
    widget->type = FlyingResourceWidget::eType::GEMS;
    widget->Init({540, 960});
    driver.RunSeconds(0.3);
    // 0.3 s into the flight. Deactivating the object must release the lock, or the gems counter
    // would stay frozen with no reward left to land.
    flying->SetActive(false);
    EXPECT_FALSE(hud->isGemsLocked());

    // The lock is taken with no reward on its way, so nothing but the hide can clear it.
    hud->LockMoney();
    hud->Hide();
    Step(30);
    EXPECT_FALSE(hud->isMoneyLocked()) << "hiding clears both locks";
    EXPECT_FALSE(hud->isGemsLocked());
}

TEST_F(MainMenuTest, EachFarmShowsItsPlantsAndTapBonusWhileTapped) {
    Open({TestSaveFarm(), TestSaveFarm()});
    // Plants are shown as whole numbers with separators: 1234.4 reads "1,234".
    Farm(0).SetPlants(1234.4);
    Step();
    EXPECT_EQ(Text("Farms/Tab0/Button/Plants"), "1,234");
    EXPECT_TRUE(Shown("Farms/Tab1")) << "a tab per farm";
    EXPECT_FALSE(Shown("Farms/Tab2"));
    EXPECT_FALSE(Shown("Farms/Tab0/TapBonus")) << "full stamina and a multiplier of 1 hide the tap widget";
    Farm(0).tapValueMultiplier = 1.5f;
    Step();
    EXPECT_TRUE(Shown("Farms/Tab0/TapBonus"));
    EXPECT_EQ(Text("Farms/Tab0/TapBonus/Multiplier"), "x1.50");
    // The multiplier goes back to 1 first, so the widget can be shown for the stamina alone.
    Farm(0).tapValueMultiplier = 1;
    Farm(0).resistance = Farm(0).maxResistance * 0.25f;
    Step();
    EXPECT_TRUE(Shown("Farms/Tab0/TapBonus")) << "tired farmers show it too";
    // Heat is the share of stamina used up: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(driver.SliderValue(std::string(kHud) + "/Farms/Tab0/TapBonus/Heat"), 0.75f);
}

TEST_F(MainMenuTest, TheHeatColourFollowsItsBandsAndTheCoolBooster) {
    Open();
    const auto color = [&](const char* key) { return colors->GetAssociatedColor(key); };
    // Each band includes its upper end: 0.5 still has the first colour and 0.51 the second, and
    // 0.85 and 0.86 part the last two in the same way.
    struct Case {
        float heat;
        const char* key;
    } cases[] = {{0, "tapBonusWidgetColorUntil50"},    {0.5f, "tapBonusWidgetColorUntil50"},
                 {0.51f, "tapBonusWidgetColorUntil75"}, {0.75f, "tapBonusWidgetColorUntil75"},
                 {0.8f, "tapBonusWidgetColorUntil85"},  {0.85f, "tapBonusWidgetColorUntil85"},
                 {0.86f, "tapBonusWidgetColorUpper85"}, {1, "tapBonusWidgetColorUpper85"}};
    for (const auto& c : cases) EXPECT_EQ(hud->HeatColor(c.heat, clock.now), color(c.key)) << c.heat;
    // While this booster runs, the cool colour replaces every band, whatever the heat.
    SetBoosterEnd(eBoosterId::ULTRA_QEV, clock.now + 10);
    for (const auto& c : cases) EXPECT_EQ(hud->HeatColor(c.heat, clock.now), color("tapBonusWidgetColorCool"));
    // An end equal to the current time counts as over, so the bands apply again.
    SetBoosterEnd(eBoosterId::ULTRA_QEV, clock.now);
    EXPECT_EQ(hud->HeatColor(1, clock.now), color("tapBonusWidgetColorUpper85")) << "ended exactly now";

    // A tenth of the stamina left is heat 0.9, above 0.85, and the same colour must reach the
    // slider's fill on screen.
    Farm(0).resistance = Farm(0).maxResistance * 0.1f;  // heat 0.9
    Step();
    EXPECT_EQ(driver.ColorOf(std::string(kHud) + "/Farms/Tab0/TapBonus/Heat/Fill"), color("tapBonusWidgetColorUpper85"));
}

TEST_F(MainMenuTest, TheEngineerAlertsWhileTheNextFruitIsAffordableButNotAtTheLastOne) {
    Open();
    FarmModel& farm = Farm(0);  // discover prices 0, 100, 1000, 10000; evolve 0, 500, 5000, 50000
    // The alert needs more money than the price of the next discovery or of the next evolution,
    // whichever is affordable. With 1 discovered at level 0 those are 1000 and 500, so 501 is
    // enough. An equal amount is not, and past the last fruit there is no price left to compare.
    struct Case {
        int discovered, level;
        double money;
        bool alert;
    } cases[] = {
        {0, 0, 100, false},     // exactly the discover price
        {0, 0, 100.01, true},   // above it
        {1, 0, 499, false},     // next discover 1000, next evolve 500
        {1, 0, 501, true},
        {3, 2, 1e9, true},      // the last fruit discovered, one evolution left
        {3, 3, 1e9, false},     // the last fruit discovered and reached: nothing to buy
    };
    for (const auto& c : cases) {
        farm.fruitLevelDiscovered = c.discovered;
        farm.dynamicModel->level = c.level;
        // The rule is static and takes the farm and the money, so the table needs no frame between
        // its rows.
        EXPECT_EQ(MainMenu::EvolutionAlert(farm, c.money), c.alert) << c.discovered << " " << c.level << " " << c.money;
    }

    // On the map, the farm's engineer carries the alert.
    auto* engineerObject = scene->CreateRoot("Engineer");
    auto* alert = engineerObject->CreateChild("Alert");
    auto* engineer = engineerObject->AddComponent<CharacterController>();
    engineer->alertTransformPoint = alert;
    // Registered with the character system by hand, since the HUD finds the engineer through the
    // farm's workers.
    characterSystem.Workers(farm).engineer = engineer;
    farm.fruitLevelDiscovered = 0;
    farm.dynamicModel->level = 0;
    // Back at the first fruit the cheapest next price is 100, so 50 stays quiet and 150 raises the
    // alert.
    Model().currentMoney = 50;
    Step();
    EXPECT_FALSE(alert->activeSelf());
    Model().currentMoney = 150;
    Step();
    EXPECT_TRUE(alert->activeSelf());

    // The farm's mechanic shows the robots' warning.
    auto* mechanicObject = scene->CreateRoot("Mechanic");
    auto* mechanicAlert = mechanicObject->CreateChild("Alert");
    auto* mechanic = mechanicObject->AddComponent<CharacterController>();
    mechanic->alertTransformPoint = mechanicAlert;
    characterSystem.Workers(farm).mechanic = mechanic;
    // ENABLED comes both first and last, so the alert has to switch off for the other two modes
    // and then come back on.
    for (auto mode : {eWarningMode::ENABLED, eWarningMode::DISABLED, eWarningMode::NONE, eWarningMode::ENABLED}) {
        farm.vehicleWarningMode = mode;
        Step();
        EXPECT_EQ(mechanicAlert->activeSelf(), mode == eWarningMode::ENABLED);
    }
}

// Signs in later than asked, as a games service does.
struct LateSignIn : server::IAuthenticationSystem {
    SuccessAction success;
    ErrorAction error;
    bool signedIn = false;
    // Keeps both answers instead of calling them, so a test can decide when the sign-in finishes,
    // even after the HUD is gone.
    void Authenticate(SuccessAction onSuccess, ErrorAction onError) override {
        success = std::move(onSuccess);
        error = std::move(onError);
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::optional<std::string> GetUserId() const override { return std::nullopt; }
    std::string SocialNetworkName() const override { return "GooglePlay"; }
    void SignOff() override { signedIn = false; }
};

TEST_F(MainMenuTest, AHudDestroyedBeforeItsWaitsAndAnswersComeIsNeverCalled) {
    auto signIn = std::make_shared<LateSignIn>();
    // Bound before Open, so the service is in place by the time the HUD is loaded.
    container->BindInstance<server::IAuthenticationSystem>(signIn);
    Open();
    hud->OnGooglePlayButtonClick();  // the sign-in answers later
    Model().currentQuest = std::make_shared<FakeQuest>("Q1", "FARM_PLANTS", std::vector<double>{10});
    Model().currentLocalQuest = std::make_shared<LocalQuestModel>();
    hud->RefreshNewQuestButton();  // the bubble waits 3 s to hide
    // Makes sure a hide is really pending; otherwise the wait after the destruction would prove
    // nothing.
    ASSERT_TRUE(Menu<QuestInfoWidget>(std::string(kHud) + "/TopButtons/QuestInfo")->isWaitingToHide());
    // From here three sources could still call the dead HUD: the stored sign-in answer, the
    // bubble's 3 s wait and the gems subscription. Each is set off in turn below.
    engine.Destroy(hud->gameObject());
    Step();
    signIn->signedIn = true;
    signIn->success("player");  // reaches no HUD
    driver.RunSeconds(4);       // the bubble's wait died with it
    users->AddResourceAmount("gems", 3);  // nor does the account call it
    EXPECT_EQ(GemObservers(), 0u);
}

TEST_F(MainMenuTest, BoosterAndVideoTimersFollowTheServerClock) {
    Open();
    EXPECT_FALSE(Shown("Boosters/Bolt2")) << "never ran";
    // 3725 s is 1 h, 2 min and 5 s, hence "1:02:05".
    SetBoosterEnd(eBoosterId::BOLT_2, clock.now + 3725);
    SetBoosterEnd(eBoosterId::BOLT_50, clock.now - 5);
    SetBoosterEnd(eBoosterId::MANY_BIRD, clock.now + 100);
    Step();
    EXPECT_TRUE(Shown("Boosters/Bolt2"));
    EXPECT_EQ(Text("Boosters/Bolt2/TimeLeft"), "1:02:05");
    EXPECT_FALSE(Shown("Boosters/Bolt50")) << "ended";
    // The pause is lifted just for Play, which takes five seconds off the timer, and set again so
    // the later jumps of the clock are the test's alone.
    game->isDebugPaused = false;
    Play(60 * 5);  // five seconds of game, the server clock with it
    game->isDebugPaused = true;
    Step();
    EXPECT_EQ(Text("Boosters/Bolt2/TimeLeft"), "1:02:00");
    // 3720 s were left, so this jump leaves 120 and the next one exactly 0. The booster shows as
    // long as its end lies after the current time.
    clock.now += 3600;
    Step();
    EXPECT_TRUE(Shown("Boosters/Bolt2"));
    clock.now += 120;
    Step();
    EXPECT_FALSE(Shown("Boosters/Bolt2")) << "ending exactly now hides it";

    EXPECT_TRUE(Shown("Video/CallToAction"));
    EXPECT_FALSE(Shown("Video/TimeLeft"));
    auto* pulse = driver.Find(std::string(kHud) + "/Video")->GetComponent<platform::Animator>();
    EXPECT_TRUE(pulse->GetBool("Play"));
    // Three hours and 61 seconds read "3h 1m": the odd second is dropped.
    Model().finishVideoPowerUpTimestamp = clock.now + 3 * 3600 + 61;
    Step();
    EXPECT_FALSE(Shown("Video/CallToAction"));
    EXPECT_EQ(Text("Video/TimeLeft/Value"), "3h 1m");
    EXPECT_FALSE(pulse->GetBool("Play"));
    // The power-up ends and the account goes offline together, so the call to action comes back
    // while its pulse stays off.
    Model().finishVideoPowerUpTimestamp = clock.now;
    account->isOffline = true;
    Step();
    EXPECT_TRUE(Shown("Video/CallToAction"));
    EXPECT_FALSE(pulse->GetBool("Play")) << "offline the video button does not pulse";
}

TEST_F(MainMenuTest, TheQuestSignAndBubbleFollowTheLocalQuestAndStayQuietDuringATutorial) {
    Open();
    const std::string bubble = std::string(kHud) + "/TopButtons/QuestInfo";
    // The goal is 10. The tutorial rows repeat one completed and one pending state, to show that
    // the sign still follows the progress while the bubble stays away.
    struct Case {
        double progress;
        bool tutorial;
        bool completed;
        const char* bubbleText;  // null: no bubble
    } cases[] = {
        {5, false, false, "UI_MAIN_MENU_QUEST_DIALOG_IN_PROGRESS"},
        {10, false, true, "UI_MAIN_MENU_QUEST_DIALOG_COMPLETED"},  // goal <= progress
        {12, true, true, nullptr},
        {3, true, false, nullptr},
    };
    Model().currentQuest = std::make_shared<FakeQuest>("Q1", "FARM_PLANTS", std::vector<double>{10});
    Model().currentLocalQuest = std::make_shared<LocalQuestModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        // Clears the bubble of the row before, which would otherwise still be waiting out its 3 s
        // and show up in a tutorial row.
        Menu<QuestInfoWidget>(bubble)->HideNow();
        Model().currentLocalQuest->progressValue = c.progress;
        account->isTutorialRunning = c.tutorial;
        // Called after the progress and the tutorial flag are set, because the sign and the bubble
        // are decided from them here.
        hud->RefreshNewQuestButton();  // a new quest: the quest mode starts over
        Step();
        EXPECT_EQ(Shown("TopButtons/Quest/Completed"), c.completed);
        EXPECT_EQ(Shown("TopButtons/Quest/Pending"), !c.completed);
        EXPECT_EQ(driver.IsVisible(bubble), c.bubbleText != nullptr);
        if (c.bubbleText) {
            EXPECT_EQ(driver.Text(bubble + "/Text"), c.bubbleText);
        }
    }
    // The last row left the progress at 3, so this shows the in-progress bubble once more. It is
    // checked at 2.9 s and again at 3.4 s.
    account->isTutorialRunning = false;
    hud->RefreshNewQuestButton();
    driver.RunSeconds(2.9);
    EXPECT_TRUE(driver.IsVisible(bubble));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(driver.IsVisible(bubble)) << "the bubble hides itself after 3 s";
}

TEST_F(MainMenuTest, WithoutALocalQuestTheChallengeNotificationIsAskedForOncePerState) {
    auto group = std::make_shared<FakeQuestGroup>();
    group->Add(std::make_shared<FakeQuest>("C1", "FARM_CHALLENGE", std::vector<double>{1, 10}, 1, 2));
    // Registered before Open, so the first show already finds a challenge and asks for the banner,
    // which makes the count 1.
    questGroups.groups[LocalQuestModel::CHALLENGE_GROUP] = group;
    Open();
    // Each time the banner is asked for it shows anew, with its opening sound.
    const auto shows = [&] { return std::count(sounds->played.begin(), sounds->played.end(), "ui_menu_open"); };
    const std::string banner = "TopButtons/ChallengeNotification";
    EXPECT_EQ(hud->questMode(), MainMenu::eQuestMode::IN_PROGRESS);
    EXPECT_EQ(driver.Sprite(std::string(kHud) + "/TopButtons/Quest/Image"), "icon_new_mission");
    EXPECT_EQ(shows(), 1);
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(Text(banner + "/Text"), "UI_CHALLENGE_NOTIFICATION_MENU_AVAILABLE");
    // The banner is tied to a change of the quest mode, so refreshing with the same mode must not
    // play its sound again.
    hud->RefreshQuestButton();
    EXPECT_EQ(shows(), 1) << "already in progress: nothing again";

    auto done = std::make_shared<LocalQuestModel>();
    // The finished tier also picks the banner's icon: tier 3 gives "icon_emblem_3".
    done->tier = 3;
    (*Model().currentLocalChallenges)[1] = done;
    hud->RefreshQuestButton();
    EXPECT_EQ(hud->questMode(), MainMenu::eQuestMode::COMPLETED);
    EXPECT_TRUE(Shown("TopButtons/Quest/Completed"));
    EXPECT_EQ(shows(), 2);
    EXPECT_EQ(Text(banner + "/Text"), "UI_CHALLENGE_NOTIFICATION_MENU_COMPLETED");
    EXPECT_EQ(driver.Sprite(std::string(kHud) + "/" + banner + "/Icon"), "icon_emblem_3");
    hud->RefreshQuestButton();
    EXPECT_EQ(shows(), 2);
    // Nothing about the challenge has changed; starting the mode over is enough to bring the
    // banner back, which takes the count from 2 to 3.
    hud->RefreshNewQuestButton();
    EXPECT_EQ(shows(), 3) << "a new quest or challenge starts over";

    account->isTutorialRunning = true;
    // With the finished challenge removed, the mode falls back to in progress, so there is a real
    // change that the tutorial has to keep silent.
    Model().currentLocalChallenges->clear();
    hud->RefreshNewQuestButton();
    EXPECT_EQ(hud->questMode(), MainMenu::eQuestMode::IN_PROGRESS) << "the sign still changes";
    EXPECT_EQ(shows(), 3) << "but nothing shows during a tutorial";
}

TEST_F(MainMenuTest, SaleButtonsShowTheRunningSalesOfTheModeAsFarAsThereAreButtons) {
    auto info = std::make_shared<SaleInfoStaticModel>();
    info->popup_color = 2;
    data.salesInfo.insert_or_assign("S_EVENT", info);
    // The sale ids share one display record, so any of them would show the colour 2 icon.
    // "NO_INFO" is left out on purpose for the sale that must be skipped.
    for (const char* id : {"S1", "S2", "S3"}) data.salesInfo.insert_or_assign(id, info);
    Open();
    // Start and end are offsets in seconds from the current clock, so -10 to 100 is a sale that is
    // running now.
    const auto sale = [&](const std::string& key, const std::string& id, int start, int end, bool eventOnly = false) {
        auto record = std::make_shared<corebase::SaleDynamicModel>();
        record->id = id;
        record->start_time = clock.now + start;
        record->end_time = clock.now + end;
        record->only_event = eventOnly;
        dynamicModel.sales.insert_or_assign(key, record);
    };
    sale("a", "S1", -10, 100);
    sale("b", "NO_INFO", -10, 100);  // no display record: skipped
    sale("c", "S2", 10, 100);        // not started
    sale("d", "S_EVENT", -10, 100, true);
    // The second record for S2, and the one that counts, since the first has not started. Its
    // 90000 s run beyond a day, which the time label below needs.
    sale("e", "S2", -10, 90000);
    // A third running sale with two buttons to show it: this one is left without a place.
    sale("f", "S3", -10, 100);
    const auto shown = [&] { return std::pair{Shown("TopButtons/Sale0"), Shown("TopButtons/Sale1")}; };
    struct Case {
        const char* name;
        bool eventMode, tutorial, mainTutorialShown, offline;
        std::pair<bool, bool> buttons;
    } cases[] = {
        {"normal mode: S1 and S2 of the three", false, false, false, false, {true, true}},
        {"event mode: the event sale only", true, false, false, false, {true, false}},
        {"tutorial", false, true, false, false, {false, false}},
        {"main tutorial shown", false, false, true, false, {false, false}},
        {"offline", false, false, false, true, {false, false}},
    };
    for (const auto& c : cases) {
        // Each row sets all four flags, so nothing carries over from the row before.
        SCOPED_TRACE(c.name);
        events.eventModeActive = c.eventMode;
        account->isTutorialRunning = c.tutorial;
        account->wasMainTutorialShownThisSession = c.mainTutorialShown;
        account->isOffline = c.offline;
        hud->CheckSale();
        Step();
        EXPECT_EQ(shown(), c.buttons);
    }
    // Back to normal mode, which puts S1 on the first button and S2 on the second.
    events.eventModeActive = false;
    account->isTutorialRunning = account->wasMainTutorialShownThisSession = account->isOffline = false;
    hud->CheckSale();
    Step();
    // 90000 s is 86400 + 3600, one day and one hour.
    EXPECT_EQ(driver.Text(std::string(kHud) + "/TopButtons/Sale1/TimeLeft"), "1:01:00:00") << "days above 86399 s";
    EXPECT_EQ(driver.Sprite(std::string(kHud) + "/TopButtons/Sale0/Icon"), "icon_offer_2");
    // S1 ends exactly now, while S2 still has 89900 s to run. CheckSale is not called again, so S2
    // stays on the second button instead of moving up.
    clock.now += 100;
    driver.RunSeconds(1.1);
    EXPECT_FALSE(Shown("TopButtons/Sale0")) << "a sale that ended hides its button";
    ASSERT_TRUE(driver.Tap(std::string(kHud) + "/TopButtons/Sale1")) << driver.lastError();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#SCREENS# would show SalePopup for the sale S2"));
}

TEST_F(MainMenuTest, TheButtonsOpenTheirScreensAndTheLiveEventLayoutSwapsTheEarnings) {
    Open();
    // The log is not cleared between rows, but each row names a different screen right after
    // "would show", so an earlier entry cannot satisfy a later one. "ResearchPopup" and
    // "PremiumResearchPopup" stay apart for the same reason.
    struct Case {
        const char* button;
        const char* screen;
    } cases[] = {{"BottomBar/Research", "ResearchPopup"},        {"BottomBar/Prestige", "PrestigePopup"},
                 {"BottomBar/Shop", "ShopPopup"},                {"BottomBar/Settings", "SettingsPopup"},
                 {"TopButtons/PremiumResearch", "PremiumResearchPopup"},
                 {"TopButtons/BoosterInventory", "BoosterInventoryPopup"},
                 {"Video", "MultiplyEarningsPopup"},             {"TopButtons/Quest", "ChallengesPopup"},
                 {"Farms/Tab0/Button", "EvolutionPopup for the farm 0"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(driver.Tap(std::string(kHud) + "/" + c.button)) << c.button << ": " << driver.lastError();
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, std::string("#SCREENS# would show ") + c.screen)) << c.button;
    }
    EXPECT_FALSE(Shown("BottomBar/Medals")) << "no prestige yet, farm 0 at its first fruit";
    EXPECT_TRUE(Shown("TopBar/MoneyEarnings"));
    EXPECT_FALSE(Shown("TopBar/EventEarnings"));
    events.eventModeActive = true;
    // The layout swaps within this call, so it is checked without a Step. The medals, hidden so
    // far for lack of progress, appear with event mode alone.
    hud->SetIdleEventButtons();
    EXPECT_FALSE(Shown("TopBar/MoneyEarnings"));
    EXPECT_TRUE(Shown("TopBar/EventEarnings"));
    EXPECT_TRUE(Shown("BottomBar/Medals"));
    EXPECT_FALSE(Shown("TopButtons/Quest")) << "the quest sign hides in event mode";
}

}  // namespace
