/*
 * Drives HeadlessGameScreens as the game would, with no window behind it. The main menu and the
 * loading screens come back null, while the popup getters hand out objects that take their values
 * through setters and turn Show into one info line. The test therefore fills each popup before it
 * shows it, then compares the captured lines as one ordered list, so a changed wording or a
 * changed order both fail.
 */
#include "game/screens/HeadlessGameScreens.h"

#include <gtest/gtest.h>

#include "game/liveevents/IdleEventStaticModel.h"
#include "platform/core/Log.h"

using namespace quorvanta;

TEST(HeadlessGameScreensTest, NothingIsOpenAndThePopupsTheGameOpensLogWhatTheyWouldShow) {
    HeadlessGameScreens screens;
    EXPECT_EQ(screens.GetMainMenu(), nullptr);
    EXPECT_FALSE(screens.IsPopupOpen());
    EXPECT_EQ(screens.GetEvolutionLoadingScreen(), nullptr);
    EXPECT_EQ(screens.GetPrestigeLoadingScreen(), nullptr);
    EXPECT_EQ(screens.GetArcaneLoadingScreen(), nullptr);

    // Made before the first Show, since the comparison at the end reads the lines from this sink.
    platform::CapturingLogSink log;
    IRatePopup* rate = screens.GetRatePopup();
    ASSERT_NE(rate, nullptr);
    bool accepted = false;
    rate->OnAccept = [&accepted] { accepted = true; };
    rate->SetDescriptionText("Do you like the farm?");
    rate->Show();
    auto reward = std::make_shared<IdleEventRewardStaticModel>();
    reward->id = "REWARD_3";
    screens.GetIdleEventNotificationPopup()->SetReward(reward);
    screens.GetIdleEventNotificationPopup()->Show();
    screens.GetBirdVideoPopup()->SetGift(IBirdVideoPopup::eGift::GEMS, 5);
    screens.GetBirdVideoPopup()->Show();
    IWelcomeBackPopup* welcome = screens.GetWelcomeBackPopup();
    ASSERT_NE(welcome, nullptr);
    welcome->SetOldMoney(12.5);
    welcome->SetTimeLapsed(600);
    // Money is logged with two decimals: 1234.5678 reads 1234.57, and the old 12.5 reads 12.50.
    welcome->SetMoneyEarned(1234.5678);
    welcome->Show();
    EXPECT_FALSE(welcome->isVisible()) << "closed at once, as if the player went on";
    EXPECT_EQ(log.Lines(platform::LogLevel::Info),
              (std::vector<std::string>{"#SCREENS# would show RatePopup: Do you like the farm?",
                                        "#SCREENS# would show IdleEventNotificationPopup for the reward REWARD_3",
                                        "#SCREENS# would show BirdVideoPopup offering gems 5",
                                        "#SCREENS# would show WelcomeBackPopup: 1234.57 earned in 600 s away "
                                        "(money before 12.50)"}));
    EXPECT_FALSE(accepted) << "a headless prompt is never accepted";
}
