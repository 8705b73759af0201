/*
 * Checks that the map's anchors hold the right objects for the state of the farm models. Each test
 * builds a world through StartWorld, which fills the anchors of the four farm slots, then often
 * changes a model and calls one refresh, because refreshes read the levels from the model. Results
 * are read back from the anchors: the name of the child shows which level was placed, and an
 * inactive anchor shows an unused place. Animator phases are compared too, since vehicles of one
 * farm must not move in step.
 */
#include "world/map/MapSystem.h"

#include "WorldHarness.h"
#include "platform/graphics/MeshShape.h"
#include "platform/media/Animator.h"
#include "world/map/ProductionLine.h"

using namespace worldtest;

namespace {

float PhaseSeconds(platform::GameObject* vehicle) {
    auto* animator = vehicle->GetComponent<platform::Animator>();
    return animator->GetNormalizedTime(0) * animator->stateLength;
}

// Adds up the copies listed under every type in the shared pool, so an equal total before and
// after a rebuild shows that nothing new was created.
size_t PooledCopies() {
    size_t n = 0;
    for (const auto& [type, copies] : WorldObjectPool::instance()->objects) n += copies.size();
    return n;
}

class MapSystemTest : public WorldHarness {};

TEST_F(MapSystemTest, RefreshMapPlacesEveryOwnedObjectByLevelAndLocksTheOtherSlots) {
    data.farms.at("tomato")->mesh_infix = "tomato";
    // The lists hold levels for kitchens, robots and truck slots. Object names run one ahead of
    // these levels: kitchen level 1 gives ob_cooking_tomato_2, robot level 2 gives robot_3 and
    // truck level 1 gives truck_2. Level -1 marks a place not bought.
    auto farm = gametest::TestSaveFarm({1, 0}, {0, 2, -1}, {0, 1});
    farm.level = 4;
    StartWorld({farm}, 0, 3);
    MapFarmModel& tomato = Slot(0);
    EXPECT_EQ(Only(tomato.crops[0].cropTransform), "ob_cooking_tomato_2");
    EXPECT_EQ(Only(tomato.crops[1].cropTransform), "ob_cooking_tomato_1");
    // Kitchens past the farm's list show the unbuilt kitchen and get no workers.
    EXPECT_EQ(Only(tomato.crops[2].cropTransform), "ob_cooking_tomato_0");
    // Unlike robot and truck anchors past their lists, the kitchen anchors of an owned farm stay
    // active, since they show the unbuilt kitchen.
    EXPECT_TRUE(tomato.crops[3].cropTransform->activeSelf());
    EXPECT_EQ(Only(tomato.laboratoryTransform), "ob_laboratory_tomato_1");
    EXPECT_EQ(Only(tomato.beltTransform), "ob_conveyor_tomato_5");
    EXPECT_EQ(Only(tomato.extractorTransform), "ob_extractor_tomato_0");
    EXPECT_EQ(Only(tomato.vehicleTransforms[0]), "robot_1");
    EXPECT_EQ(Only(tomato.vehicleTransforms[1]), "robot_3");
    EXPECT_FALSE(tomato.vehicleTransforms[2]->activeSelf());  // level -1
    EXPECT_FALSE(tomato.vehicleTransforms[3]->activeSelf());  // past the list
    // Each truck slot holds two trucks of the same level.
    EXPECT_EQ(Names(tomato.truckTransforms[1]), (std::vector<std::string>{"truck_2", "truck_2"}));
    EXPECT_FALSE(tomato.truckTransforms[2]->activeSelf());
    // The robot carries the box of the farm's level (4 / 3).
    EXPECT_EQ(tomato.vehicleTransforms[0]->GetChild(0)->GetComponent<VehicleController>()->box()->name(), "box_1");
    EXPECT_EQ(characterSystem.Workers(Farm(0)).farmers.size(), 4u);  // two kitchens, two farmers each

    // Only slot 0 is owned. The other three show a laboratory with suffix -1 and a belt with
    // suffix 0, while their kitchen, robot and truck anchors are switched off.
    for (int slot = 1; slot < 4; ++slot) {
        MapFarmModel& locked = Slot(slot);
        const std::string infix = data.GetFarmByTypeIndex(slot)->mesh_infix;
        EXPECT_EQ(Only(locked.laboratoryTransform), "ob_laboratory_" + infix + "_-1");
        EXPECT_EQ(Only(locked.beltTransform), "ob_conveyor_" + infix + "_0");
        for (auto& crop : locked.crops) EXPECT_FALSE(crop.cropTransform->activeSelf());
        for (auto& anchor : locked.vehicleTransforms) EXPECT_FALSE(anchor->activeSelf());
        for (auto& anchor : locked.truckTransforms) EXPECT_FALSE(anchor->activeSelf());
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Only(Map().silos.siloTransforms[static_cast<size_t>(i)]), "ob_silo");
    EXPECT_EQ(Map().silos.siloTransforms[3]->childCount(), 0u);
    // One event per kitchen and belt placed: 4 kitchens + 1 belt, and 3 belts of the locked slots.
    EXPECT_EQ(kitchenEvents.count, 8);
    // Belts read their own slot.
    EXPECT_EQ(mapSystem.FindBeltController(2)->farmTypeIndex, 2);
}

// Robot k starts 3 s behind robot k - 1. Trucks step by 27 s for each slot and for each copy
// within a slot, so slot 0 copy 1 and slot 1 copy 0 share -27, and slot 1 copy 1 gets -54.
TEST_F(MapSystemTest, RobotsAndTrucksStartAtStaggeredPhases) {
    StartWorld({gametest::TestSaveFarm({0}, {0, 0, 0}, {0, 0})});
    MapFarmModel& slot = Slot(0);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(PhaseSeconds(slot.vehicleTransforms[k]->GetChild(0)), -3.0f * static_cast<float>(k), 1e-3);
    EXPECT_NEAR(PhaseSeconds(slot.truckTransforms[0]->GetChild(0)), 0, 1e-3);
    EXPECT_NEAR(PhaseSeconds(slot.truckTransforms[0]->GetChild(1)), -27, 1e-3);
    EXPECT_NEAR(PhaseSeconds(slot.truckTransforms[1]->GetChild(0)), -27, 1e-3);
    EXPECT_NEAR(PhaseSeconds(slot.truckTransforms[1]->GetChild(1)), -54, 1e-3);
    EXPECT_EQ(slot.truckTransforms[1]->GetChild(1)->GetComponent<platform::Animator>()->GetCurrentStateName(0),
              "vehiculo_anim");
}

TEST_F(MapSystemTest, ABoughtRobotRunsThreeSecondsBehindItsPredecessorAndANewTruckSlotStartsAtZero) {
    StartWorld({gametest::TestSaveFarm({0}, {0, 0, 0, 0}, {0})});
    MapFarmModel& slot = Slot(0);
    // Robot 3 at half of its 12 s clip.
    slot.vehicleTransforms[3]->GetChild(0)->GetComponent<platform::Animator>()->Play("robot", 0, 0.5f);
    Farm(0).dynamicModel->vehicleLevels.push_back(0);
    mapSystem.RefreshMapShippingDepot(Farm(0), 4);
    platform::GameObject* robot = slot.vehicleTransforms[4]->GetChild(0);
    EXPECT_EQ(robot->name(), "robot_1");
    // Robot 3 is 6 s into its 12 s clip. Three seconds behind it is 3 s, and 3 / 12 = 0.25.
    EXPECT_NEAR(robot->GetComponent<platform::Animator>()->GetNormalizedTime(0), 0.25f, 1e-4);
    EXPECT_NE(robot->GetComponent<VehicleController>()->box(), nullptr);

    // An upgrade keeps the robot's phase.
    slot.vehicleTransforms[1]->GetChild(0)->GetComponent<platform::Animator>()->Play("robot", 0, 0.7f);
    Farm(0).dynamicModel->vehicleLevels[1] = 1;
    mapSystem.RefreshMapShippingDepot(Farm(0), 1);
    // The old robot must have left the anchor by now, without a frame in between, or GetChild(0)
    // could still be the previous model.
    ASSERT_EQ(slot.vehicleTransforms[1]->childCount(), 1u);
    EXPECT_EQ(slot.vehicleTransforms[1]->GetChild(0)->name(), "robot_2");
    EXPECT_NEAR(slot.vehicleTransforms[1]->GetChild(0)->GetComponent<platform::Animator>()->GetNormalizedTime(0), 0.7f,
                1e-4);

    Farm(0).dynamicModel->truckLevels.push_back(0);
    mapSystem.RefreshMapTrucks(Farm(0), 1);
    EXPECT_TRUE(slot.truckTransforms[1]->activeSelf());
    ASSERT_EQ(slot.truckTransforms[1]->childCount(), 2u);
    // Both trucks of a slot bought during play begin at zero, where a slot 1 present from the
    // start would have -27 and -54.
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(PhaseSeconds(slot.truckTransforms[1]->GetChild(i)), 0, 1e-4);
}

TEST_F(MapSystemTest, SingleRefreshesReplaceTheirObject) {
    StartWorld({gametest::TestSaveFarm({0, -1})});
    MapFarmModel& slot = Slot(0);
    Farm(0).dynamicModel->cropLevels[1] = 0;
    // Building the world has already raised kitchen events, so the check below is on the
    // difference.
    const int before = kitchenEvents.count;
    mapSystem.RefreshMapCrop(Farm(0), 1);
    EXPECT_EQ(Only(slot.crops[1].cropTransform), "ob_cooking_tomato_1");
    EXPECT_EQ(kitchenEvents.count, before + 1);
    // The laboratory takes its suffix straight from the highest research tier, and the extractor
    // below from its level, without the step of one that kitchens have.
    Farm(0).researchHighestTier = 3;
    mapSystem.RefreshMapLaboratory(Farm(0));
    EXPECT_EQ(Only(slot.laboratoryTransform), "ob_laboratory_tomato_3");
    Farm(0).dynamicModel->extractorLevel = 2;
    // This one goes through the game world instead of the map system, and must reach the same
    // anchor.
    gameWorld.RefreshMapExtractor(Farm(0));
    EXPECT_EQ(Only(slot.extractorTransform), "ob_extractor_tomato_2");
    mapSystem.RefreshMapRoads(Farm(0));
    EXPECT_EQ(Only(slot.roadTransforms[2]), "ob_carreteras_tramo_almacenes_2");
    mapSystem.ShowBuildFarmWarning(2);
    EXPECT_TRUE(Slot(2).buildFarmWarningTransform->activeSelf());
}

TEST_F(MapSystemTest, ClearingAndRebuildingReusesThePooledCopies) {
    StartWorld({gametest::TestSaveFarm({0, 0}, {0, 0}, {0}), gametest::TestSaveFarm({0})}, 0, 2);
    const size_t copies = PooledCopies();
    // As an evolution does: the farms' workers leave with the farm reset, then the map is rebuilt.
    gameWorld.ResetFarmCharacters(Farm(0));
    gameWorld.ResetFarmCharacters(Farm(1));
    EXPECT_TRUE(characterSystem.characters().empty());
    // Clearing must empty the anchors and hand the objects back, so that the rebuild below can
    // take them again and the pooled total stays the same.
    mapSystem.ClearMap();
    for (auto& slot : Map().farms) {
        for (auto& crop : slot.crops) EXPECT_EQ(crop.cropTransform->childCount(), 0u);
        EXPECT_EQ(slot.beltTransform->childCount(), 0u);
        for (auto& anchor : slot.vehicleTransforms) EXPECT_EQ(anchor->childCount(), 0u);
    }
    for (auto& silo : Map().silos.siloTransforms) EXPECT_EQ(silo->childCount(), 0u);
    mapSystem.RefreshMap();
    EXPECT_EQ(PooledCopies(), copies);
    EXPECT_FALSE(characterSystem.characters().empty());
}

TEST_F(MapSystemTest, InLiveEventModeTheBeltIsTheEventsAndThePortalDoesNotGlow) {
    // With the tutorial done the portal would normally glow, so the empty anchor below is due to
    // the event mode alone. The flags are set before StartWorld because that call places the belt
    // and the glow.
    prestigeTutorialCompleted = true;
    worldEvents.eventMode = true;
    worldEvents.index = 2;
    StartWorld({gametest::TestSaveFarm()});
    EXPECT_EQ(Only(Slot(0).beltTransform), "ob_conveyor_event_2");
    EXPECT_EQ(Map().stargateTransform->childCount(), 0u);
    // The opening effect is still played in event mode, and sits slightly nearer on z than the
    // idle glow: -0.335 against -0.296.
    mapSystem.PlayOpenStargate();
    ASSERT_EQ(Map().stargateTransform->childCount(), 1u);
    EXPECT_EQ(Map().stargateTransform->GetChild(0)->transform.localPosition, (platform::Vector3{0, 1.367f, -0.335f}));
}

TEST_F(MapSystemTest, ThePortalGlowsOnceThePrestigeTutorialIsDone) {
    prestigeTutorialCompleted = true;
    StartWorld({gametest::TestSaveFarm()});
    ASSERT_EQ(Map().stargateTransform->childCount(), 1u);
    platform::GameObject* glow = Map().stargateTransform->GetChild(0);
    EXPECT_EQ(glow->name(), "FX_IdlePortal");
    EXPECT_EQ(glow->transform.localPosition, (platform::Vector3{0, 1.367f, -0.296f}));
    EXPECT_TRUE(glow->GetComponent<platform::ParticleSystem>()->isPlaying());
}

TEST_F(MapSystemTest, TheTutorialMapShowsTheFirstKitchenUnbuiltTheDoorAndAShadowThatFades) {
    StartWorld({gametest::TestSaveFarm({0, 0}, {0}, {0})}, 0, 2);
    // The farm has two built kitchens, yet the tutorial view replaces them: kitchen 0 is shown
    // unbuilt, kitchen 1 is emptied, and the silos go as well.
    mapSystem.RefreshMapFarmForTutorial();
    MapFarmModel& slot = Slot(0);
    EXPECT_EQ(Only(slot.crops[0].cropTransform), "ob_cooking_tomato_0");
    EXPECT_EQ(slot.crops[1].cropTransform->childCount(), 0u);
    EXPECT_EQ(Only(slot.laboratoryTransform), "ob_laboratory_tomato_0");
    EXPECT_EQ(Only(slot.beltTransform), "ob_conveyor_tomato_0");
    EXPECT_EQ(Only(slot.doorTransform), "ob_shutter");
    // The shutter's animator is off at first, so the door does not play its clip when it is
    // placed.
    EXPECT_FALSE(slot.doorTransform->GetChild(0)->GetComponent<platform::Animator>()->enabled());
    EXPECT_EQ(Map().silos.siloTransforms[0]->childCount(), 0u);
    ASSERT_NE(mapSystem.shadow(), nullptr);
    EXPECT_EQ(mapSystem.shadow()->name(), "shadow_tutorial");
    mapSystem.HideShadow();
    // The fade runs over frames, and 70 are enough to finish it. The shadow object itself remains,
    // with colour and alpha at zero.
    Step(70);
    EXPECT_EQ(mapSystem.shadow()->GetComponent<platform::MeshShape>()->color, (platform::Color{0, 0, 0, 0}));
}

}  // namespace
