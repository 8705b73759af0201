// Cancel and experience cases of the buildings suite: a cancelled creation
// and a cancelled upgrade give their costs back, and a finished build records
// the experience of the level it reached.
#include "BuildingsUnitTests.h"

namespace buildings {
namespace {

using buildingtests::PriceTavern;
using buildingtests::SetRow;

// Cancels twice with one id: a first construction, which takes the instance with it, and an
// upgrade, which leaves it. Both give back the full 100 wood and 50 gold.
TEST_F(BuildingsUnitTests, testCancelBuilding) {
    auto* tavern = &PriceTavern(*controller, *resources, {{"wood", 100, "gold", 50, 10, 999}}, 100, 100);
    const std::string id = "Test_Building_Data_01";

    ASSERT_TRUE(controller->Create(id, "TAVERN"));
    ASSERT_EQ(0, resources->Get("wood"));
    ASSERT_EQ(50, resources->Get("gold"));
    ASSERT_EQ(-1, controller->GetData(id)->level);

    // The level was still -1, so there is no finished building to fall back to and the instance is
    // removed.
    ASSERT_TRUE(controller->CancelBuild(id));
    ASSERT_EQ(100, resources->Get("wood"));
    ASSERT_EQ(100, resources->Get("gold"));
    ASSERT_EQ(nullptr, controller->GetData(id));

    // Row 0 now takes no time, so the next Create is done within the call and reaches level 0. Row
    // 1 keeps 10 s, so the upgrade is still open when it is cancelled.
    SetRow(*tavern, 0, {"wood", 100, "gold", 50, 0, 999});
    SetRow(*tavern, 1, {"wood", 100, "gold", 50, 10, tavern->max_per_main_building_level[1]});
    resources->Set("wood", 200);
    resources->Set("gold", 150);
    // The same id works again, because the cancelled creation freed it.
    ASSERT_TRUE(controller->Create(id, "TAVERN"));
    auto building = controller->GetData(id);
    ASSERT_EQ(100, resources->Get("wood"));
    ASSERT_EQ(100, resources->Get("gold"));
    ASSERT_EQ(0, building->level);

    // The upgrade takes 100 of 100 wood and 50 of 100 gold. The level does not move until the
    // construction is finished.
    ASSERT_TRUE(controller->Build(id, 1));
    ASSERT_EQ(0, resources->Get("wood"));
    ASSERT_EQ(50, resources->Get("gold"));
    ASSERT_EQ(0, building->level);

    ASSERT_TRUE(controller->CancelBuild(id));
    building = controller->GetData(id);
    ASSERT_EQ(100, resources->Get("wood"));
    ASSERT_EQ(100, resources->Get("gold"));
    ASSERT_EQ(0, building->level);
}

// The two cases below share their start: rows 0 and 1 of 40 s for 100 wood
// and 1000 gold, a creation at time 0 finished at 40, then the upgrade.
class CancelAndExperience {
public:
    // Keeps references only, so the controller and the wallet have to outlive this object; in the
    // tests they belong to the fixture.
    CancelAndExperience(corebase::BuildingsController& engine, corebase::ResourcesWarehouse& wallet)
        : engine_(engine), wallet_(wallet) {}

    void Prepare() {
        engine_.UpdateTime(0);
        auto tavern = engine_.GetTemplate("TAVERN");
        for (int row = 0; row < 2; ++row) SetRow(*tavern, row, {"wood", 100, "gold", 1000, 40, 1});
        // Exactly two rows' worth, so after the creation and the upgrade the wallet is at 0 and
        // each charge shows up in full.
        wallet_.Set("wood", 200);
        wallet_.Set("gold", 2000);
        wallet_.Set(wallet_.GetPremiumId(), 10);
    }

    // Creation, its finish at 40 and the upgrade started then.
    void CreateFinishAndUpgrade(int creationXp) {
        ASSERT_TRUE(engine_.Create(kId, "TAVERN"));
        // Fetched once and read through to the end: the engine changes this very record, so the
        // later checks see each new state.
        building = engine_.GetData(kId);
        ASSERT_FALSE(building == nullptr);
        ASSERT_TRUE(building->bIsBuilding == 1);
        ASSERT_EQ(-1, building->level);
        // A failed ASSERT inside ExpectWallet leaves only that method; the macro makes this one
        // stop too.
        ASSERT_NO_FATAL_FAILURE(ExpectWallet(100, 1000));

        // The first moment at which a construction of 40 s started at 0 is complete.
        engine_.UpdateTime(40);
        ASSERT_TRUE(engine_.FinishBuild(kId));
        ASSERT_FALSE(building->bIsBuilding == 1);
        ASSERT_EQ(0, building->level);
        ASSERT_NO_FATAL_FAILURE(ExpectWallet(100, 1000));
        // A negative number means that the caller has no experience to check, as in
        // testCancelUpgrade.
        if (creationXp >= 0) {
            ASSERT_EQ(creationXp, engine_.lastOperation->xp);
        }

        ASSERT_TRUE(engine_.Build(kId, 1));
        ASSERT_TRUE(building->bIsBuilding == 1);
        ASSERT_EQ(0, building->level);
        ASSERT_NO_FATAL_FAILURE(ExpectWallet(0, 0));
    }

    void ExpectWallet(int wood, int gold) {
        ASSERT_EQ(wood, wallet_.Get("wood"));
        ASSERT_EQ(gold, wallet_.Get("gold"));
        // Stays at the 10 of Prepare throughout, since none of these steps is paid in premium.
        ASSERT_EQ(10, wallet_.GetPremium());
    }

    static constexpr const char* kId = "Test_Building_01";
    corebase::BuildingsController::Instance building;

private:
    corebase::BuildingsController& engine_;
    corebase::ResourcesWarehouse& wallet_;
};

TEST_F(BuildingsUnitTests, testCancelUpgrade) {
    CancelAndExperience steps(*controller, *resources);
    steps.Prepare();
    steps.CreateFinishAndUpgrade(-1);
    // The helper's ASSERT does not end the test, and going on could read through an empty
    // building.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(controller->CancelBuild(CancelAndExperience::kId));
    ASSERT_FALSE(steps.building->bIsBuilding == 1);
    ASSERT_EQ(0, steps.building->level);
    steps.ExpectWallet(100, 1000);
}

TEST_F(BuildingsUnitTests, testXpReward) {
    CancelAndExperience steps(*controller, *resources);
    steps.Prepare();
    auto tavern = controller->GetTemplate("TAVERN");
    // Different amounts per row show which row was used: 10 for the creation, 20 for the upgrade.
    tavern->experience_reward[0] = 10;
    tavern->experience_reward[1] = 20;
    steps.CreateFinishAndUpgrade(10);
    if (HasFatalFailure()) return;
    // The upgrade began at 40 and takes 40 s, so it ends at 80.
    controller->UpdateTime(80);
    ASSERT_TRUE(controller->FinishBuild(CancelAndExperience::kId));
    ASSERT_EQ(0, steps.building->bIsBuilding);
    ASSERT_EQ(1, steps.building->level);
    steps.ExpectWallet(0, 0);
    ASSERT_EQ(20, controller->lastOperation->xp);
}

}  // namespace
}  // namespace buildings
