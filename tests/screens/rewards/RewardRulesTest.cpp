// The rules the reward, progression and settings screens compute on their
// own: the 15-second video rule, the silo fills of the welcome-back popup,
// the hour marks of the power-up bar and the support mail's escaping.
#include <gtest/gtest.h>

#include "screens/kit/RewardFlow.h"
#include "screens/rewards/MultiplyEarningsPopup.h"
#include "screens/rewards/WelcomeBackPopup.h"
#include "screens/settings/SettingsPopup.h"

namespace {

using quorvanta::MultiplyEarningsPopup;
using quorvanta::RewardFlow;
using quorvanta::SettingsPopup;
using quorvanta::WelcomeBackPopup;

TEST(RewardRulesTest, AFailureGrantsFrom15SecondsAfterTheRequestAndASuccessAlways) {
    // Each case puts the request at second 1000 and asks at 1000 + after. An unwatched video gives
    // nothing at 1014 and pays at 1015, so the limit itself counts as waited; a watched one pays
    // with no wait.
    struct Case {
        bool watched;
        int after;
        bool grants;
    } cases[] = {{false, 0, false}, {false, 14, false}, {false, 15, true}, {false, 600, true}, {true, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(RewardFlow::Grants(c.watched, 1000, 1000 + c.after), c.grants) << c.after;
}

TEST(RewardRulesTest, EachSiloShowsTheStorageLeftOnceTheSilosBeforeItAreFull) {
    // Time away is charged to the silos in index order, 3600 seconds each. For index 1 after 5400
    // seconds, silo 0 takes the first 3600 and the other 1800 use up half of silo 1; after 9000
    // the remainder would be negative and is held at 0.
    struct Case {
        int index, silos, away;
        float fill;
    } cases[] = {
        {0, 2, 0, 1},       {0, 2, 1800, 0.5f}, {0, 2, 3600, 0},  {1, 2, 1800, 1},
        {1, 2, 5400, 0.5f}, {1, 2, 9000, 0},    {2, 2, 0, 0},     // beyond the silos: empty
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WelcomeBackPopup::SiloFill(c.index, c.silos, c.away, 3600), c.fill)
            << c.index << " " << c.away;
    EXPECT_FLOAT_EQ(WelcomeBackPopup::SiloFill(0, 1, 100, 0), 0) << "no storage time";
}

TEST(RewardRulesTest, TheHourMarksAreColouredUpToTheLongestPowerUpWithoutThe12HourMark) {
    using V = std::vector<int>;
    // Ten hours reach mark 2, four hours stop at mark 1, and marks 4 to 6 need more than 12. Mark
    // 3 is left out even at 24 hours, so the result is not a plain run of indexes.
    EXPECT_EQ(MultiplyEarningsPopup::ColouredMarks(7, 10 * 3600), (V{0, 1, 2}));
    EXPECT_EQ(MultiplyEarningsPopup::ColouredMarks(7, 4 * 3600), (V{0, 1}));
    EXPECT_EQ(MultiplyEarningsPopup::ColouredMarks(7, 24 * 3600), (V{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(MultiplyEarningsPopup::ColouredMarks(7, 12 * 3600), (V{0, 1, 2})) << "mark 3 skipped, mark 4 beyond";
}

TEST(RewardRulesTest, TheMailEscapesBlanksAsPercent20AndNeverAsPlus) {
    EXPECT_EQ(SettingsPopup::EscapeForMail("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(SettingsPopup::EscapeForMail("x:y,z\n-_."), "x%3Ay%2Cz%0A-_.");
    EXPECT_EQ(SettingsPopup::EscapeForMail("\xC3\xA9"), "%C3%A9");
    const std::string body = SettingsPopup::MailBody("ORC1", "", "Linux", "Linux-x86_64", "0.1");
    // An empty nick keeps its line, and the lines after the first begin with a blank.
    EXPECT_EQ(body, "User id: ORC1\n Nick: \n Platform: Linux\n Device: Linux-x86_64\n Version: 0.1\n" +
                        std::string(53, '-') + "\n");
    // Subject and body are escaped, while the address keeps its @.
    EXPECT_EQ(SettingsPopup::MailLink("help@x.example", "a b", "c"), "mailto:help@x.example?subject=a%20b&body=c");
}

}  // namespace
