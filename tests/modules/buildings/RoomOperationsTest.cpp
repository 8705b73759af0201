// Room production beyond the suite's cases: the storage limit, the combined
// variant, rooms that cannot produce, and the native worker arrays.
#include "BuildingsUnitTests.h"
#include "modules/buildings/RoomOperations.h"

namespace corebase {
namespace {

class RoomOperationsTest : public rooms::UnitTests {
protected:
    int Produce(const std::vector<Worker>& workers, const std::string& id = "MAIN_BUILDING") {
        return RoomOperations::ProduceResourcesClient(controller.get(), id, workers);
    }
    BuildingDynamicModel& Main() { return *controller->GetData("MAIN_BUILDING"); }
    // A combined room: 30 lives an hour into 60 shared with the wallet.
    void BuildWell() {
        auto energy = controller->GetTemplate("VORNS_ENERGY");
        energy->build_duration[0] = 0;
        energy->resource_production[0] = 30;
        energy->resource_storage[0] = 60;
        resources->Set("gold", 100);
        ASSERT_TRUE(controller->Create("well", "VORNS_ENERGY"));
    }
};

TEST_F(RoomOperationsTest, AFullStoreTakesTheProductionFirstAndOnlyTheBonusThatFits) {
    controller->GetTemplate("MAIN_BUILDING")->resource_storage[0] = 100;
    Main().storedResources = 30;
    controller->UpdateTime(3600);
    // 60 produced fill the store to 90; of the 30 of bonus only 10 fit.
    EXPECT_EQ(70, Produce({{"01", 0.5}}));
    EXPECT_EQ(100, Main().storedResources);
}

TEST_F(RoomOperationsTest, RoomsThatCannotProduce) {
    controller->UpdateTime(3600);
    EXPECT_EQ(-1, Produce({{"01", 0.5}}, "nowhere"));
    Main().bIsBuilding = 1;
    EXPECT_EQ(0, Produce({{"01", 0.5}}));
    Main().bIsBuilding = 0;
    Main().level = -1;
    EXPECT_EQ(0, Produce({{"01", 0.5}}));
    Main().level = 0;
    Main().templateId = "GONE";
    EXPECT_EQ(-1, Produce({{"01", 0.5}}));
    EXPECT_EQ(0, Main().storedResources);
}

TEST_F(RoomOperationsTest, MissingWorkersInTheListAreSkipped) {
    RoomOperations::Workers workers = {nullptr, std::make_shared<Worker>("02", 0.5)};
    controller->UpdateTime(3600);
    EXPECT_EQ(90, RoomOperations::ProduceResources(controller.get(), std::string("MAIN_BUILDING"), &workers));
}

TEST_F(RoomOperationsTest, CombinedRoomsShareTheCapWithTheWallet) {
    ASSERT_NO_FATAL_FAILURE(BuildWell());
    resources->Set("lives", 40);
    controller->UpdateTime(3600);
    // 30 produced, of which 20 fit beside the 40 in the wallet; the bonus is
    // held to the room's own storage only.
    EXPECT_EQ(40, RoomOperations::ProduceResourcesCombinedClient(controller.get(), std::string("well"), {{"01", 1.0}}));
    EXPECT_EQ(40, controller->GetData("well")->storedResources);
}

TEST_F(RoomOperationsTest, AProductionOverTheCapEarnsNoNegativeBonus) {
    ASSERT_NO_FATAL_FAILURE(BuildWell());
    resources->Set("lives", 100);
    controller->UpdateTime(3600);
    // The engine reports -40 (the wallet is 40 over the cap) and stores nothing;
    // the workers' share of a negative amount would have emptied the store.
    EXPECT_EQ(0, RoomOperations::ProduceResourcesCombinedClient(controller.get(), std::string("well"), {{"01", 0.5}}));
    EXPECT_EQ(0, controller->GetData("well")->storedResources);
    EXPECT_EQ(-40, controller->lastOperation->amounts.at(0));
}

}  // namespace
}  // namespace corebase
