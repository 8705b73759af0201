/*
 * Checks the values shared between save slots, which CommonSaveModel keeps in static state.
 * SaveCommonData takes them from a running GameModel, and LoadCommonData lays them over the
 * SaveModel of another slot. Because that state outlives a test, the fixture clears it before and
 * after each one.
 */
#include "game/save/CommonSaveModel.h"

#include <gtest/gtest.h>

#include "game/model/GameModel.h"

using namespace quorvanta;
using eBoosterId = BoosterStaticModel::eBoosterId;

namespace {

class CommonSaveModelTest : public ::testing::Test {
protected:
    void SetUp() override { CommonSaveModel::Clear(); }
    void TearDown() override { CommonSaveModel::Clear(); }

    // Template and state carry the same id. The level is stored as given, so 0 makes a medal that
    // the shared levels leave out.
    static MedalModel Medal(const std::string& id, int level) {
        auto t = std::make_shared<MedalStaticModel>();
        t->id = id;
        t->improvement_values = {0.1f, 0.2f, 0.3f};
        auto d = std::make_shared<MedalDynamicModel>();
        d->id = id;
        d->level = level;
        return MedalModel(d, t);
    }
};

}  // namespace

TEST_F(CommonSaveModelTest, NothingIsGivenBeforeTheFirstSave) {
    SaveModel save;
    // With nothing saved before, the load has nothing to lay over these values, so both must come
    // through unchanged.
    save.infinitySeeds = 3;
    (*save.boosterEndTimestamps)[eBoosterId::BOLT_2] = 10;
    CommonSaveModel::LoadCommonData(save);
    EXPECT_DOUBLE_EQ(save.infinitySeeds, 3);
    EXPECT_EQ(save.boosterEndTimestamps->size(), 1u);
    EXPECT_FALSE(CommonSaveModel::savedBefore());
}

TEST_F(CommonSaveModelTest, TheSharedValuesReachTheOtherSlotButTheTimeMachineStays) {
    GameModel model;
    model.infinitySeeds = 42;
    model.lastIdleEventCreation = 777;
    model.medals = {Medal("M1", 2), Medal("M0", 0)};
    // Each id gets 1000 plus its number, so a swapped or dropped booster shows up: BOLT_50 is id 2
    // and arrives as 1002. TIME_MACHINE would arrive as 1005 if it were copied; the other slot's 5
    // must stay.
    for (int id = 0; id < BoosterStaticModel::kIdCount; ++id)
        (*model.boosterEndTimestamps)[static_cast<eBoosterId>(id)] = 1000 + id;
    CommonSaveModel::SaveCommonData(model);

    SaveModel other = SaveModel::CreateStarterSave(SaveType::Normal);
    (*other.boosterEndTimestamps)[eBoosterId::TIME_MACHINE] = 5;
    CommonSaveModel::LoadCommonData(other);
    EXPECT_DOUBLE_EQ(other.infinitySeeds, 42);
    EXPECT_EQ(other.lastIdleEventCreation, 777);
    EXPECT_EQ(*other.medalsLevel, (MedalLevels{{"M1", 2}}));  // level 0 left out
    const BoosterEndTimestamps expected{{eBoosterId::BOLT_2, 1000},    {eBoosterId::BOLT_4, 1001},
                                        {eBoosterId::BOLT_50, 1002},   {eBoosterId::ULTRA_QEV, 1003},
                                        {eBoosterId::MANY_BIRD, 1004}, {eBoosterId::TIME_MACHINE, 5},
                                        {eBoosterId::EVENT_100, 1006}};
    EXPECT_EQ(*other.boosterEndTimestamps, expected);
    EXPECT_EQ(CommonSaveModel::LoadLastIdleEventCreation(), 777);
}

TEST_F(CommonSaveModelTest, ABoosterTheOriginLacksIsNeverRemovedFromTheDestination) {
    BoosterEndTimestamps origin{{eBoosterId::BOLT_4, 9}};
    BoosterEndTimestamps destination{{eBoosterId::BOLT_2, 1}, {eBoosterId::BOLT_4, 2}};
    // The origin has no BOLT_2, so the destination keeps 1; it has BOLT_4, so 9 replaces 2.
    CommonSaveModel::CopyCommonBooster(origin, destination, eBoosterId::BOLT_2);
    CommonSaveModel::CopyCommonBooster(origin, destination, eBoosterId::BOLT_4);
    EXPECT_EQ(destination, (BoosterEndTimestamps{{eBoosterId::BOLT_2, 1}, {eBoosterId::BOLT_4, 9}}));
}
