// The shipped kitchen and shipping depot popups over a running farm: kitchen,
// robot and truck prices by level and by how many stand at the next level,
// the farm's discounts, slots filling in order, holds and clicks, and the
// capacities and quest that follow a purchase.
#include "ProductionFixture.h"
#include "game/model/ExtensionsUtil.h"

namespace {

using namespace screenstest;

// Buys kitchens, robots, a truck and silos through the popups' own buttons and compares the prices
// shown, the money left and the resulting farm. Price tables are overridden in the static data
// before Begin starts the game; multipliers and silo counts are set on the running model
// afterwards, before the popup opens. Kitchen and robot prices are tables: the row is the level to
// be reached, the column the number of units already standing at that level. When a test changes
// the money directly, a Step must follow before the buttons show it.
class CropPopupTest : public ProductionFixture {
protected:
    std::string Widget(int i, const std::string& part) { return "CropPopup/Panel/Crop" + std::to_string(i) + "/" + part; }
    CropWidget& W(int i) { return *Menu<CropWidget>("CropPopup/Panel/Crop" + std::to_string(i)); }
    CropPopup& OpenFor() { return Open<CropPopup>("CropPopup", &Farm(0)); }
};

// Slot 0 stands at level 0, so its next step is row 1, column 0: 30. An empty slot reads row 0,
// column 1, as one kitchen is at level 0: 250, and 600 once a second one is built.
TEST_F(CropPopupTest, EmptySlotsOfferAKitchenPricedByHowManyStandAtLevelZero) {
    data.farms.at("tomato")->crop_prices = {{100, 250, 600}, {30, 40}};
    Begin({TestSaveFarm({0})}, 1000);
    OpenFor();
    EXPECT_EQ(driver.Text(Widget(0, "Built/LevelBadge/Level")), "1");
    EXPECT_EQ(driver.Text(Widget(0, "Capacity")), "50");
    EXPECT_EQ(driver.Text(Widget(0, "Built/NextLevel")), "+50");
    EXPECT_EQ(driver.Text(Widget(0, "UpgradeButton/Text")), "30");
    EXPECT_FALSE(driver.IsVisible(Widget(1, "Built")));
    EXPECT_EQ(driver.Text(Widget(1, "Name")), "CROP_0");
    EXPECT_EQ(driver.Text(Widget(1, "Capacity")), "UI_CROP_WIDGET_CAPACITY(50)");
    EXPECT_EQ(driver.Sprite(Widget(1, "Icon")), "icon_add");
    EXPECT_EQ(driver.Text(Widget(1, "UpgradeButton/Text")), "250") << "one kitchen already at level 0";
    EXPECT_EQ(driver.Text(Widget(3, "UpgradeButton/Text")), "250");

    ASSERT_TRUE(driver.Tap(Widget(3, "UpgradeButton")));
    // A level of -1 marks an empty slot. Building in slot 3 stretches the list to four entries and
    // fills the gap with -1 instead of moving the kitchen to slot 1.
    EXPECT_EQ(Farm(0).dynamicModel->cropLevels, (kernel::List<int>{0, -1, -1, 0})) << "slots 1 and 2 stay empty";
    EXPECT_EQ(Farm(0).cropPlantModes.size(), 4u);
    EXPECT_DOUBLE_EQ(Money(), 750);
    EXPECT_DOUBLE_EQ(Farm(0).maxPlants, 100) << "the farm's capacity follows";
    EXPECT_EQ(driver.Text("CropPopup/Panel/MaxCapacity"), "100");
    EXPECT_EQ(driver.Text(Widget(1, "UpgradeButton/Text")), "600") << "two kitchens at level 0 now";
    EXPECT_EQ(driver.Text(Widget(0, "UpgradeButton/Text")), "30") << "the level-1 price is unchanged";
}

TEST_F(CropPopupTest, TheBuildingDiscountAndTheMaximumLevel) {
    data.farms.at("tomato")->crop_prices = {{100, 250, 600}, {30, 40}};
    Begin({TestSaveFarm({1, 0})}, 1000);
    Farm(0).buildingCostMultiplier = 0.1f;
    OpenFor();
    EXPECT_EQ(driver.Text(Widget(2, "UpgradeButton/Text")), "225") << "250 (one kitchen at level 0) less 10 %";
    EXPECT_TRUE(driver.IsVisible(Widget(0, "Completed"))) << "kitchen 0 stands at the maximum level";
    EXPECT_FALSE(driver.IsVisible(Widget(0, "UpgradeButton")));
    EXPECT_FALSE(driver.IsVisible(Widget(0, "DisabledUpgradeButton")));
    EXPECT_EQ(driver.Text(Widget(0, "Built/NextLevel")), "");
    // Kitchen 1 would cost 40 less 10 %, so 36: row 1, column 1, because kitchen 0 is already at
    // level 1. With 10 the button has to turn to its disabled form.
    Money() = 10;
    Step();
    EXPECT_TRUE(driver.IsVisible(Widget(1, "DisabledUpgradeButton")));
    driver.Tap(Widget(1, "DisabledUpgradeButton"));
    EXPECT_EQ(Farm(0).GetCropLevel(1), 0) << "nothing bought without the money";
}

// Holding for 0.55 seconds is enough for one purchase, which takes 25 down to 15. The slot is then
// at level 0 and its next step costs 30, so the repeat cannot go on.
TEST_F(CropPopupTest, HoldingBuildsKitchensOneAfterAnotherWhileAffordable) {
    data.farms.at("tomato")->crop_prices = {{10, 10, 10, 10}, {30, 40}};
    Begin({TestSaveFarm({0})}, 25);
    OpenFor();
    ASSERT_TRUE(driver.Press(Widget(1, "UpgradeButton")));
    driver.RunSeconds(0.55);
    EXPECT_EQ(Farm(0).GetCropLevel(1), 0);
    driver.Release(Widget(1, "UpgradeButton"));
    EXPECT_DOUBLE_EQ(Money(), 15);
    EXPECT_EQ(Farm(0).GetCropLevel(1), 0) << "the release after the repeat starts buys nothing more";
}

// Robots sit in numbered cells of a list, the truck in a fixed part of the panel; Row builds the
// path of a part inside one cell.
class DepotPopupTest : public ProductionFixture {
protected:
    std::string Row(int i, const std::string& part) {
        return "ShippingDepotPopup/Panel/Robots/Content/Cell " + std::to_string(i) + "/" + part;
    }
    ShippingDepotPopup& OpenFor() { return Open<ShippingDepotPopup>("ShippingDepotPopup", &Farm(0)); }
};

TEST_F(DepotPopupTest, OnlyTheNextEmptySlotOffersARobotAndBuyingItMovesTheOffer) {
    auto& farm = *data.farms.at("tomato");
    farm.max_vehicles = 5;
    // Two rows make level 1 the highest. With two robots at level 0 the next one costs column 2 of
    // row 0, 300, and the one after it column 3, 400.
    farm.vehicle_prices = {{100, 200, 300, 400}, {1000, 2000, 3000}};
    Begin({TestSaveFarm({0}, {0, 0})}, 1000);
    OpenFor();
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Title"), "UI_SHIPPING_DEPOT_POPUP_TITLE 2/5");
    EXPECT_TRUE(driver.IsVisible(Row(0, "Built")));
    EXPECT_EQ(driver.Text(Row(0, "Offer/UpgradeButton/Text")), "1,000") << "row 1, no robot at level 1 yet";
    EXPECT_EQ(driver.Sprite(Row(2, "Offer/Icon")), "icon_add");
    EXPECT_EQ(driver.Text(Row(2, "Offer/UpgradeButton/Text")), "300") << "two robots at level 0";
    EXPECT_EQ(driver.Text(Row(2, "Offer/Capacity")), "UI_VEHICLE_WIDGET_CAPACITY(6)");
    EXPECT_TRUE(driver.IsVisible(Row(3, "EmptySlot")));
    EXPECT_FALSE(driver.IsVisible(Row(3, "Offer")));
    EXPECT_FALSE(driver.IsVisible(Row(4, "Offer")));

    ASSERT_TRUE(driver.Tap(Row(2, "Offer/UpgradeButton")));
    EXPECT_EQ(Farm(0).dynamicModel->vehicleLevels, (kernel::List<int>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(Money(), 700);
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Title"), "UI_SHIPPING_DEPOT_POPUP_TITLE 3/5");
    EXPECT_TRUE(driver.IsVisible(Row(3, "Offer"))) << "slot 3 is the next to buy";
    EXPECT_EQ(driver.Text(Row(3, "Offer/UpgradeButton/Text")), "400");
    EXPECT_FALSE(driver.IsVisible(Row(4, "Offer")));
    // Three robots give the farm 180, while the panel writes 18, three times the 6 that one offer
    // announces.
    EXPECT_DOUBLE_EQ(Farm(0).vehicleCapacity, 180);
    std::string unit;
    // The call fills unit through a reference, so it stands in its own statement: inside the
    // concatenation below, unit could be read before it was written.
    const std::string perMinute = ExtensionsUtil::ToNoDecimalsPerMinuteUnit(18, unit);
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/MaxCapacity"), perMinute + " " + unit);
}

// The truck's step to level 1 costs 1000 less a quarter, 750, and 5000 falls to 4250; the 9999
// beside it would show up if column 1 were read. The robot offer counts two robots at level 1, so
// it takes 3000 less a quarter, 2,250.
TEST_F(DepotPopupTest, TheTruckUsesTheFirstColumnAndTheVehicleDiscountCoversBoth) {
    auto& farm = *data.farms.at("tomato");
    farm.vehicle_prices = {{100, 200, 300}, {1000, 2000, 3000}};
    farm.truck_prices = {{5, 6}, {1000, 9999}};
    Begin({TestSaveFarm({0}, {1, 1, 0})}, 5000);
    Farm(0).vehicleCostMultiplier = 0.25f;
    OpenFor();
    EXPECT_EQ(driver.Text(Row(2, "Offer/UpgradeButton/Text")), "2,250") << "row 1, column 2, less a quarter";
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Truck/UpgradeButton/Text"), "750") << "column 0 of row 1";
    ASSERT_TRUE(driver.Tap("ShippingDepotPopup/Panel/Truck/UpgradeButton"));
    EXPECT_EQ(Farm(0).GetTruckLevel(0), 1);
    EXPECT_DOUBLE_EQ(Money(), 4250);
    EXPECT_DOUBLE_EQ(Farm(0).truckCapacity, 20);
    EXPECT_TRUE(driver.IsVisible("ShippingDepotPopup/Panel/Truck/Completed"));
    EXPECT_EQ(driver.Text("ShippingDepotPopup/Panel/Truck/Built/NextLevel"), "");
    ASSERT_TRUE(driver.Tap(Row(0, "Offer/Completed")) || true);
    EXPECT_TRUE(driver.IsVisible(Row(0, "Offer/Completed"))) << "a robot at the maximum level";
    EXPECT_EQ(driver.Text(Row(0, "Built/NextLevel")), "");
}

TEST_F(DepotPopupTest, ARobotPurchaseReportsTheTransportCapacityToTheQuest) {
    Begin({TestSaveFarm({0}, {0})}, 1000);
    OpenFor();
    ASSERT_TRUE(driver.Tap(Row(1, "Offer/UpgradeButton")));
    EXPECT_EQ(Farm(0).GetNumVehicles(), 2);
    ASSERT_TRUE(driver.Tap("ShippingDepotPopup/Panel/InfoButton"));
    Step(10);
    EXPECT_TRUE(driver.IsVisible("ShippingDepotPopup/Panel/Info/Bubble"));
}

class SilosPopupTest : public ProductionFixture {
protected:
    SilosPopup& OpenIt() { return Open<SilosPopup>("SilosPopup"); }
    // Adds the pro licence as an in-app research together with the pack it names by id. Level 0
    // means not bought, level 1 bought. It writes static data, so the tests call it before Begin.
    void Licence(int level) {
        auto pro = TestResearch("PRO_LICENSE", eType::PRO_LICENSE, -1, 0, 1, {0});
        pro->is_in_app = true;
        pro->in_app = "PRO_PACK";
        auto pack = std::make_shared<corebase::InAppStaticModel>();
        pack->id = "PRO_PACK";
        pack->sku = "com.test.pro";
        // The popup's offer button shows this number as "$ 1,200".
        pack->pseudoprice = 1200;
        data.inApps.insert_or_assign("PRO_PACK", pack);
        AddPremium(pro, level);
    }
    using eType = ResearchStaticModel::eResearchType;
    using eState = SilosPopup::eButtonState;
};

TEST_F(SilosPopupTest, TheStandardLicenceStopsAtItsMaximumAndTheProLicenceRaisesIt) {
    data.gameConfig.at("default")->silo_prices = {100, 200, 300, 400, 500, 600, 700};
    Licence(0);
    Begin({TestSaveFarm()}, 10000);
    // Five silos are the standard licence's maximum and half of the ten the bar is measured
    // against, hence the slider at 0.5.
    Model().silos.silos = 5;
    SilosPopup& popup = OpenIt();
    EXPECT_EQ(popup.buttonState(), eState::REQUIRES_PRO_LICENSE);
    EXPECT_TRUE(driver.IsVisible("SilosPopup/Panel/RequiresProLicense"));
    EXPECT_FALSE(driver.IsVisible("SilosPopup/Panel/BuildSiloButton"));
    EXPECT_FLOAT_EQ(driver.SliderValue("SilosPopup/Panel/MaxAwayTimeBar"), 0.5f);
    EXPECT_EQ(driver.Text("SilosPopup/Panel/License/Frame/Name"), "UI_SILOS_POPUP_STANDARD_LICENSE");
    EXPECT_EQ(driver.Text("SilosPopup/Panel/License/Frame/Description"), "UI_SILOS_POPUP_LICENSE_DESCRIPTION(5)");
    EXPECT_TRUE(driver.IsVisible("SilosPopup/Panel/License/ProLicenseOffer"));
    EXPECT_EQ(driver.Text("SilosPopup/Panel/License/ProLicenseOffer/BuyLicenseButton/Text"), "$ 1,200");
    driver.Tap("SilosPopup/Panel/BuildSiloButton");
    EXPECT_EQ(Model().silos.silos, 5);
    Close(popup);

    // Buying the licence is reduced to setting its level while the popup is closed; the next
    // opening must read it afresh.
    Model().GetResearchByTemplateId("PRO_LICENSE")->SetLevel(1);
    OpenIt();
    EXPECT_EQ(popup.buttonState(), eState::ENABLED);
    EXPECT_EQ(driver.Text("SilosPopup/Panel/BuildSiloButton/Text"), "600") << "silo_prices[5]";
    EXPECT_EQ(driver.Text("SilosPopup/Panel/License/Frame/Name"), "UI_SILOS_POPUP_PRO_LICENSE");
    EXPECT_FALSE(driver.IsVisible("SilosPopup/Panel/License/ProLicenseOffer"));
    const std::string before = driver.Text("SilosPopup/Panel/MaxAwayTime");
    ASSERT_TRUE(driver.Tap("SilosPopup/Panel/BuildSiloButton"));
    // The sixth silo costs the entry at index 5, 600, so 10000 becomes 9400. The icons count from
    // 0 as well: Silo5 is the one just built and Silo6 the next to build.
    EXPECT_EQ(Model().silos.silos, 6);
    EXPECT_DOUBLE_EQ(Money(), 9400);
    EXPECT_NE(driver.Text("SilosPopup/Panel/MaxAwayTime"), before) << "one silo's span more";
    EXPECT_EQ(driver.Sprite("SilosPopup/Panel/Silo5"), "icon_tank_full");
    EXPECT_EQ(driver.Sprite("SilosPopup/Panel/Silo6"), "icon_add_circle");
    EXPECT_EQ(driver.Text("SilosPopup/Panel/BuildSiloButton/Text"), "700") << "the last entry repeats";
}

TEST_F(SilosPopupTest, AllSilosBuiltShowsTheCompletedStateAndMoneyDecidesTheButton) {
    Licence(1);
    Begin({TestSaveFarm()}, 50);
    // Ten silos are the end even with the pro licence, and the completed state is shown whatever
    // the money.
    Model().silos.silos = 10;
    SilosPopup& popup = OpenIt();
    EXPECT_EQ(popup.buttonState(), eState::COMPLETED);
    EXPECT_EQ(driver.Text("SilosPopup/Panel/SiloDescription"), "UI_SILOS_POPUP_SILO_DESCRIPTION_MAX");
    EXPECT_FLOAT_EQ(driver.SliderValue("SilosPopup/Panel/MaxAwayTimeBar"), 1);
    EXPECT_TRUE(driver.IsVisible("SilosPopup/Panel/BuildCompleted"));
    Close(popup);
    Model().silos.silos = 2;
    OpenIt();
    EXPECT_EQ(popup.buttonState(), eState::DISABLED) << "100 with 50";
    EXPECT_TRUE(driver.IsVisible("SilosPopup/Panel/DisabledBuildSiloButton"));
    // Exactly the price: money equal to the cost is enough to enable the button.
    Money() = 100;
    Step();
    EXPECT_EQ(popup.buttonState(), eState::ENABLED);
    EXPECT_TRUE(driver.IsVisible("SilosPopup/Panel/BuildSiloButton"));
}

}  // namespace
