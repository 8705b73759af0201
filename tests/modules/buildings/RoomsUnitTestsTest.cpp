// The rooms production suite: the main building of the fixture, made a 60
// per hour gold producer, produces an hour's worth with and without workers.
#include "BuildingsUnitTests.h"
#include "modules/buildings/RoomOperations.h"

namespace rooms {
namespace {

using corebase::RoomOperations;
using corebase::Worker;
using Workers = RoomOperations::Workers;

// Elements of an initializer_list are const, so each worker is copied into its own shared object.
Workers MakeWorkers(std::initializer_list<Worker> list) {
    Workers workers;
    for (const auto& worker : list) workers.push_back(std::make_shared<Worker>(worker));
    return workers;
}

// Each call lacks at least two of controller, room id and worker list, and each answers 0. The
// stored amount is read again after every call to show that nothing was produced on the way.
TEST_F(RoomsUnitTests, testInvalidParameters) {
    Workers empty;
    auto main = controller->GetData("MAIN_BUILDING");
    ASSERT_EQ(0, RoomOperations::ProduceResources(nullptr, std::nullopt, nullptr));
    ASSERT_EQ(0, main->storedResources);
    ASSERT_EQ(0, RoomOperations::ProduceResources(controller.get(), std::nullopt, nullptr));
    ASSERT_EQ(0, main->storedResources);
    ASSERT_EQ(0, RoomOperations::ProduceResources(nullptr, std::string("MAIN_BUILDING"), nullptr));
    ASSERT_EQ(0, main->storedResources);
    ASSERT_EQ(0, RoomOperations::ProduceResources(nullptr, std::nullopt, &empty));
    ASSERT_EQ(0, main->storedResources);
}

// The arguments are complete here, but the clock has not moved, so there is nothing to produce
// yet.
TEST_F(RoomsUnitTests, testProductionAtStart) {
    Workers empty;
    ASSERT_EQ(0, RoomOperations::ProduceResources(controller.get(), std::string("MAIN_BUILDING"), &empty));
    ASSERT_EQ(0, controller->GetData("MAIN_BUILDING")->storedResources);
}

// An hour at 60 per hour with the given workers.
void ProduceAnHour(corebase::BuildingsController& engine, const Workers& workers, double expected) {
    // The rate is set before the clock moves, so the whole hour counts at 60.
    engine.GetTemplate("MAIN_BUILDING")->resource_production[0] = 60;
    engine.UpdateTime(3600);
    // The amount returned and the amount stored must agree, as the store starts empty and takes
    // everything.
    ASSERT_EQ(expected, RoomOperations::ProduceResources(&engine, std::string("MAIN_BUILDING"), &workers));
    ASSERT_EQ(expected, engine.GetData("MAIN_BUILDING")->storedResources);
}

TEST_F(RoomsUnitTests, testProductionWithoutWorkers) { ProduceAnHour(*controller, {}, 60); }

// The worker adds a tenth of the base: 60 + 6 = 66.
TEST_F(RoomsUnitTests, testProductionWithOneWorker) { ProduceAnHour(*controller, MakeWorkers({{"01", 0.1}}), 66); }

TEST_F(RoomsUnitTests, testProductionWithVariousWorkers) {
    // Bonuses are summed before they are applied: 60 + 60 x 0.6 = 96. Compounding them one after
    // another would give about 103.
    ProduceAnHour(*controller, MakeWorkers({{"01", 0.1}, {"02", 0.2}, {"03", 0.3}}), 96.0);
}

}  // namespace
}  // namespace rooms
