// Instant and premium cases of the buildings suite: instant creation,
// upgrade and finish paid in gems alone, the premium price of a level, a
// balance below the price, a timed creation followed by an instant upgrade,
// and instant operations while the only builder is busy.
#include "BuildingsUnitTests.h"

namespace buildings {
namespace {

using buildingtests::Row;
using buildingtests::SetRow;

// Prices instant operations with the balance put back to a known value before each step, so each
// charge is read on its own: 500 to 498 is 2 gems for 100 wood and 10 s.
TEST_F(BuildingsUnitTests, testInstantBuilding) {
    controller->UpdateTime(0);
    auto tavern = controller->GetTemplate("TAVERN");
    SetRow(*tavern, 0, {"wood", 100, "none", 0, 10, 999});
    resources->Set("wood", 99999);
    resources->Set(resources->GetPremiumId(), 99999);
    resources->Set("gems", 500);
    ASSERT_TRUE(controller->CreateInstantly("Test_Building_Data_01", "TAVERN"));
    ASSERT_EQ(498, resources->Get("gems"));

    tavern->build_duration[1] = 10;
    resources->Set("gems", 500);
    ASSERT_TRUE(controller->BuildInstantly("Test_Building_Data_01", 0));
    ASSERT_EQ(498, resources->Get("gems"));

    // With no build time Create finishes within the call, so there is nothing left to finish
    // instantly: the call returns false and takes no gems.
    tavern->build_duration[0] = 0;
    resources->Set("gems", 500);
    ASSERT_TRUE(controller->Create("Test_Building_Data_02", "TAVERN"));
    ASSERT_FALSE(controller->FinishBuildInstantly("Test_Building_Data_02"));
    ASSERT_EQ(500, resources->Get("gems"));

    // Without the 10 s the price drops from 2 gems to 1, so the 100 wood still costs a gem when
    // the time is zero.
    tavern->build_duration[0] = 0;
    resources->Set("gems", 500);
    ASSERT_TRUE(controller->CreateInstantly("Test_Building_Data_03", "TAVERN"));
    auto third = controller->GetData("Test_Building_Data_03");
    ASSERT_EQ(0, third->bIsBuilding);
    ASSERT_EQ(0, third->level);
    ASSERT_EQ(499, resources->Get("gems"));

    // The balance is set to exactly the quoted price, so ending at 0 shows that the quote and the
    // charge agree, whatever the amount is.
    tavern->build_duration[1] = 0;
    resources->Set("gems", controller->CalculateBuildPremiumCost("Test_Building_Data_03", 1));
    ASSERT_TRUE(controller->BuildInstantly("Test_Building_Data_03", 1));
    ASSERT_EQ(0, resources->Get("gems"));
}

// Rows 0 and 1 of 40 s for 100 wood and 1000 gold: 10 gems each.
void PrepareTenGemLevels(corebase::BuildingsController& engine, int rows) {
    engine.UpdateTime(0);
    auto tavern = engine.GetTemplate("TAVERN");
    // Pass 1 for a creation alone and 2 when an upgrade to level 1 follows; rows past `rows` keep
    // what the template already had.
    for (int row = 0; row < rows; ++row) SetRow(*tavern, row, {"wood", 100, "gold", 1000, 40, 1});
}

void SetWallet(corebase::ResourcesWarehouse& wallet, int wood, int gold, int premium) {
    wallet.Set("wood", wood);
    wallet.Set("gold", gold);
    wallet.Set(wallet.GetPremiumId(), premium);
}

// A failed ASSERT here returns from this helper alone. A caller with steps after it wraps the call
// in ASSERT_NO_FATAL_FAILURE, or it would carry on with a wrong wallet.
void ExpectWallet(const corebase::ResourcesWarehouse& wallet, int wood, int gold, int premium) {
    ASSERT_EQ(wood, wallet.Get("wood"));
    ASSERT_EQ(gold, wallet.Get("gold"));
    ASSERT_EQ(premium, wallet.GetPremium());
}

// An instant creation of row 0 (10 gems) from the given wallet; `made` says
// whether it succeeds, and the wallet is checked after it.
void CreateInstantlyFrom(corebase::BuildingsController& engine, corebase::ResourcesWarehouse& wallet, int wood,
                         int gold, int premium, bool made) {
    PrepareTenGemLevels(engine, 1);
    SetWallet(wallet, wood, gold, premium);
    bool created = engine.CreateInstantly("Test_Building_01", "TAVERN");
    auto building = engine.GetData("Test_Building_01");
    // Stops the helper when the instance is unexpectedly missing, so the dereference below is
    // reached with a valid pointer. For a refused creation it also requires that no instance is
    // left behind.
    ASSERT_EQ(made, building != nullptr);
    ASSERT_EQ(made, created);
    if (made) {
        ASSERT_FALSE(building->bIsBuilding == 1);
    }
    // Wood and gold must be unchanged in both outcomes. A success is expected to leave 0 gems, so
    // `premium` has to equal the price of 10 whenever `made` is true.
    ExpectWallet(wallet, wood, gold, made ? 0 : premium);
}

TEST_F(BuildingsUnitTests, testInstantlyCreationOnlyPremium) { CreateInstantlyFrom(*controller, *resources, 0, 0, 10, true); }

TEST_F(BuildingsUnitTests, testInstantlyCreationWithRegularResources) {
    CreateInstantlyFrom(*controller, *resources, 100, 1000, 10, true);
}

// The 100 wood and 1000 gold would cover the regular cost, but they do not make up for the missing
// 5 gems: the creation is refused and all three balances stay.
TEST_F(BuildingsUnitTests, testInstantlyCreationWithNoResources) {
    CreateInstantlyFrom(*controller, *resources, 100, 1000, 5, false);
}

// An instant creation and then an instant upgrade, with the wallet and the
// instance checked after each. `upgrades` says whether the upgrade is paid.
void CreateAndUpgradeInstantly(corebase::BuildingsController& engine, const corebase::ResourcesWarehouse& wallet,
                               int wood, int gold, int premiumAfterCreation, bool upgrades) {
    // The caller must have prepared two rows and filled the wallet first; this helper sets
    // neither.
    bool created = engine.CreateInstantly("Test_Building_01", "TAVERN");
    auto building = engine.GetData("Test_Building_01");
    ASSERT_FALSE(building == nullptr);
    ASSERT_TRUE(created);
    ASSERT_FALSE(building->bIsBuilding == 1);
    ASSERT_EQ(0, building->level);
    ASSERT_NO_FATAL_FAILURE(ExpectWallet(wallet, wood, gold, premiumAfterCreation));

    // The instance fetched before the upgrade is read again after it, so the test relies on the
    // controller changing that same object and not replacing it.
    bool upgraded = engine.BuildInstantly("Test_Building_01", 1);
    ASSERT_FALSE(building == nullptr);
    ASSERT_EQ(upgrades, upgraded);
    ASSERT_FALSE(building->bIsBuilding == 1);
    ASSERT_EQ(upgrades ? 1 : 0, building->level);
    // The end is 0 gems either way: a paid upgrade takes the last 10, and a refused one starts
    // from 0 already.
    ASSERT_NO_FATAL_FAILURE(ExpectWallet(wallet, wood, gold, 0));
}

TEST_F(BuildingsUnitTests, testInstantlyUpgradeWithOnlyPremium) {
    PrepareTenGemLevels(*controller, 2);
    // Two levels at 10 gems each: 20 falls to 10 after the creation and to 0 after the upgrade.
    SetWallet(*resources, 0, 0, 20);
    CreateAndUpgradeInstantly(*controller, *resources, 0, 0, 10, true);
}

TEST_F(BuildingsUnitTests, testInstantlyUpgradeWithRegularResources) {
    PrepareTenGemLevels(*controller, 2);
    // Enough wood and gold for both rows at the regular cost, to show that instant operations
    // leave them alone even when they could pay.
    SetWallet(*resources, 200, 2000, 20);
    CreateAndUpgradeInstantly(*controller, *resources, 200, 2000, 10, true);
}

TEST_F(BuildingsUnitTests, testInstantlyUpgradeWithNoResources) {
    PrepareTenGemLevels(*controller, 2);
    // The 10 gems cover the creation alone. The upgrade then meets 0 gems and is refused despite
    // the 200 wood and 2000 gold, and the building stays at level 0.
    SetWallet(*resources, 200, 2000, 10);
    CreateAndUpgradeInstantly(*controller, *resources, 200, 2000, 0, false);
}

// Regular resources pay for the timed creation and gems for the upgrade. Create takes all 100 wood
// and 1000 gold and leaves the 10 gems, so BuildInstantly later has nothing but gems to draw on.
TEST_F(BuildingsUnitTests, testMixedUpgradeWithNoResources) {
    PrepareTenGemLevels(*controller, 2);
    SetWallet(*resources, 100, 1000, 10);
    bool created = controller->Create("Test_Building_01", "TAVERN");
    auto building = controller->GetData("Test_Building_01");
    ASSERT_FALSE(building == nullptr);
    ASSERT_TRUE(created);
    ASSERT_TRUE(building->bIsBuilding == 1);
    // A new instance stays at -1 while its first construction runs; finishing it brings level 0.
    ASSERT_EQ(-1, building->level);
    ASSERT_NO_FATAL_FAILURE(ExpectWallet(*resources, 0, 0, 10));

    // The construction began at 0 and lasts 40 s, so this is the first moment at which it is due.
    controller->UpdateTime(40);
    ASSERT_TRUE(controller->FinishBuild("Test_Building_01"));
    ASSERT_FALSE(building->bIsBuilding == 1);
    ASSERT_EQ(0, building->level);
    ASSERT_NO_FATAL_FAILURE(ExpectWallet(*resources, 0, 0, 10));

    bool upgraded = controller->BuildInstantly("Test_Building_01", 1);
    ASSERT_FALSE(building == nullptr);
    ASSERT_TRUE(upgraded);
    ASSERT_FALSE(building->bIsBuilding == 1);
    ASSERT_EQ(1, building->level);
    ASSERT_NO_FATAL_FAILURE(ExpectWallet(*resources, 0, 0, 0));
}

// Two TAVERNs that need the one builder: row 0 of 10 s for 100 wood, row 1
// for 200 wood in the given time.
void PrepareBusyBuilder(corebase::BuildingsController& engine, int upgradeSeconds) {
    buildingtests::PrepareBuilderTavern(engine, 2, upgradeSeconds);
}

TEST_F(BuildingsUnitTests, testCreateInstantlyWhileCreating) {
    PrepareBusyBuilder(*controller, 20);
    resources->Set("wood", 300);
    resources->Set("gems", 2);
    resources->Set("builder", 1);

    ASSERT_TRUE(controller->Create("Test_Building_01", "TAVERN"));
    ASSERT_EQ(0, resources->Get("builder"));
    // The builder is taken by the first tavern, yet the instant creation succeeds. The count must
    // stay at 0: it neither needs a builder nor hands back the one still at work.
    ASSERT_TRUE(controller->CreateInstantly("Test_Building_02", "TAVERN"));
    ASSERT_EQ(0, resources->Get("builder"));
    ASSERT_EQ(0, controller->GetData("Test_Building_02")->bIsBuilding);
}

// The two creations run one after the other, 0 to 10 s and 10 to 20 s, because each holds the
// single builder until FinishBuild returns it. Then one tavern upgrades normally while the other
// upgrades instantly.
TEST_F(BuildingsUnitTests, testBuildInstantlyWhileBuilding) {
    PrepareBusyBuilder(*controller, 10);
    resources->Set("wood", 400);
    resources->Set("gems", 4);
    resources->Set("builder", 1);

    ASSERT_TRUE(controller->Create("Test_Building_01", "TAVERN"));
    ASSERT_EQ(0, resources->Get("builder"));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild("Test_Building_01"));
    ASSERT_EQ(1, resources->Get("builder"));
    ASSERT_TRUE(controller->Create("Test_Building_02", "TAVERN"));
    ASSERT_EQ(0, resources->Get("builder"));
    ASSERT_EQ(1, controller->GetData("Test_Building_02")->bIsBuilding);
    controller->UpdateTime(20);
    ASSERT_TRUE(controller->FinishBuild("Test_Building_02"));
    ASSERT_EQ(1, resources->Get("builder"));
    ASSERT_EQ(0, controller->GetData("Test_Building_02")->bIsBuilding);
    // Spends the last wood: 400 less 100 for each creation and 200 for this upgrade is 0. The
    // instant upgrade below therefore runs with neither wood nor a free builder.
    ASSERT_TRUE(controller->Build("Test_Building_01", 1));
    ASSERT_EQ(0, resources->Get("builder"));
    ASSERT_EQ(1, controller->GetData("Test_Building_01")->bIsBuilding);
    ASSERT_TRUE(controller->BuildInstantly("Test_Building_02", 1));
    // Still 0, as the first tavern's upgrade keeps the builder; the instant one must not release
    // it.
    ASSERT_EQ(0, resources->Get("builder"));
    ASSERT_EQ(0, controller->GetData("Test_Building_02")->bIsBuilding);
}

}  // namespace
}  // namespace buildings
