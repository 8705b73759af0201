// The reward, progression and settings screens of the shipped scenes, played
// through their buttons against orchard-server, with a scripted ad network
// in place of the local one (its videos answer as each test says) and the
// server's and device's clocks pinned: the welcome-back popup after a set
// absence with its video double, premium multiply and the 15-second rule;
// the video power-up and its gem prize; the bird's gem gift; evolution,
// prestige and a new farm with the quests they move; the settings switches,
// the support mail and the platform link.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ShippedGame.h"
#include "TestSupport.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/GameCalls.h"
#include "game/model/FarmModel.h"
#include "game/model/GameStaticModel.h"
#include "game/quests/IGameQuests.h"
#include "game/model/LocalQuestModel.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/UrlOpener.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MenuProvider.h"
#include "screens/hud/MainMenu.h"
#include "world/map/MapSystem.h"
#include "world/map/ProductionLine.h"
#include "screens/progression/BuyFarmPopup.h"
#include "screens/progression/EvolutionPopup.h"
#include "screens/progression/PrestigePopup.h"
#include "screens/rewards/BirdVideoPopup.h"
#include "screens/rewards/MultiplyEarningsPopup.h"
#include "screens/rewards/WelcomeBackPopup.h"
#include "screens/settings/SettingsPopup.h"
#include "server/account/UserModel.h"

namespace {

using apptest::GameStart;
using Outcome = platform::ScriptedAdMediation::Outcome;
using quorvanta::LocalQuestModel;
namespace fs = std::filesystem;

constexpr const char* kWelcome = "WelcomeBackPopup";

// The quest given to the game model by SetQuest. Its id must equal the id set on the
// LocalQuestModel there. The single goal of 1000 lies well above the progress of 1 and 2 that the
// farm and evolution tests expect.
struct TestQuest : quorvanta::IGameQuest {
    std::string id = "TEST_QUEST";
    std::vector<std::string> parameters;
    std::vector<double> goals{1000};
    const std::string& Id() const override { return id; }
    const std::string& TemplateId() const override { return id; }
    const std::vector<std::string>& GoalParameter() const override { return parameters; }
    const std::vector<double>& LocalGoalValues() const override { return goals; }
    int GroupId() const override { return 0; }
    int GroupTier() const override { return 0; }
};

// Fixture for tests that play one or more starts of the game. Begin makes a start and points ads
// and driver at it, so both members belong to the latest start and are used only while the
// GameStart it returned is alive.
class RewardScreensTest : public apptest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
        UseGrowingFarmSave();
    }

    // One start of the game with the scripted ad network, played to the running game.
    std::unique_ptr<GameStart> Begin() {
        // The GameStart has its engine and container before Start is called, which leaves room to
        // build the ad network on that engine and bind it first.
        auto start = std::make_unique<GameStart>(server.baseUrl(), dataDir);
        // The start's container owns it, so that it goes before the engine does.
        auto network = std::make_shared<platform::ScriptedAdMediation>(start->engine());
        // Only a raw pointer is kept, as the container shares ownership of the network. Each Begin
        // replaces it, so an outcome set on ads before a later Begin does not carry over to the
        // new start.
        ads = network.get();
        // A video answers one second after it is shown. The tests therefore step 1.5 s after
        // tapping a video button before they look at the result.
        ads->answerSeconds = 1;
        // Bound before Start, so that the game finds the scripted network from its first lookup of
        // IAdMediation.
        start->boot().container().BindInstance<platform::IAdMediation>(network);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(start->Start());
        EXPECT_TRUE(start->ReachGame()) << LogTail();
        ads->SetAvailable(true);
        start->Step(1);  // the splash screen fades out
        driver = std::make_unique<platform::UiTestDriver>(start->engine(), apptest::kFrame);
        return start;
    }
    // A first start that fills the farm and quits, then a start `absence`
    // seconds of server time later; the farms stand still from there.
    std::unique_ptr<GameStart> ReturnAfter(int absence) {
        {
            // The inner scope destroys the first start, its engine included, before the second one
            // is made on the same dataDir. The save it leaves on quitting is what the second start
            // loads.
            auto first = Begin();
            first->Play(30, 100);
            EXPECT_TRUE(first->Quit());
        }
        // Only the server's clock moves. The device clock stays where it was pinned, so the length
        // of the absence comes from server time alone.
        FixServerClock(kServerStart + absence);
        auto start = Begin();
        // With the farms paused, money changes only through what the test does, which lets the
        // tests compare amounts read before and after a tap.
        start->Controller()->isDebugPaused = true;
        return start;
    }

    template <typename T>
    T* Menu(GameStart& start, const char* name) {
        // Only the raw pointer is kept, so the scene's container has to go on owning the provider
        // while the menu is fetched.
        auto* provider = start.SceneContainer().Resolve<presentation::MenuProvider>().get();
        return provider->GetMenuNow<T>(name);
    }
    quorvanta::MainMenu& Hud(GameStart& start) { return *Menu<quorvanta::MainMenu>(start, "MainMenu"); }
    server::UserModel& Account(GameStart& start) {
        return *start.boot().container().Resolve<server::UserModel>("localplayer");
    }
    // Reads the gems from the client's own account model, so after a server call the new amount
    // shows only once the reply has been applied.
    int Gems(GameStart& start) { return Account(start).ResourceAmount("gems"); }
    // Taps a button of the shipped scenes and lets the frame run.
    void Tap(GameStart& start, const std::string& path) {
        EXPECT_TRUE(driver->Tap(path)) << path << ": " << driver->lastError();
        start.Step(0.1);
    }
    bool Shown(const std::string& path) { return driver->IsVisible(path); }
    std::string Text(const std::string& path) { return driver->Text(path); }
    // Gives the running game a quest of the wanted type. Both halves are replaced together and
    // share the id TEST_QUEST. It needs the controller's model, so it is called after Begin, and
    // before the action whose progress is measured.
    void SetQuest(GameStart& start, LocalQuestModel::eType type) {
        // The game runs without quest groups until the quest service lands: the quest is the test's.
        auto& model = *start.Controller()->model;
        model.currentQuest = std::make_shared<TestQuest>();
        model.currentLocalQuest = std::make_shared<LocalQuestModel>();
        model.currentLocalQuest->id = "TEST_QUEST";
        model.currentLocalQuest->type = type;
    }
    // Takes the larger of the current and the highest progress, so a test need not know which of
    // the two a quest type moves.
    double QuestProgress(GameStart& start) {
        const auto& quest = *start.Controller()->model->currentLocalQuest;
        return std::max(quest.progressValue, quest.highestProgressValue);
    }

    platform::ScriptedAdMediation* ads = nullptr;
    std::unique_ptr<platform::UiTestDriver> driver;
};

// ---- welcome back -----------------------------------------------------------

TEST_F(RewardScreensTest, BelowTwoMinutesAwayTheEarningsArePaidSilently) {
    // One second under the limit of 120 s. After a further second of play there must be neither a
    // popup nor a log line with its tag.
    auto start = ReturnAfter(119);
    start->Step(1);
    EXPECT_FALSE(Shown(kWelcome));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, quorvanta::WelcomeBackPopup::kLogTag));
}

// The absence is exactly 120 s, so together with the 119 s test it fixes the limit as inclusive.
TEST_F(RewardScreensTest, AfterTwoMinutesThePopupShowsTheEarningsAndContinueFliesThemHome) {
    auto start = ReturnAfter(120);
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kWelcome); })) << LogTail();
    auto* popup = Menu<quorvanta::WelcomeBackPopup>(*start, kWelcome);
    // Read with the popup already open, when the away earnings are in the balance. The HUD still
    // shows the old sum, which is why its lock is checked next and why continuing must leave this
    // figure unchanged.
    const double money = start->Money();
    EXPECT_TRUE(Hud(*start).isMoneyLocked()) << "the HUD holds the old money";
    EXPECT_NE(Text("WelcomeBackPopup/Panel/MoneyEarned").find("You earned "), std::string::npos)
        << Text("WelcomeBackPopup/Panel/MoneyEarned");
    EXPECT_EQ(Text("WelcomeBackPopup/Panel/RewardLabel"), "Multiply your earnings x2");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#WelcomeBack# shows \"You earned "));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "after 120 s away"));
    EXPECT_TRUE(Shown("WelcomeBackPopup/Panel/MultiplyButton"));
    EXPECT_FALSE(Shown("WelcomeBackPopup/Panel/PremiumMultiplyButton"));

    driver->TapAt({1, 1});  // the background does nothing
    start->Step(0.2);
    EXPECT_TRUE(Shown(kWelcome));
    driver->PressBackKey();  // the back key is continue
    driver->PressBackKey();  // once only
    // Both back presses came without a frame between them, so the second one reaches a popup that
    // is already on its way out and must change nothing.
    ASSERT_TRUE(start->StepUntil([&] { return !popup->isVisible(); }, 3));
    EXPECT_DOUBLE_EQ(start->Money(), money) << "continue pays nothing more";
    // The HUD lock outlives the popup: it is released only after the flight of the coins, hence a
    // second wait.
    ASSERT_TRUE(start->StepUntil([&] { return !Hud(*start).isMoneyLocked(); }, 3)) << "the coins landed";
}

// Follows the money through both offers. With earned at 100, the video brings it from paid to paid
// + 100 and the premium step to paid + 600, so the second step adds 500.
TEST_F(RewardScreensTest, TheVideoDoublesOnceAndThePremiumMultiplyChargesGemsOnce) {
    auto start = ReturnAfter(600);
    ASSERT_TRUE(start->StepUntil([&] { return Shown(kWelcome); })) << LogTail();
    const double paid = start->Money();
    const std::string earnedText = Text("WelcomeBackPopup/Panel/MoneyEarned");
    auto* popup = Menu<quorvanta::WelcomeBackPopup>(*start, kWelcome);
    const double earned = popup->moneyEarned();
    // With zero earnings the sums below would hold even if nothing were paid out.
    ASSERT_GT(earned, 0);

    Tap(*start, "WelcomeBackPopup/Panel/MultiplyButton");
    Tap(*start, "WelcomeBackPopup/Panel/MultiplyButton");  // while the video runs: nothing
    start->Step(1.5);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(popup->firstMultiplierBought());
    // The tolerance is one millionth of the balance, room for rounding in large doubles. For a
    // balance of 1,000,000 that is 1.
    EXPECT_NEAR(start->Money(), paid + earned, 1e-6 * paid);
    EXPECT_EQ(Text("WelcomeBackPopup/Panel/Multiplier/Amount"), "x<size=60>2");
    EXPECT_EQ(Text("WelcomeBackPopup/Panel/RewardLabel"), "Multiply your earnings x3");
    ASSERT_TRUE(Shown("WelcomeBackPopup/Panel/Multiplier") && Shown("WelcomeBackPopup/Panel/RewardLabel"));
    EXPECT_FALSE(apptest::ScreenRectsOverlap(*driver->Find("WelcomeBackPopup/Panel/Multiplier"),
                                             *driver->Find("WelcomeBackPopup/Panel/RewardLabel")))
        << "the x2 badge beside the offer, not over it";
    EXPECT_EQ(Text("WelcomeBackPopup/Panel/PremiumMultiplyButton/Cost"), "20");
    EXPECT_FALSE(Shown("WelcomeBackPopup/Panel/MultiplyButton"));
    EXPECT_NE(Text("WelcomeBackPopup/Panel/MoneyEarned"), earnedText);

    const int gems = Gems(*start);
    // The handler is called directly and not through Tap, so no frame runs before the next two
    // lines. That keeps the server call open while premiumInFlight is read and the second click
    // arrives.
    popup->OnPremiumMultiplyButtonClick();
    EXPECT_TRUE(popup->premiumInFlight());
    popup->OnPremiumMultiplyButtonClick();  // a second tap while the call runs
    ASSERT_TRUE(start->StepUntil([&] { return popup->secondMultiplierBought(); }, 5)) << LogTail();
    // The extra half second gives a second request, had one been made, time to reach the server
    // before the requests are counted.
    start->Step(0.5);
    EXPECT_EQ(RequestsOf("User/MultiplyEarnings"), 1) << "one charge";
    EXPECT_EQ(Gems(*start), gems - 20) << "the server charged premium_multiply_cost";
    EXPECT_NEAR(start->Money(), paid + 6 * earned, 1e-6 * paid) << "seven times the away earnings in all";
    EXPECT_EQ(Text("WelcomeBackPopup/Panel/Multiplier/Amount"), "x<size=60>6");
    EXPECT_TRUE(Shown("WelcomeBackPopup/Panel/MultipliedTitle"));
    EXPECT_FALSE(Shown("WelcomeBackPopup/Panel/RewardLabel"));
}

// Runs the same failure on both sides of the 15-second limit. The waiting time is the difference
// on the pinned device clock, so it is exactly 14 or 15 s however long the frames take.
TEST_F(RewardScreensTest, AVideoFailureBefore15SecondsClosesThePopupAndFrom15SecondsStillDoubles) {
    struct Case {
        int failsAfter;
        bool doubles;
    };
    for (const Case c : {Case{14, false}, Case{15, true}}) {
        SCOPED_TRACE(std::to_string(c.failsAfter) + " s");
        // Each round needs a fresh save and both clocks back at the start: the round before left
        // the server 600 s ahead, the device clock moved on and its own progress in dataDir.
        fs::remove_all(dataDir);
        UseGrowingFarmSave();
        FixServerClock(kServerStart);
        deviceClock = platform::FixedWallClock{platform::DateTime::FromUnixSeconds(kServerStart)};
        auto start = ReturnAfter(600);
        ASSERT_TRUE(start->StepUntil([&] { return Shown(kWelcome); })) << LogTail();
        const double paid = start->Money();
        const double earned = Menu<quorvanta::WelcomeBackPopup>(*start, kWelcome)->moneyEarned();
        // Set only now, because ReturnAfter makes two starts and each brings a new network with
        // its own outcome.
        ads->outcome = Outcome::Failed;
        Tap(*start, "WelcomeBackPopup/Panel/MultiplyButton");
        // Moves the device clock between the tap and the network's answer. The frames stepped next
        // then deliver the failure, and the popup sees 14 or 15 s gone by.
        deviceClock.AdvanceSeconds(c.failsAfter);
        start->Step(1.5);
        if (c.doubles) {
            EXPECT_TRUE(Shown(kWelcome));
            EXPECT_NEAR(start->Money(), paid + earned, 1e-6 * paid);
        } else {
            EXPECT_FALSE(Shown(kWelcome)) << "closed with the earnings paid at start";
            // The earnings were already in the balance when the popup opened, so closing it early
            // takes nothing away and adds nothing.
            EXPECT_DOUBLE_EQ(start->Money(), paid);
        }
        // Quits before the next round deletes the data directory the game is using.
        ASSERT_TRUE(start->Quit());
    }
}

// ---- video power-up and prizes ---------------------------------------------

TEST_F(RewardScreensTest, EachVideoExtendsThePowerUpAndTwelveHoursOfItUnlockTheServersGemPrize) {
    auto start = Begin();
    auto& model = *start->Controller()->model;
    // Adds 72000 s to the 14400 s allowed without research. The prize needs 43200 s on the
    // power-up, which 14400 s alone could not hold.
    model.maxVideoPowerUpTimeIncrease = 86400 - 14400;  // research lets it reach a day
    Tap(*start, "MainMenu/Video");
    ASSERT_TRUE(Shown("MultiplyEarningsPopup")) << driver->lastError();
    // The server clock is pinned, so this one reading stays valid for the whole test and the
    // finish times below can be compared exactly.
    const int now = start->Controller()->collaborators().serverTime->Time();
    EXPECT_TRUE(Shown("MultiplyEarningsPopup/Panel/Prize/Next"));
    EXPECT_EQ(Text("MultiplyEarningsPopup/Panel/Prize/NextGems"), "+5 gems");

    Tap(*start, "MultiplyEarningsPopup/Panel/WatchButton");
    start->Step(1.5);
    // One video adds 1800 s, which the popup shows as 30m.
    EXPECT_EQ(model.finishVideoPowerUpTimestamp, now + 1800);
    EXPECT_EQ(Text("MultiplyEarningsPopup/Panel/TimeLeft"), "30m");
    // The finish time is written straight into the model, as reaching 43200 s by watching would
    // take 24 videos of 1800 s. The popup looks at it again on the next frame, hence the short
    // step after each change.
    model.finishVideoPowerUpTimestamp = now + 43199;
    start->Step(0.1);
    EXPECT_FALSE(model.videoPrizeToCollect) << "43199 s is not enough";
    model.finishVideoPowerUpTimestamp = now + 43200;
    start->Step(0.1);
    EXPECT_TRUE(model.videoPrizeToCollect);
    ASSERT_TRUE(Shown("MultiplyEarningsPopup/Panel/Prize/ClaimButton"));

    const int gems = Gems(*start);
    Tap(*start, "MultiplyEarningsPopup/Panel/Prize/ClaimButton");
    // A second tap through the driver, whose result is ignored because the button may be gone by
    // now. What counts is that the server still sees a single claim.
    driver->Tap("MultiplyEarningsPopup/Panel/Prize/ClaimButton");
    ASSERT_TRUE(start->StepUntil([&] { return Gems(*start) > gems; }, 5)) << LogTail();
    start->Step(1.5);
    EXPECT_EQ(RequestsOf("User/ClaimVideoPrize"), 1);
    EXPECT_EQ(Gems(*start), gems + 5) << "video_base_amount with no step taken";
    // The step count goes from 0 to 1, and with it the next offer rises from 5 to 7 gems.
    EXPECT_EQ(Account(*start).video_reward_steps, 1);
    EXPECT_FALSE(Hud(*start).isGemsLocked());
    EXPECT_TRUE(Shown("MultiplyEarningsPopup/Panel/Prize/Comeback")) << "the next prize waits a day";
    EXPECT_EQ(Text("MultiplyEarningsPopup/Panel/Prize/ComebackGems"), "+7 gems");
}

TEST_F(RewardScreensTest, TheBirdsGemGiftIsTheServersAndAFailedClaimKeepsTheOffer) {
    auto start = Begin();
    auto& screens = *start->SceneContainer().Resolve<quorvanta::IGameScreens>();
    auto* bird = Menu<quorvanta::BirdVideoPopup>(*start, "BirdVideoPopup");
    // Checks that the popup driven here is the very object the game opens, since the test calls
    // SetGift and Show on it itself.
    ASSERT_EQ(screens.GetBirdVideoPopup(), bird) << "the game opens the shipped popup";

    // No caught drone kept on the server: the claim fails and the offer stays.
    bird->SetGift(quorvanta::IBirdVideoPopup::eGift::GEMS, 5);
    bird->Show();
    start->Step(0.5);
    EXPECT_EQ(Text("BirdVideoPopup/Panel/GiftLabel"), "5 <color=#53616FFF> gems");
    const int gems = Gems(*start);
    Tap(*start, "BirdVideoPopup/Panel/AcceptButton");
    // The request count rises as soon as the server is asked, so the wait also needs busy to
    // clear. Only then has the popup dealt with the refusal.
    ASSERT_TRUE(start->StepUntil([&] { return RequestsOf("User/DroneClaim") == 1 && !bird->busy(); }, 5));
    EXPECT_TRUE(bird->isVisible());
    // A refused claim must release the gem counter too, or the HUD would go on holding an old
    // amount.
    EXPECT_FALSE(Hud(*start).isGemsLocked());
    EXPECT_EQ(Gems(*start), gems);

    // A caught drone: the server keeps its prize, the video claims it.
    auto kill = start->SceneContainer().Instantiate<quorvanta::CallDroneKill>();
    bool killed = false;
    kill->Call([&](server::CallBase&) { killed = true; }, {});
    ASSERT_TRUE(start->StepUntil([&] { return killed; }, 5));
    Tap(*start, "BirdVideoPopup/Panel/AcceptButton");
    ASSERT_TRUE(start->StepUntil([&] { return !bird->isVisible(); }, 5)) << LogTail();
    start->Step(1.5);
    // The expected amount comes from the drone call and not from the 5 passed to SetGift, so the
    // kill object has to be kept until here.
    EXPECT_EQ(Gems(*start), gems + kill->prizeGems);
    EXPECT_FALSE(Hud(*start).isGemsLocked());
}

// ---- evolution, prestige, new farm -----------------------------------------

TEST_F(RewardScreensTest, TheMoneyRevealsFruitsForFreeAndTheEvolutionSkipsToTheShownOne) {
    auto start = Begin();
    auto* game = start->Controller();
    // Paused so that the farms earn nothing and the money set by hand stays exactly at the price
    // limits.
    game->isDebugPaused = true;
    SetQuest(*start, LocalQuestModel::eType::TOMATO_EVOLUTION);
    quorvanta::FarmModel& farm = *start->Farms().GetModel(0);
    // 3000 reaches the discover price of fruit 2 but not its evolve price of 6000, so the fruit is
    // shown while the evolve button stays disabled.
    game->model->currentMoney = 3000;  // discover prices 0, 150, 3000; evolve 0, 300, 6000
    Tap(*start, "MainMenu/Farms/Tab0/Button");
    ASSERT_TRUE(Shown("EvolutionPopup")) << driver->lastError();
    auto* popup = Menu<quorvanta::EvolutionPopup>(*start, "EvolutionPopup");
    EXPECT_EQ(popup->currentShownIndex(), 2) << "the highest fruit the money reaches";
    start->Step(0.1);
    EXPECT_EQ(farm.fruitLevelDiscovered, 2) << "revealed by the money alone";
    EXPECT_DOUBLE_EQ(game->model->currentMoney, 3000) << "nothing paid";
    // The label counts from one, so index 2 reads as 3.
    EXPECT_EQ(Text("EvolutionPopup/Panel/Number"), "3/10");
    EXPECT_TRUE(Shown("EvolutionPopup/Panel/DisabledEvolveButton"));
    Tap(*start, "EvolutionPopup/Panel/DisabledEvolveButton");
    EXPECT_EQ(farm.dynamicModel->level, 0) << "below the evolve price";

    game->model->currentMoney = 6000;
    // The popup compares money and price as frames run, so a frame has to pass before the enabled
    // button replaces the disabled one.
    start->Step(0.1);
    ASSERT_TRUE(Shown("EvolutionPopup/Panel/EvolveButton"));
    EXPECT_EQ(Text("EvolutionPopup/Panel/EvolveButton/Price"), "6,000");
    Tap(*start, "EvolutionPopup/Panel/EvolveButton");
    EXPECT_EQ(farm.dynamicModel->level, 2) << "fruit 1 skipped";
    // The quest records the level reached, 2, and not the number of evolutions, which is 1.
    EXPECT_DOUBLE_EQ(QuestProgress(*start), 2);
    start->Step(0.5);
    EXPECT_FALSE(popup->isVisible());
}

// The kitchens the map shows, on every farm.
size_t KitchensOnTheMap(GameStart& start) {
    size_t shown = 0;
    // Counts only kitchens active together with all their parents, so one left in the scene but
    // switched off does not count as shown.
    for (auto* kitchen : start.engine().FindObjectsOfType<quorvanta::CookingController>())
        if (kitchen->gameObject()->activeInHierarchy()) ++shown;
    return shown;
}

// Goes from two kitchens through a cancelled and then an accepted prestige to a restarted farm
// with one. Cancelling must leave the seeds at 0, which shows that nothing happens before the
// answer.
TEST_F(RewardScreensTest, ThePrestigeAsksFirstThenTurnsLifetimeMoneyIntoSeeds) {
    auto start = Begin();
    auto* game = start->Controller();
    // A second kitchen, built as the crop popup builds it.
    auto* farm = start->Farms().GetModel(0);
    // One entry per kitchen: the first at level 2, the second at level 0. Writing the levels does
    // not build anything on the map, so RefreshMapCrop is called for index 1.
    farm->dynamicModel->cropLevels = {2, 0};
    start->SceneContainer().Resolve<quorvanta::MapSystem>()->RefreshMapCrop(*farm, 1);
    start->Step(0.1);
    ASSERT_EQ(KitchensOnTheMap(*start), 2u);
    game->isDebugPaused = true;
    SetQuest(*start, LocalQuestModel::eType::INFINITY_SEEDS);
    game->model->totalMoneyEarned = 1e6;  // sqrt(1e6 / 1e4) = 10 seeds
    // Read before the prestige, as accepting it sets the lifetime money this offer is worked out
    // from back to 0.
    const double offered = game->GetPrestigeSeedsOffered();
    ASSERT_GT(offered, 0);
    Tap(*start, "MainMenu/BottomBar/Prestige");
    ASSERT_TRUE(Shown("PrestigePopup")) << driver->lastError();
    start->Step(0.1);
    auto* popup = Menu<quorvanta::PrestigePopup>(*start, "PrestigePopup");
    EXPECT_EQ(popup->mode(), quorvanta::PrestigePopup::eMode::ENABLED);
    EXPECT_TRUE(Shown("PrestigePopup/Panel/Unlocked/PrestigeButton"));
    // A search backwards from position 0 can match only at the very start, so this checks that the
    // text begins with x.
    EXPECT_EQ(Text("PrestigePopup/Panel/Unlocked/Delta").rfind("x", 0), 0u);
    EXPECT_EQ(Text("PrestigePopup/Panel/Unlocked/DeltaCaption"), "your infinity seeds") << "the x says what it multiplies";
    EXPECT_FALSE(apptest::ScreenRectsOverlap(*driver->Find("PrestigePopup/Panel/Unlocked/Delta"),
                                             *driver->Find("PrestigePopup/Panel/Unlocked/DeltaCaption")));

    Tap(*start, "PrestigePopup/Panel/Unlocked/PrestigeButton");
    ASSERT_TRUE(Shown("ConfirmationPopup"));
    EXPECT_EQ(Text("ConfirmationPopup/Description"),
              "Every farm starts again and you keep your infinity seeds. Prestige now?");
    driver->PressBackKey();  // cancel
    start->Step(0.3);
    EXPECT_DOUBLE_EQ(game->model->infinitySeeds, 0);
    Tap(*start, "PrestigePopup/Panel/Unlocked/PrestigeButton");
    Tap(*start, "ConfirmationPopup/AcceptButton");
    // Seeds, lifetime money and quest progress have all changed within the step of the accepting
    // tap, before the popup closes and the farm is loaded again.
    EXPECT_DOUBLE_EQ(game->model->infinitySeeds, offered);
    EXPECT_DOUBLE_EQ(game->model->totalMoneyEarned, 0);
    EXPECT_DOUBLE_EQ(QuestProgress(*start), offered);
    start->Step(0.5);
    EXPECT_FALSE(popup->isVisible());
    game->isDebugPaused = false;
    // Waits for both signs, the controller enabled and the loading screen gone, so the kitchens
    // are not counted in the middle of the reload.
    ASSERT_TRUE(start->StepUntil([&] { return game->isEnabled && !Shown("PrestigeLoadingScreen"); }, 30));
    // The farm pointer was fetched before the prestige, so this relies on the same model object
    // being reset in place and not replaced.
    EXPECT_EQ(farm->dynamicModel->cropLevels, std::vector<int>{0});
    EXPECT_EQ(KitchensOnTheMap(*start), 1u) << "the map shows the farm as the prestige left it";
}

// Tries one coin under the price, then the price itself, so the limit is inclusive.
TEST_F(RewardScreensTest, ANewFarmOpensFromItsPriceOnWithoutChargingIt) {
    auto start = Begin();
    auto* game = start->Controller();
    game->isDebugPaused = true;
    SetQuest(*start, LocalQuestModel::eType::UNLOCK_BANANA_FARM);
    auto& screens = *start->SceneContainer().Resolve<quorvanta::IGameScreens>();
    auto* buy = Menu<quorvanta::BuyFarmPopup>(*start, "BuyFarmPopup");
    ASSERT_EQ(screens.GetBuyFarmPopup(), buy);
    game->model->currentMoney = 249999;  // the banana farm's price is 250000
    buy->SetFarmTypeIndex(1);
    buy->Show();
    start->Step(0.5);
    EXPECT_EQ(Text("BuyFarmPopup/Panel/TopFrame/Name"), "Banana farm");
    EXPECT_EQ(Text("BuyFarmPopup/Panel/Seeds/Value"), "+5");
    ASSERT_TRUE(Shown("BuyFarmPopup/Panel/DisabledBuildButton"));
    Tap(*start, "BuyFarmPopup/Panel/DisabledBuildButton");
    // Calling the handler goes past the disabled button, and GetModel(1) staying null shows that
    // the handler refuses by itself.
    buy->OnBuildButtonClick();  // the handler checks the money again
    EXPECT_EQ(start->Farms().GetModel(1), nullptr);

    game->model->currentMoney = 250000;
    start->Step(0.1);
    ASSERT_TRUE(Shown("BuyFarmPopup/Panel/BuildButton"));
    // Worked out before the tap, because building the farm changes the seeds. The 5 matches the +5
    // the popup announced.
    const double seeds = start->Farms().GetPrestigeEarned() + 5;
    Tap(*start, "BuyFarmPopup/Panel/BuildButton");
    ASSERT_NE(start->Farms().GetModel(1), nullptr);
    EXPECT_DOUBLE_EQ(game->model->infinitySeeds, seeds);
    EXPECT_DOUBLE_EQ(QuestProgress(*start), 1);
    start->Step(0.5);
    EXPECT_FALSE(buy->isVisible());
}

// ---- settings ----------------------------------------------------------------

TEST_F(RewardScreensTest, TheSoundSwitchesAreKeptInThePreferences) {
    auto start = Begin();
    auto preferences = start->boot().container().Resolve<platform::IPreferenceStore>();
    Tap(*start, "MainMenu/BottomBar/Settings");
    ASSERT_TRUE(Shown("SettingsPopup")) << driver->lastError();
    EXPECT_EQ(Text("SettingsPopup/Panel/Version"), "v0.1");
    EXPECT_EQ(driver->Sprite("SettingsPopup/Panel/Music/Icon"), "icon_control_on");
    Tap(*start, "SettingsPopup/Panel/Music");
    // The default passed is the opposite of the expected value, so only a stored false can pass.
    // The check for music switched on again passes false for the same reason.
    EXPECT_FALSE(preferences->GetBool(quorvanta::MusicSystem::KEY_IS_MUSIC_ENABLED, true));
    EXPECT_EQ(driver->Sprite("SettingsPopup/Panel/Music/Icon"), "icon_control_off");
    // Switching the music off must leave the effects alone. With true as the default this holds
    // whether or not the key has been written yet.
    EXPECT_TRUE(preferences->GetBool(quorvanta::MusicSystem::KEY_IS_SFX_ENABLED, true));
    Tap(*start, "SettingsPopup/Panel/Sfx");
    EXPECT_FALSE(preferences->GetBool(quorvanta::MusicSystem::KEY_IS_SFX_ENABLED, true));
    Tap(*start, "SettingsPopup/Panel/Music");
    EXPECT_TRUE(preferences->GetBool(quorvanta::MusicSystem::KEY_IS_MUSIC_ENABLED, false));
    EXPECT_EQ(driver->Sprite("SettingsPopup/Panel/Music/Icon"), "icon_control_on");
}

// The settings' statistics open above the settings, over the HUD, every row
// clear of the close button; closing them leaves the settings open.
TEST_F(RewardScreensTest, TheStatisticsOpenAboveTheSettingsOverTheHudAndCloseBackToThem) {
    auto start = Begin();
    Tap(*start, "MainMenu/BottomBar/Settings");
    start->Step(0.4);
    ASSERT_TRUE(Shown("SettingsPopup"));
    Tap(*start, "SettingsPopup/Panel/InfoButton");
    start->Step(0.4);
    ASSERT_TRUE(Shown("StatsPopup/Panel"));
    EXPECT_TRUE(Shown("MainMenu/TopBar")) << "the HUD stays";
    EXPECT_TRUE(Shown("SettingsPopup/Panel"));
    platform::Engine& game = start->engine();
    auto* stats = driver->Find("StatsPopup/Panel");
    auto* settingsPanel = driver->Find("SettingsPopup/Panel");
    auto* shade = driver->Find("UI/PopupBackground");
    // The rectangles and draw order below need all three objects, so a missing one stops the test
    // here.
    ASSERT_TRUE(stats && settingsPanel && shade);
    // A higher draw index is drawn later and so lies on top. The order from the bottom is
    // settings, shade, statistics, which dims the settings without hiding them.
    EXPECT_GT(apptest::DrawIndex(game, shade), apptest::DrawIndex(game, settingsPanel)) << "the shade lies over the settings";
    EXPECT_GT(apptest::DrawIndex(game, stats), apptest::DrawIndex(game, shade)) << "and the statistics over the shade";
    const platform::Rect close = platform::RectTransform::ScreenRectOf(*driver->Find("StatsPopup/Panel/CloseButton"));
    for (int i = 0; i < 7; ++i) {
        const auto row = platform::RectTransform::ScreenRectOf(*driver->Find("StatsPopup/Panel/Stat" + std::to_string(i)));
        // A row is clear if it lies wholly above or wholly below the button, whichever way the y
        // axis runs. Shared edges pass, and the horizontal position is not considered.
        EXPECT_TRUE(row.min().y >= close.max().y || row.max().y <= close.min().y) << "row " << i << " clear of Close";
    }
    EXPECT_EQ(Text("StatsPopup/Panel/Stat6/Value"), "0") << "prestiges";
    Tap(*start, "StatsPopup/Panel/CloseButton");
    start->Step(0.4);
    EXPECT_FALSE(Shown("StatsPopup/Panel"));
    EXPECT_TRUE(Shown("SettingsPopup/Panel")) << "back on the settings";
    EXPECT_TRUE(Shown("MainMenu/TopBar"));
}

TEST_F(RewardScreensTest, TheSupportMailIsOneEscapedLinkHandedToTheDevice) {
    auto start = Begin();
    // The space in the nick shows that user text is escaped: it must come out as %20 in the link.
    Account(*start).nick.SetValue("Ana B");
    Tap(*start, "MainMenu/BottomBar/Settings");
    Tap(*start, "SettingsPopup/Panel/ContactButton");
    const auto& opened = platform::UrlOpener::Current().opened();
    ASSERT_EQ(opened.size(), 1u);
    using quorvanta::SettingsPopup;
    // The expected link is written out already escaped, except for the platform and device names,
    // which vary with the machine and go through the same EscapeForMail as the popup's. The user
    // id is inserted as it is, so it must hold no character that needs escaping.
    const std::string want =
        "mailto:support@orchard.example?subject=Vellory%20Kitchen%20Story%3A%20Pan%20Hero%2C%20support"
        "&body=User%20id%3A%20" + Account(*start).id_user + "%0A%20Nick%3A%20Ana%20B%0A%20Platform%3A%20" +
        SettingsPopup::EscapeForMail(SettingsPopup::PlatformName()) + "%0A%20Device%3A%20" +
        SettingsPopup::EscapeForMail(SettingsPopup::DeviceModel()) + "%0A%20Version%3A%200.1%0A" +
        std::string(53, '-') + "%0A";
    EXPECT_EQ(opened[0], want);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#URL# would open " + want)) << "headless it is logged";
}

TEST_F(RewardScreensTest, ThePlatformLinkChecksThenLinksAndRestartsOnTheMessagesButton) {
    auto start = Begin();
    // Requests are compared with these starting counts, as the sign-in during the start may
    // already have sent some.
    const int checks = RequestsOf("User/CheckLink"), updates = RequestsOf("User/UpdateLink");
    // Signed in at start, the account is linked already: the check says so.
    Tap(*start, "MainMenu/BottomBar/Settings");
    Tap(*start, "SettingsPopup/Panel/Social/Connect");
    ASSERT_TRUE(start->StepUntil([&] { return Shown("LabelPopup"); }, 5)) << LogTail();
    EXPECT_EQ(Text("LabelPopup/Description"), "This games account is already linked to your game.");
    EXPECT_EQ(RequestsOf("User/CheckLink"), checks + 1);
    EXPECT_EQ(RequestsOf("User/UpdateLink"), updates) << "nothing more is sent";
    Tap(*start, "LabelPopup/AcceptButton");

    // The server knows no link (1902): the update links it, and the message's button restarts.
    SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", "1902"}, {"path", "User/CheckLink"}});
    Tap(*start, "SettingsPopup/Panel/Social/Connect");
    // Waits for the update request and the message together, since the request alone does not mean
    // its reply has been handled.
    ASSERT_TRUE(start->StepUntil([&] { return RequestsOf("User/UpdateLink") == updates + 1 && Shown("LabelPopup"); }, 5))
        << LogTail();
    EXPECT_EQ(Text("LabelPopup/Description"),
              "Your account is now linked. The game starts again to bring in your progress.");
    // A Ref turns empty when its object is destroyed. Without it the wait below could be met at
    // once by the old controller, which is still enabled when the button is tapped.
    platform::Ref<quorvanta::GameController> leaving = start->Controller();
    Tap(*start, "LabelPopup/AcceptButton");
    ASSERT_TRUE(start->StepUntil([&] { return !leaving && start->Controller() && start->Controller()->isEnabled; }, 30))
        << "the game started again";

    // An update the server refuses shows its result code.
    start->Step(1);
    SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", "1902"}, {"path", "User/CheckLink"}});
    // The check has to report a missing link first, or the update would not be sent. The refusal
    // of the update, 1901, is the code the message must show, not the 1902 of the check.
    SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", "1901"}, {"path", "User/UpdateLink"}});
    Tap(*start, "MainMenu/BottomBar/Settings");
    // The driver works on the engine, which lives through the restart, so it finds the buttons of
    // the newly loaded scene without being made again.
    Tap(*start, "SettingsPopup/Panel/Social/Connect");
    ASSERT_TRUE(start->StepUntil([&] { return Shown("LabelPopup"); }, 5)) << LogTail();
    EXPECT_EQ(Text("LabelPopup/Description"), "The link did not work (error 1901).");
}

}  // namespace
