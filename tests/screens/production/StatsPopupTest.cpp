// The shipped stats panel (menu scene "Panels") over a running game: each
// stat's label, icon and value in the game's notation, refreshed every frame.
#include "screens/production/StatsPopup.h"

#include "ScreensFixture.h"
#include "platform/text/Localization.h"
#include "platform/text/TestLocalization.h"
#include "game/model/ExtensionsUtil.h"
#include "platform/text/CompositeFormat.h"

namespace {

using namespace screenstest;

// Runs the panel over a bound game and reads its rows back through the driver by scene path. Open
// binds the game before the scene is loaded, shows the popup and steps once, so each row has had
// its first write when a test looks at it. One test opens with no farm started and finds empty
// values. The other starts a farm, sets the model's figures before opening, and changes one of
// them afterwards to see the open panel follow.
class StatsPopupTest : public ScreensFixture {
protected:
    StatsPopup& Open() {
        BindGame();
        LoadMenus("Panels");
        auto* popup = Menu<StatsPopup>("StatsPopup");
        EXPECT_NE(popup, nullptr);
        popup->Show();
        Step();
        return *popup;
    }
    std::string Row(int i, const char* part) { return driver.Text("StatsPopup/Panel/Stat" + std::to_string(i) + "/" + part); }
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts{texts};
};

TEST_F(StatsPopupTest, BeforeAnyFarmTheValuesStayAsTheyWere) {
    Open();
    EXPECT_EQ(Row(0, "Label"), "PRODUCTVALUE_STAT") << "the labels are written all the same";
    EXPECT_EQ(Row(0, "Value"), "");
}

TEST_F(StatsPopupTest, EachStatShowsItsFigureIconAndLabel) {
    Start({TestSaveFarm({0, 0}, {0, 1}, {0})});
    // The expected values are computed from the farm after Open has already drawn the rows, so the
    // farm's figures must hold still in between.
    game->isDebugPaused = true;
    Model().dronesCaught = 7;
    Model().prestigeDoneCount = 2;
    Model().totalMoneyEarned = 2.5e9;
    Open();
    FarmModel& farm = Farm(0);
    struct Case {
        int row;
        const char* label;
        std::string value;
        const char* icon;  // null: hidden
    } cases[] = {
        {0, "PRODUCTVALUE_STAT", platform::Format("{0}", farm.fruitValue), "icon_gold_mini"},
        {1, "VEHICLECAPACITY_STAT", "", "icon_box"},
        {2, "EXTRACTION_STAT", "", "icon_mirellate"},
        {3, "PRODUCTSOLD_STAT", "", nullptr},
        {4, "BIRDS_STAT", "7", nullptr},
        {5, "LIFETIMEEARNING_STAT", "2.500 B", "icon_gold_mini"},
        {6, "PRESTIGEMADE_STAT", "2", nullptr},
    };
    std::string unit;
    // unit is an out parameter that each call overwrites. The last + takes it by reference and
    // reads it after the call has returned, so the suffix belongs to this row's figure.
    cases[1].value = ExtensionsUtil::ToNoDecimalsPerMinuteUnit(farm.ToBoxesAmount(farm.vehicleCapacity), unit) + " " + unit;
    cases[2].value = ExtensionsUtil::ToNoDecimalsPerMinuteUnit(farm.GetPlantsIncreasePerMin(), unit) + " " + unit;
    cases[3].value = ExtensionsUtil::ToShortNoDecimalsInUnit(farm.GetFruitsProduced(), unit) + " " + unit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Row(c.row, "Label"), c.label);
        EXPECT_EQ(Row(c.row, "Value"), c.value);
        const std::string icon = "StatsPopup/Panel/Stat" + std::to_string(c.row) + "/Icon";
        EXPECT_EQ(driver.IsVisible(icon), c.icon != nullptr);
        if (c.icon) {
            EXPECT_EQ(driver.Sprite(icon), c.icon);
        }
    }
    // The expected text comes from the helper itself, so this pins the per-minute suffix on its
    // own.
    EXPECT_EQ(cases[1].value.find("/min") != std::string::npos, true);
    Model().dronesCaught = 8;
    Step();
    EXPECT_EQ(Row(4, "Value"), "8") << "refreshed every frame";
}

}  // namespace
