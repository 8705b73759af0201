/*
 * Starts a test world from small save farms and checks which workers the character system creates
 * for a farm and how their actions change over time. Purchases and event flags are mostly set
 * before StartWorld, because the workers are made during it. After that a test either calls a
 * creation or selection method directly, or advances the rules frame by frame and reads a worker's
 * currentAction, timeLeft and targetSpot. Workers are reached through the farm's worker lists,
 * while the spots they occupy are read from the farm record, so many checks compare the two by
 * pointer.
 */
#include "world/characters/CharacterSystem.h"

#include <algorithm>

#include "WorldHarness.h"
#include "world/map/LaboratoryStaticModel.h"
#include "world/map/WorldTransforms.h"

using namespace worldtest;
using eAction = CharacterController::eAction;

namespace {

class CharacterSystemTest : public WorldHarness {
protected:
    // Adds a premium research to the harness. Called before StartWorld, its worker is there from
    // the beginning; called later, the workers change only after RefreshPremiumCharacters.
    void Own(const std::string& premiumResearch) {
        AddPremium(gametest::TestResearch(premiumResearch, gametest::eResearchType::FRUITS_MULT, 1, 0), 1);
    }
    // The template names of one kind of worker at a kitchen of the first farm.
    std::vector<std::string> At(const std::vector<platform::Ref<CharacterController>>& workers, int crop) {
        std::vector<std::string> out;
        // Workers are matched to a kitchen by the address of its crop record, so the names come
        // out in list order and empty handles are skipped.
        GameCropModel* record = &characterSystem.FarmRecord(0)->crops[static_cast<size_t>(crop)];
        for (const auto& w : workers)
            if (w && w->currentCrop == record) out.push_back(w->gameObject()->name());
        return out;
    }
    FarmWorkers& Workers() { return characterSystem.Workers(Farm(0)); }
    // Frames of the character rules only.
    void Run(float duration) {
        // Adding a half rounds to the nearest whole frame: 1.05 s gives 63 frames and 0.25 s gives
        // 15. Without it a product just under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(duration * 60 + 0.5f); ++i)
            characterSystem.UpdateSystem(testsupport::kFrame);
    }
};

TEST_F(CharacterSystemTest, FarmersTakeTheirSkinFromKitchenAndSlotAndBoughtBakersJoinThem) {
    Own("BAKER_VESPER");
    StartWorld({gametest::TestSaveFarm({0, 0, 0})});
    // The names fit (kitchen + slot) % 6 + 1. Kitchen 2 gives 3 and 4 for slots 0 and 1, and the
    // bought baker fits slot 5: 2 + 5 wraps round to 2, while in kitchen 0 it gives 6.
    EXPECT_EQ(At(Workers().farmers, 2), (std::vector<std::string>{"PastryChef3", "PastryChef4", "PastryChef2"}));
    EXPECT_EQ(At(Workers().farmers, 0), (std::vector<std::string>{"PastryChef1", "PastryChef2", "PastryChef6"}));
    // Each stands on the first free farmer spot of its kitchen, in order.
    const GameCropModel& crop = characterSystem.FarmRecord(0)->crops[2];
    // Each worker takes one of the kitchen's six farmer spots, so two ordinary farmers and one
    // baker leave three free.
    EXPECT_EQ(crop.freeFarmerSpotTransforms.size(), 3u);
    // With three farmers in each of kitchens 0 and 1, index 6 is the first one of kitchen 2.
    CharacterController* first = Workers().farmers[6].Get();
    EXPECT_EQ(first->targetSpot.Get(), crop.allFarmerSpotTransforms[0].Get());
    EXPECT_EQ(world::WorldPosition(*first->gameObject()), world::WorldPosition(*crop.allFarmerSpotTransforms[0]));
}

TEST_F(CharacterSystemTest, AChefTemplateIsUsedOncePerFarm) {
    Own("CHEF_1");
    Own("CHEF_2");
    StartWorld({gametest::TestSaveFarm({0, 0})});
    // Numbering runs on from kitchen to kitchen: two chefs at the first use up Chef1 and Chef2, so
    // the second has to take Chef3.
    EXPECT_EQ(At(Workers().chefs, 0), (std::vector<std::string>{"Chef1", "Chef2"}));
    EXPECT_EQ(At(Workers().chefs, 1), (std::vector<std::string>{"Chef3"}));
    // Asking again for a chef that is already placed yields null, and the list must stay at three,
    // so a refused request may not leave an entry behind.
    EXPECT_EQ(characterSystem.CreateChef(Farm(0), 0, 0), nullptr);
    EXPECT_EQ(Workers().chefs.size(), 3u);
    // No frame has run since the start, so this is the untouched first wait of a chef.
    EXPECT_FLOAT_EQ(Workers().chefs[0]->timeLeft, 4);
}

TEST_F(CharacterSystemTest, AKitchenWithNoFreeSpotLeftSkipsTheWorkerAndLogsIt) {
    StartWorld({gametest::TestSaveFarm({0})});
    // The start already placed two farmers, so four more fill all six spots and the next request
    // has to fail.
    for (int slot = 2; slot < 6; ++slot) EXPECT_NE(characterSystem.CreateFarmer(Farm(0), 0, slot), nullptr);
    // The count is taken before the refused request to show that no half-made character stays
    // registered.
    const size_t live = characterSystem.characters().size();
    EXPECT_EQ(characterSystem.CreateFarmer(Farm(0), 0, 0), nullptr);
    EXPECT_EQ(characterSystem.characters().size(), live);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "kitchen 0 of farm slot 0 has no free farmer spot left"));
    // A reset of the slot's records frees the spots again.
    characterSystem.ResetGameFarmModel(0);
    EXPECT_EQ(characterSystem.FarmRecord(0)->crops[0].freeFarmerSpotTransforms.size(), 6u);
}

TEST_F(CharacterSystemTest, FarmersIdleWithoutPlantsWorkWithThemAndHurryAfterABeltTap) {
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 0)});
    // Without plants a farmer has only Idle to choose. Ten seconds are longer than two of the
    // longest waits of 4 s, so the choice is made afresh several times before the check.
    Farm(0).SetPlants(0);
    CharacterController* farmer = Workers().farmers[0].Get();
    Run(10);
    EXPECT_EQ(farmer->currentAction, eAction::Idle);
    EXPECT_GT(farmer->timeLeft, 0);
    EXPECT_LE(farmer->timeLeft, 4);
    Farm(0).SetPlants(10);
    // An idle wait is at most 4 s, so 4.1 s is sure to outlast the one that was running when the
    // plants came.
    Run(4.1f);
    EXPECT_TRUE(farmer->currentAction == eAction::Work1 || farmer->currentAction == eAction::Work2 ||
                farmer->currentAction == eAction::Work3);
    // The animator must have received the trigger of the very action that was picked, or the
    // picture and the rules would drift apart.
    EXPECT_EQ(farmer->animator->lastTrigger(), CharacterController::ActionName(farmer->currentAction));

    // Read just before the tap, so that the drain can be measured: 15 frames are 0.25 s, which at
    // double speed take 0.5 s off the timer. The tolerance of 0.04 is a little more than one
    // doubled frame.
    const float before = farmer->timeLeft;
    characterSystem.OnTapBelt();
    Run(0.25f);
    EXPECT_FLOAT_EQ(farmer->animatorSpeed(), 2);
    EXPECT_NEAR(farmer->timeLeft, before - 0.5f, 0.04f);  // the timer drains twice as fast
    // The tap still counts after 0.25 s and is over by 0.55 s; the animator must be back at normal
    // speed a few frames later.
    Run(0.3f);
    EXPECT_FALSE(characterSystem.isBeltTapped());
    Run(0.1f);
    EXPECT_FLOAT_EQ(farmer->animatorSpeed(), 1);
}

TEST_F(CharacterSystemTest, TheMayorTurnsAtBothEndsOfItsPath) {
    StartWorld({gametest::TestSaveFarm()});
    CharacterController* mayor = Workers().mayor.Get();
    ASSERT_NE(mayor, nullptr);
    const auto& spots = characterSystem.FarmRecord(0)->mayorSpotTransforms;
    ASSERT_EQ(spots.size(), 4u);
    // Target and direction are set by hand to put the mayor at an end of the path. Asking for the
    // next spot also changes state: at spot 3 the direction flips and spot 2 is returned, at spot
    // 0 it flips back and spot 1 is returned.
    mayor->targetSpot = spots[3];
    mayor->isNormalDirection = true;
    EXPECT_EQ(characterSystem.NextMayorSpot(*mayor), spots[2].Get());
    EXPECT_FALSE(mayor->isNormalDirection);
    mayor->targetSpot = spots[0];
    EXPECT_EQ(characterSystem.NextMayorSpot(*mayor), spots[1].Get());
    EXPECT_TRUE(mayor->isNormalDirection);
    // A belt tap: Tap for 1 s, then the walk starts from spot 0.
    world::StepOnto(*mayor->gameObject(), *spots[3]);
    characterSystem.PlayMayorTap(mayor);
    EXPECT_EQ(mayor->currentAction, eAction::Tap);
    // Sixty-three frames go just past the one second of the tap, so the mayor has only begun to
    // walk and spot 0 is still its target.
    Run(1.05f);
    EXPECT_EQ(mayor->currentAction, eAction::Run);
    EXPECT_EQ(mayor->targetSpot.Get(), spots[0].Get());
    // It walks there at its animator's speed and takes a break pick on arrival.
    Run(15);
    EXPECT_NE(mayor->currentAction, eAction::Tap);
}

TEST_F(CharacterSystemTest, TheEventCharacterComesOnlyWhenTheFarmHasPlayedOrTheEventModeIsOn) {
    // An announced event alone is not enough to bring the event character; the ordinary staff
    // comes as usual.
    worldEvents.announced = true;
    StartWorld({gametest::TestSaveFarm()});
    EXPECT_FALSE(Workers().eventCharacter);
    EXPECT_TRUE(Workers().engineer);
    EXPECT_TRUE(Workers().mechanic);
    EXPECT_TRUE(Workers().scientist);
    EXPECT_FALSE(Workers().premiumScientist);
    // The mechanic carries its alert marker.
    ASSERT_EQ(Workers().mechanic->alertTransformPoint->childCount(), 1u);
    EXPECT_EQ(Workers().mechanic->alertTransformPoint->GetChild(0)->transform.localEulerAngles,
              (platform::Vector3{10, 180, 0}));
}

TEST_F(CharacterSystemTest, InLiveEventModeTheEventCharacterComesAndNoEngineer) {
    // The event state must be in place before StartWorld, since it decides which workers are
    // created: the event character is there and the engineer is not.
    worldEvents.eventMode = true;
    worldEvents.active = true;
    worldEvents.index = 0;
    StartWorld({gametest::TestSaveFarm()});
    ASSERT_TRUE(Workers().eventCharacter);
    EXPECT_FALSE(Workers().engineer);
    EXPECT_EQ(Workers().eventCharacter->alertTransformPoint->GetChild(0)->name(), "eventReminder");
    // The event index picks the item the character shows, here item 0.
    EXPECT_TRUE(Workers().eventCharacter->eventItems[0]->activeSelf());
}

TEST_F(CharacterSystemTest, ThePremiumScientistWalksOnlyTheSecondListOfTheLaboratory) {
    Own("SCIENTIFIC");
    StartWorld({gametest::TestSaveFarm()});
    CharacterController* premium = Workers().premiumScientist.Get();
    ASSERT_NE(premium, nullptr);
    LaboratoryStaticModel* lab = characterSystem.FarmRecord(0)->laboratoryModel.Get();
    ASSERT_NE(lab, nullptr);
    // The spots are gathered as raw pointers, because targetSpot is checked by identity and not by
    // position.
    std::vector<platform::GameObject*> second;
    for (const auto& e : lab->positionsScientist2) second.push_back(e.position.Get());
    // Forty rounds of 3 s make two minutes of walking, enough for many picks. The target is
    // checked only during Run, when the scientist is on its way to a spot.
    for (int i = 0; i < 40; ++i) {
        Run(3);
        if (premium->currentAction == eAction::Run) {
            EXPECT_NE(std::find(second.begin(), second.end(), premium->targetSpot.Get()), second.end());
        }
    }
}

TEST_F(CharacterSystemTest, ChefsMechanicsAndEngineersPickTheirNextActionByTheDraws) {
    Own("CHEF_1");
    StartWorld({gametest::TestSaveFarm()});
    CharacterController* chef = Workers().chefs[0].Get();
    CharacterController* mechanic = Workers().mechanic.Get();
    CharacterController* engineer = Workers().engineer.Get();
    platform::ScriptedRandomSource script;
    // The scripted draws replace the random source until the end of the test. The scope opens
    // after StartWorld, so the draws made while creating the workers do not use up queued values.
    platform::RandomSource::Scope use(script);
    // A wait of 0.01 s is shorter than a frame of about 0.017 s, so each of these workers picks a
    // new action on the very next frame.
    chef->timeLeft = 0.01f;
    chef->currentAction = eAction::Idle;
    mechanic->timeLeft = 0.01f;
    mechanic->currentAction = eAction::Work;
    engineer->timeLeft = 0.01f;
    engineer->currentAction = eAction::IdleAlt;
    // Chef: a = 1, b = 2 turns back to Work2; engineer: Work2; mechanic: rest with IdleAlt2.
    for (int v : {1, 2, 2, 2, 3}) script.QueueRange(v);  // in creation order: chef, engineer, mechanic
    // All three timers run out in this one frame, and the queue is shared: the chef takes 1 and 2,
    // the engineer 2, the mechanic 2 and 3. A different update order or an extra draw would hand
    // values to the wrong worker.
    Run(1.0f / 60);
    EXPECT_EQ(chef->currentAction, eAction::Work2);
    EXPECT_FLOAT_EQ(chef->timeLeft, 2.15f);
    EXPECT_TRUE(chef->turnedBack());
    EXPECT_EQ(mechanic->currentAction, eAction::Idle);
    EXPECT_FLOAT_EQ(mechanic->timeLeft, 10);
    EXPECT_EQ(mechanic->animator->lastTrigger(), "Idle");  // the variant's trigger, then Idle
    EXPECT_EQ(engineer->currentAction, eAction::Work2);
    EXPECT_FLOAT_EQ(engineer->timeLeft, 5);
    // Chef: a = 0, b = 1 faces front and idles (IdleAlt) for 8.6 s.
    chef->timeLeft = 0.01f;
    // Only the chef's timer is cut short this time. The engineer and mechanic still have about 5
    // and 10 s left, so they take none of these two draws.
    script.QueueRange(0);
    script.QueueRange(1);
    Run(1.0f / 60);
    EXPECT_EQ(chef->currentAction, eAction::IdleAlt);
    EXPECT_FLOAT_EQ(chef->timeLeft, 8.6f);
}

TEST_F(CharacterSystemTest, RemovingAFarmsWorkersHandsThemBackAndRefreshingPremiumsRebuildsTheKitchens) {
    StartWorld({gametest::TestSaveFarm({0, 0})});
    const size_t farmers = Workers().farmers.size();
    // Bought while the world is running, so the farmers change only through the refresh below. One
    // baker joins each of the two kitchens, which makes two more farmers.
    Own("BAKER_MERROW");
    characterSystem.RefreshPremiumCharacters(Farm(0));
    EXPECT_EQ(Workers().farmers.size(), farmers + 2);
    // The object is remembered before the reset, because afterwards it is looked up in the pool
    // and no longer through the farm's workers.
    platform::GameObject* mayor = Workers().mayor->gameObject();
    gameWorld.ResetFarmCharacters(Farm(0));
    EXPECT_TRUE(characterSystem.characters().empty());
    EXPECT_FALSE(mayor->activeSelf());
    EXPECT_FALSE(WorldObjectPool::instance()->IsUsed(mayor));
}

}  // namespace
