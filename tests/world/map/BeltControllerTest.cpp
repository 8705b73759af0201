/*
 * Checks how a belt turns the plants and production of its farm into products and boxes, and how a
 * tap speeds it up. The rate tables are tested as plain functions first. The other tests start a
 * world and step a single belt by hand, reading its timers and its lists of products and boxes,
 * while full game frames are used where the rides themselves must end. The last test covers
 * robots, kitchens and empty slots on the same map.
 */
#include "world/map/BeltController.h"

#include "WorldHarness.h"
#include "world/map/ProductionLine.h"

using namespace worldtest;

namespace {

// Each band includes its lower limit: 249.9 fruits a minute give 1.0 and 250 already give 1.2.
// Speeds rise with production, while the intervals shrink, and the last band has no upper end.
TEST(BeltSpeedTablesTest, ExtraSpeedAndIntervalsFollowTheirBands) {
    const std::pair<double, float> extra[] = {{0, 1.0f},     {249.9, 1.0f},  {250, 1.2f},  {999, 1.2f},
                                              {1000, 1.4f},  {2000, 1.6f},   {3000, 1.8f}, {3999, 1.8f},
                                              {4000, 2.0f},  {1e9, 2.0f}};
    for (const auto& [perMinute, speed] : extra) EXPECT_FLOAT_EQ(BeltController::ExtraSpeedFor(perMinute), speed) << perMinute;
    const std::pair<double, float> products[] = {{1, 1.4f},      {99, 1.4f},      {100, 1.1f},     {499, 1.1f},
                                                 {500, 0.9f},    {2500, 0.75f},   {10000, 0.55f},  {50000, 0.4f},
                                                 {100000, 0.3f}, {999999, 0.3f},  {1000000, 0.25f}};
    for (const auto& [plants, interval] : products)
        EXPECT_FLOAT_EQ(BeltController::ProductIntervalFor(plants), interval) << plants;
    const std::pair<double, float> boxes[] = {{1, 5.0f},   {99999, 5.0f}, {1e5, 4.5f}, {1e7, 4.0f},
                                              {1e8, 3.5f}, {1e11, 3.0f}};
    for (const auto& [perMinute, interval] : boxes)
        EXPECT_FLOAT_EQ(BeltController::BoxIntervalFor(perMinute), interval) << perMinute;
}

class BeltControllerTest : public WorldHarness {
protected:
    // The slot must have a belt, because the result of the search is dereferenced without a check.
    BeltController& Belt(int slot) { return *mapSystem.FindBeltController(slot); }
    // Steps only the belt (the farm economy stands still).
    void StepBelt(BeltController& belt, int frames) {
        for (int i = 0; i < frames; ++i) belt.Step(testsupport::kFrame);
    }
};

TEST_F(BeltControllerTest, TheBeltIsInjectedAndWithoutPlantsSpawnsNothingUntilPlantsCome) {
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 0)});
    BeltController& belt = Belt(0);
    ASSERT_EQ(belt._farmSystem, &farmSystem);
    Farm(0).SetPlants(0);
    StepBelt(belt, 30);
    EXPECT_TRUE(belt.products.empty());
    // The timer runs out even without plants and stays expired, which is why the first product
    // comes on the very first frame after plants are set.
    EXPECT_LE(belt.productTimeLeft(), 0);
    Farm(0).SetPlants(50);
    StepBelt(belt, 1);
    ASSERT_EQ(belt.products.size(), 1u);
    // Fifty plants fall in the lowest band, so the full interval of 1.4 s starts with the product.
    EXPECT_FLOAT_EQ(belt.productTimeLeft(), 1.4f);
    ProductModel* product = belt.products.front().Get();
    EXPECT_EQ(product->gameObject()->name(), "ob_producto");
    EXPECT_EQ(product->gameObject()->parent(), belt.productPosition.Get());
    EXPECT_EQ(product->productTransform->GetChild(0)->name(), "mirel_evol_1");
}

TEST_F(BeltControllerTest, ATapDoublesTheBeltForATenthOfASecond) {
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 0)});
    BeltController& belt = Belt(0);
    Farm(0).SetPlants(50);
    StepBelt(belt, 1);
    belt.SetTapSpeed(2);
    EXPECT_FLOAT_EQ(belt.tapSpeed(), 2);
    // Taps on following frames hold it at 2; the next product comes at half the interval.
    int frames = 0;
    while (belt.products.size() < 2 && frames < 100) {
        belt.SetTapSpeed(2);
        StepBelt(belt, 1);
        ++frames;
    }
    ASSERT_EQ(belt.products.size(), 2u);
    // The tap does not shorten an interval that is already running: 1.4 s are 84 frames. Only the
    // interval set with the second product is halved to 0.7 s.
    EXPECT_NEAR(frames, 85, 1);  // the first interval of 1.4 s ran out
    EXPECT_FLOAT_EQ(belt.productTimeLeft(), 0.7f);
    EXPECT_FLOAT_EQ(belt.products.front()->animator->speed, 2);  // products ride twice as fast
    // Still fast until 0.1 s are over, then back to 1.
    StepBelt(belt, 5);
    EXPECT_FLOAT_EQ(belt.tapSpeed(), 2);
    StepBelt(belt, 2);
    EXPECT_FLOAT_EQ(belt.tapSpeed(), 1);
    // The products take over the belt's speed during a step, so one more is needed before their
    // animators slow down.
    StepBelt(belt, 1);
    EXPECT_FLOAT_EQ(belt.products.front()->animator->speed, 1);
}

TEST_F(BeltControllerTest, EachBeltReadsTheFarmOfItsOwnSlot) {
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 0), gametest::TestSaveFarm({0}, {0}, {0}, 0)});
    Farm(0).SetPlants(0);
    // The values lie in other bands than those of slot 0: 3000 plants give an interval of 0.75 s
    // and 1000 a minute an extra speed of 1.4. Mixed-up slots would show at once.
    Farm(1).SetPlants(3000);
    Farm(1).plantsIncreasePerMin = 1000;
    StepBelt(Belt(0), 1);
    StepBelt(Belt(1), 1);
    EXPECT_TRUE(Belt(0).products.empty());
    ASSERT_EQ(Belt(1).products.size(), 1u);
    EXPECT_FLOAT_EQ(Belt(1).productTimeLeft(), 0.75f);
    EXPECT_FLOAT_EQ(Belt(1).extraSpeed(), 1.4f);
    EXPECT_FLOAT_EQ(Belt(0).extraSpeed(), 1.0f);
}

TEST_F(BeltControllerTest, FinishedProductsAndBoxesGoBackToThePool) {
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 0)});
    BeltController& belt = Belt(0);
    Farm(0).SetPlants(50);
    Farm(0).dynamicModel->fruitsProduced = 100;
    Farm(0).dynamicModel->level = 3;
    // A step of zero seconds creates what is due without using up any time, so the new box timer
    // reads exactly 5.
    belt.Step(0);
    ASSERT_EQ(belt.products.size(), 1u);
    ASSERT_EQ(belt.boxes.size(), 1u);
    // The carrier, the box on it and the product are remembered here, because the belt's lists no
    // longer hold them once they are finished.
    platform::GameObject* carrier = belt.boxes.front().Get();
    EXPECT_EQ(carrier->name(), "ob_caja");
    platform::GameObject* box = carrier->GetComponent<BoxAnimationHelper>()->box.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "box_1");
    EXPECT_FLOAT_EQ(belt.boxTimeLeft(), 5);
    platform::GameObject* product = belt.products.front()->gameObject();
    // One frame more than 3 s, so that both rides are surely over; the step of zero seconds then
    // lets the belt collect what has finished.
    Step(181);  // the product's 3 s ride ends; the box's 2 s slide too
    belt.Step(0);
    EXPECT_FALSE(product->activeSelf());
    EXPECT_FALSE(carrier->activeSelf());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(WorldObjectPool::instance()->IsUsed(product));
    EXPECT_FALSE(WorldObjectPool::instance()->IsUsed(box));
}

TEST_F(BeltControllerTest, InLiveEventModeProductsShowTheEventsLook) {
    // The event mode is switched on before the world starts. The product then takes its look from
    // the event set and not from the evolution set used in the ordinary game.
    worldEvents.eventMode = true;
    worldEvents.index = 1;
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 0)});
    BeltController& belt = Belt(0);
    Farm(0).SetPlants(10);
    Farm(0).dynamicModel->level = 5;
    belt.Step(0);
    ASSERT_EQ(belt.products.size(), 1u);
    EXPECT_EQ(belt.products.front()->productTransform->GetChild(0)->name(), "mirel_event_1");
}

TEST_F(BeltControllerTest, VehiclesKitchensAndEmptySlotsGuardTheirOptionalParts) {
    // The -1 stands for a place without a kitchen; the last part of the test finds the empty slot
    // object there.
    StartWorld({gametest::TestSaveFarm({0, -1}, {0}, {0})});
    auto* robot = Slot(0).vehicleTransforms[0]->GetChild(0)->GetComponent<VehicleController>();
    robot->DeleteBox();
    EXPECT_EQ(robot->box(), nullptr);
    robot->DeleteBox();  // no box: nothing
    robot->PlayTruckSound();
    robot->PlayBoxSound();
    // No frame has been played since the start, so the list holds just the two sounds asked for
    // here, in order.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"truck_go", "robot_box"}));

    CookingController* kitchen = mapSystem.FindCookingController(0, 0);
    ASSERT_NE(kitchen, nullptr);
    kitchen->ShowAlert();
    // The second call must not add another marker; the count of one below depends on it.
    kitchen->ShowAlert();
    EXPECT_TRUE(kitchen->alertTransformPoint->activeSelf());
    ASSERT_EQ(kitchen->alertTransformPoint->childCount(), 1u);
    EXPECT_EQ(kitchen->alertTransformPoint->GetChild(0)->name(), "reminder");
    EXPECT_EQ(kitchen->alertTransformPoint->GetChild(0)->transform.localEulerAngles, (platform::Vector3{10, 0, 0}));
    kitchen->HideAlert();
    EXPECT_FALSE(kitchen->alertTransformPoint->activeSelf());
    CookingController bare;
    bare.ShowAlert();  // no alert point: nothing
    // The flag has to stay false when there was nothing to attach the marker to, as no marker was
    // made.
    EXPECT_FALSE(bare.alertCreated);

    platform::GameObject* emptySlot = Slot(0).crops[1].cropTransform->GetChild(0);
    auto* empty = emptySlot->GetComponent<EmptyCropController>();
    ASSERT_NE(empty, nullptr);
    // The bubble is hidden on an object that can be used again, so switching the slot off has to
    // restore it. Otherwise the next empty slot would come up without its bubble.
    empty->DisableDialog();
    EXPECT_FALSE(empty->dialogObject->activeSelf());
    emptySlot->SetActive(false);  // put away: the bubble is back for the next use
    EXPECT_TRUE(empty->dialogObject->activeSelf());
}

}  // namespace
