// The shipped research popup over a running farm: rows under their tier
// headers, prices in both modes with the farm's discount, purchases by click
// and by holding the buy button, tier locks, the manager gate, the farm tabs'
// remembered scroll positions and the "ResearchMode" preference.
#include "ProductionFixture.h"

namespace {

using namespace screenstest;
using eType = ResearchStaticModel::eResearchType;
using eState = ResearchRowBase::eButtonState;

// Drives the research popup's list over a small made-up set of researches. SetUp only fills the
// static data; each test then starts the game through Begin, opens the popup and finds rows by
// cell number, since the list mixes tier headers with research rows. Purchases go through taps,
// presses and releases on the buttons, and their effect is read from the farm's research levels,
// the money and the texts. Rows are also reached as components to read their button state and
// bundle size directly.
class ResearchPopupTest : public ProductionFixture {
protected:
    void SetUp() override {
        // A_JUICY and B_GROWTH in tier 1, C_BIG in tier 2 (5 levels needed), then the manager (tier 1).
        AddResearch(TestResearch("A_JUICY", eType::FRUITS_MULT, 1, 0.1, 10, {10, 20, 30}));
        // One price for ten levels: past the end of the list the last entry is charged again,
        // which the bundle test relies on.
        AddResearch(TestResearch("B_GROWTH", eType::PLANTS_INCR_PER_MIN, 1, 1, 10, {5}));
        AddResearch(TestResearch("C_BIG", eType::MAX_PLANTS_MULT, 2, 0.1, 3, {100, 200, 400}));
        AddResearch(TestResearch("UNLOCK_MANAGER", eType::BUILDING_COST_MULT, 1, 0.05, 1, {50}));
        // Enough rows of tier 3 that the list scrolls.
        for (int i = 0; i < 6; ++i) AddResearch(TestResearch("V" + std::to_string(i), eType::FRUIT_VALUE_MULT, 3, 0.1));
        // Levels to be bought on the farm before a tier opens: none for tier 1, 5 for tier 2, and
        // 50 for tier 3, which no test here reaches.
        for (auto [id, required] : {std::pair{"1", 0}, std::pair{"2", 5}, std::pair{"3", 50}}) {
            auto tier = std::make_shared<ResearchTierStaticModel>();
            tier->id = id;
            tier->required_researches = required;
            data.researchTiers.insert_or_assign(id, tier);
        }
    }
    ResearchPopup& OpenFor(int farm = 0) { return Open<ResearchPopup>("ResearchPopup", &Farm(farm)); }
    // Cell numbers count the headers too: 0 is the tier 1 header, 1 A_JUICY, 2 B_GROWTH, 3 the
    // tier 2 header, 4 C_BIG, 5 the manager, 6 the tier 3 header and 7 to 12 the V rows.
    std::string Cell(int i, const std::string& part = "") {
        return "ResearchPopup/Panel/Researches/Content/Cell " + std::to_string(i) + (part.empty() ? "" : "/" + part);
    }
    template <typename Row>
    Row* RowAt(int i) {
        auto* o = driver.Find(Cell(i));
        return o ? o->GetComponent<Row>() : nullptr;
    }
    std::string Price(int i) { return driver.Text(Cell(i, "UpgradeButton/Text")); }
    int Level(const char* id) { return Farm(0).GetResearch(id)->level(); }
    // Sets the level directly instead of buying, so the money stays as the test set it.
    void BuyManager() { Farm(0).GetResearch("UNLOCK_MANAGER")->SetLevel(1); }
};

TEST_F(ResearchPopupTest, HeadersStandWhereTheTierRisesAndRowsShowLevelAndPrice) {
    Begin({TestSaveFarm()}, 1000);
    ResearchPopup& popup = OpenFor();
    using C = ResearchesScroller::eCellType;
    EXPECT_EQ(popup.researchesScroller->cellTypes(),
              (std::vector<C>{C::TIER, C::RESEARCH, C::RESEARCH, C::TIER, C::RESEARCH, C::MANAGER_RESEARCH, C::TIER,
                              C::RESEARCH, C::RESEARCH, C::RESEARCH, C::RESEARCH, C::RESEARCH, C::RESEARCH}))
        << "the manager (tier 1) stays under the tier 2 header";
    EXPECT_EQ(driver.Text(Cell(0, "Tier")), "UI_RESEARCH_TIER_CELL_VIEW_TIER(1)");
    auto* tierRow = RowAt<ResearchTierCellView>(0);
    ASSERT_NE(tierRow, nullptr);
    EXPECT_EQ(tierRow->researchRequiredWidget.Get(), driver.Find(Cell(0, "Required")));
    EXPECT_NE(tierRow->researchTierStaticModel, nullptr);
    EXPECT_FALSE(driver.IsVisible(Cell(0, "Required")));
    EXPECT_EQ(driver.Text(Cell(3, "Required/Missing")), "5") << "tier 2 misses 5 levels";
    EXPECT_EQ(driver.Text(Cell(1, "Name")), "A_JUICY");
    EXPECT_EQ(driver.Text(Cell(1, "LevelFrame/Level")), "0");
    EXPECT_EQ(driver.Text(Cell(1, "Bonus")), "");
    EXPECT_EQ(Price(1), "10");
    EXPECT_TRUE(driver.IsVisible(Cell(1, "UpgradeButton")));
    // Locked although 1000 would pay the 100: the tier counts as well as the money, and the row is
    // drawn at half alpha with a grey icon.
    EXPECT_EQ(RowAt<ResearchCellView>(4)->buttonState(), eState::TIER_LOCKED);
    EXPECT_FLOAT_EQ(driver.Alpha(Cell(4)), 0.5f);
    EXPECT_EQ(driver.Material(Cell(4, "Icon")), GameController::kGreyscaleUiMaterial);
    EXPECT_TRUE(driver.IsVisible(Cell(4, "DisabledUpgradeButton")));
    EXPECT_EQ(driver.Text(Cell(5, "UpgradeButton/Text")), "50") << "the manager row";
}

TEST_F(ResearchPopupTest, AClickBuysOneLevelAndEveryVisiblePriceFollowsTheMoney) {
    Begin({TestSaveFarm()}, 35);
    OpenFor();
    ASSERT_TRUE(driver.Tap(Cell(1, "UpgradeButton")));
    EXPECT_EQ(Level("A_JUICY"), 1);
    EXPECT_DOUBLE_EQ(Money(), 25);
    EXPECT_EQ(Price(1), "20") << "the next level's price";
    EXPECT_EQ(driver.Text(Cell(1, "LevelFrame/Level")), "1");
    EXPECT_FLOAT_EQ(driver.SliderValue(Cell(1, "LevelBar")), 0.1f);
    ASSERT_TRUE(driver.Tap(Cell(1, "UpgradeButton")));
    EXPECT_DOUBLE_EQ(Money(), 5);
    Step();
    EXPECT_TRUE(driver.IsVisible(Cell(1, "DisabledUpgradeButton"))) << "30 is not affordable with 5";
    EXPECT_FALSE(driver.IsVisible(Cell(1, "UpgradeButton")));
    driver.Tap(Cell(1, "DisabledUpgradeButton"));
    EXPECT_EQ(Level("A_JUICY"), 2) << "the greyed button buys nothing";
    EXPECT_EQ(Farm(0).researchLevelsCount, 2);
}

// The bundle is the longest run of next levels the money covers: 60 pays 10 + 20 + 30, three
// levels; 35 pays 10 + 20, two; 5 pays none, and the row still offers one level at 10 with the
// button disabled.
TEST_F(ResearchPopupTest, TheMaximumModeBuysTheAffordableBundleAndFallsBackWhenMoneyFalls) {
    Begin({TestSaveFarm()}, 60);  // exactly 10 + 20 + 30
    ResearchPopup& popup = OpenFor();
    ASSERT_TRUE(driver.Tap("ResearchPopup/Panel/ModeTabs/Mode1"));
    EXPECT_EQ(popup.researchMode(), 1);
    EXPECT_EQ(prefs->GetInt("ResearchMode"), 1);
    auto* juicy = RowAt<ResearchCellView>(1);
    EXPECT_EQ(juicy->levelsEarned, 3) << "a total equal to the money is affordable";
    EXPECT_EQ(Price(1), "60");
    Money() = 35;
    Step();
    EXPECT_EQ(juicy->levelsEarned, 2) << "money spent elsewhere: back to what it covers";
    EXPECT_EQ(Price(1), "30");
    Money() = 5;
    Step();
    EXPECT_EQ(juicy->levelsEarned, 1);
    EXPECT_TRUE(driver.IsVisible(Cell(1, "DisabledUpgradeButton"))) << "one level's price, greyed";
    Money() = 60;
    Step();
    EXPECT_EQ(juicy->levelsEarned, 3) << "the bundle grows with the money";
    ASSERT_TRUE(driver.Tap(Cell(1, "UpgradeButton")));
    EXPECT_EQ(Level("A_JUICY"), 3);
    EXPECT_DOUBLE_EQ(Money(), 0);
    EXPECT_EQ(Farm(0).researchLevelsCount, 3);

    ASSERT_TRUE(driver.Tap("ResearchPopup/Panel/ModeTabs/Mode0"));
    EXPECT_EQ(prefs->GetInt("ResearchMode"), 0);
    Money() = 1000;
    Step();
    EXPECT_EQ(juicy->levelsEarned, 1) << "one level per purchase again";
}

TEST_F(ResearchPopupTest, ABundleNeverPassesTheMaximumAndShortRowsRepeatTheirLastEntry) {
    Begin({TestSaveFarm()}, 1e6);
    prefs->SetInt("ResearchMode", 1);
    auto* popup = Menu<ResearchPopup>("ResearchPopup");
    // Begin has already injected the popup while the preference store was empty, so it is injected
    // once more after the mode is written.
    popup->Inject(*container);  // the stored mode is read at injection
    BuyManager();
    OpenFor();
    auto* growth = RowAt<ResearchCellView>(2);
    EXPECT_EQ(growth->levelsEarned, 10) << "ten levels of 5 each: the row is shorter than the levels";
    EXPECT_EQ(driver.Text(Cell(2, "UpgradeButton/Text")), "50");
    // This bypasses the popup, so the prices are refreshed by hand. Level 9 of 10 leaves room for
    // one more, and its index lies past the three prices, so the last one, 30, applies.
    Farm(0).GetResearch("A_JUICY")->SetLevel(9);
    popup->researchesScroller->RefreshResearchPrices();
    EXPECT_EQ(RowAt<ResearchCellView>(1)->levelsEarned, 1) << "one level below the maximum";
    EXPECT_EQ(Price(1), "30");
}

TEST_F(ResearchPopupTest, TheFarmsResearchDiscountLowersEveryPriceShownAndCharged) {
    Begin({TestSaveFarm()}, 100);
    Farm(0).researchCostMultiplier = 0.25f;
    OpenFor();
    // 10 less a quarter is 7.50, and the money goes from 100 to 92.5; the next level, 20, then
    // shows as 15.
    EXPECT_EQ(Price(1), "7.50");
    ASSERT_TRUE(driver.Tap(Cell(1, "UpgradeButton")));
    EXPECT_DOUBLE_EQ(Money(), 92.5);
    EXPECT_EQ(Price(1), "15");
}

TEST_F(ResearchPopupTest, GrowthWaitsForTheManagerAndTheTierUnlocksAfterEnoughLevels) {
    Begin({TestSaveFarm()}, 1000);
    OpenFor();
    EXPECT_TRUE(driver.IsVisible(Cell(2, "RequiredResearch"))) << "growth needs the manager";
    EXPECT_FALSE(driver.IsVisible(Cell(2, "UpgradeButton")));
    EXPECT_FALSE(driver.IsVisible(Cell(2, "DisabledUpgradeButton")));
    ASSERT_TRUE(driver.Tap(Cell(5, "UpgradeButton")));
    EXPECT_EQ(Level("UNLOCK_MANAGER"), 1);
    EXPECT_TRUE(driver.IsVisible(Cell(5, "Hired")));
    EXPECT_FALSE(driver.IsVisible(Cell(2, "RequiredResearch"))) << "at once after the manager";
    EXPECT_TRUE(driver.IsVisible(Cell(2, "UpgradeButton")));

    // The manager counts as one level, so four levels of growth make up the 5 that tier 2 asks
    // for.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver.Tap(Cell(2, "UpgradeButton")));
    Step();
    EXPECT_EQ(Farm(0).researchLevelsCount, 5);
    EXPECT_EQ(RowAt<ResearchCellView>(4)->buttonState(), eState::ENABLED) << "tier 2 unlocked";
    EXPECT_FLOAT_EQ(driver.Alpha(Cell(4)), 1.0f);
    EXPECT_FALSE(driver.IsVisible(Cell(3, "Required")));
    // Opening a tier does not raise the highest tier; it moves to 2 only with the first purchase
    // in that tier, below.
    EXPECT_EQ(Farm(0).researchHighestTier, 1);
    ASSERT_TRUE(driver.Tap(Cell(4, "UpgradeButton")));
    EXPECT_EQ(Farm(0).researchHighestTier, 2);
}

// The checks fall at 0.45, 0.55, 0.65 and 1.15 seconds of one hold: none, one, two and still two
// levels. Paying 10 and 20 leaves 25 of the 55, short of the 30 for the third.
TEST_F(ResearchPopupTest, HoldingTheButtonBuysAfterHalfASecondThenEveryTenthWhileAffordable) {
    Begin({TestSaveFarm()}, 55);
    OpenFor();
    ASSERT_TRUE(driver.Press(Cell(1, "UpgradeButton")));
    driver.RunSeconds(0.45);
    EXPECT_EQ(Level("A_JUICY"), 0) << "not before half a second";
    driver.RunSeconds(0.1);
    EXPECT_EQ(Level("A_JUICY"), 1);
    driver.RunSeconds(0.1);
    EXPECT_EQ(Level("A_JUICY"), 2);
    driver.RunSeconds(0.5);
    EXPECT_EQ(Level("A_JUICY"), 2) << "30 is not affordable with 25: the repeat ends";
    EXPECT_DOUBLE_EQ(Money(), 25);
    driver.Release(Cell(1, "UpgradeButton"));
    EXPECT_EQ(Level("A_JUICY"), 2) << "the release's click after a repeating hold buys nothing";

    // Plenty of money, so that in the slide below only the pointer leaving the button can stop a
    // purchase.
    Money() = 1000;
    Step();
    ASSERT_TRUE(driver.Press(Cell(1, "UpgradeButton")));
    driver.MoveTo(Cell(2));
    driver.Release(Cell(2));
    driver.RunSeconds(1);
    EXPECT_EQ(Level("A_JUICY"), 2) << "sliding off the button stops the hold and the click";
}

TEST_F(ResearchPopupTest, EachFarmKeepsItsScrollPositionAndTheHudOpensTheFarmShownLast) {
    Begin({TestSaveFarm(), TestSaveFarm()}, 1000);
    ResearchPopup& popup = OpenFor(0);
    EXPECT_TRUE(driver.IsVisible("ResearchPopup/Panel/FarmTabs/Tab1"));
    auto& list = *popup.researchesScroller->scroller;
    // The positions compared below mean something only if the list is longer than its view.
    ASSERT_GT(list.ScrollSize(), 0);
    list.SetNormalizedScrollPosition(1);
    ASSERT_TRUE(driver.Tap("ResearchPopup/Panel/FarmTabs/Tab1"));
    EXPECT_EQ(popup.farmModel(), &Farm(1));
    // Farm 1 has not been scrolled yet and starts at 0, while switching away has stored farm 0's
    // position.
    EXPECT_FLOAT_EQ(list.NormalizedScrollPosition(), 0);
    ASSERT_TRUE(driver.Tap("ResearchPopup/Panel/FarmTabs/Tab0"));
    EXPECT_FLOAT_EQ(list.NormalizedScrollPosition(), 1) << "farm 0's position came back";
    // Farm 1 has to be the one on show at closing, as the next opening without a farm goes back to
    // it.
    ASSERT_TRUE(driver.Tap("ResearchPopup/Panel/FarmTabs/Tab1"));
    Close(popup);
    EXPECT_EQ(popup.farmModel(), nullptr);

    popup.SetModel(std::any{});  // as the HUD opens it
    popup.Show();
    Step(3);
    EXPECT_EQ(popup.farmModel(), &Farm(1)) << "the farm shown last";
    Close(popup);
    // Removed while the popup is closed, so the next Show meets a remembered index that no longer
    // has a farm.
    farmSystem.RemoveModel(1);
    popup.Show();
    Step(3);
    EXPECT_EQ(popup.farmModel(), &Farm(0)) << "the farm shown last is gone: farm 0";
    EXPECT_EQ(popup.lastTypeIndex(), 0);
    EXPECT_FLOAT_EQ(list.NormalizedScrollPosition(), 1);
    Close(popup);
    // Clears the stored positions but keeps an entry for each of the two tabs.
    popup.ResetAllScrollHistory();
    EXPECT_EQ(popup.tabScrollPositions(), (std::vector<float>{0, 0}));
}

}  // namespace
