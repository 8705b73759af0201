/*
 * Checks the JSON form of a save record and its one-line summary. Written text is compared whole
 * or by fragment, so member order and number form count on the way out, while the reader accepts
 * members in a different order. The tests also tell a starter save from a default-constructed
 * record.
 */
#include "game/save/SaveModel.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

using namespace quorvanta;

namespace {

class SaveModelTest : public ::testing::Test {
protected:
    kernel::JsonSystem json;
};

}  // namespace

TEST_F(SaveModelTest, TheStarterSaveHasOneFarmWithOneOfEachAndWasNeverSaved) {
    // The exact text pins the form: doubles carry a fraction (0.0), integers do not, an absent
    // research map is null and an empty map is {}.
    const std::string text = json.SerializeObject(SaveModel::CreateStarterSave(SaveType::Normal));
    EXPECT_EQ(text,
              R"({"type":0,"farms":[{"level":0,"extractorLevel":0,"plants":0.0,"cropLevels":[0],"vehicleLevels":[0],)"
              R"("truckLevels":[0],"researchLevels":null,"fruitLevelDiscovered":0}],"money":0.0,"silos":1,)"
              R"("infinitySeeds":0.0,"totalMoneyEarned":0.0,"totalProductSold":0.0,"finishVideoPowerUpTimestamp":0,)"
              R"("videoPrizeToCollect":false,"timestamp":-1,"lastIdleEventCreation":0,"dronesCatched":0,)"
              R"("prestigeDoneCount":0,"currentQuest":null,"tutorialProgress":{},"boosterEndTimestamps":{},)"
              R"("currentLocalChallenges":{},"medalsLevel":{}})");
    EXPECT_EQ(SaveModel::CreateStarterSave(SaveType::Event).type, SaveType::Event);
    // A default-constructed record is not a starter save: it has no farms, and its timestamp is 0
    // where the starter's is -1.
    SaveModel fresh;
    EXPECT_FALSE(fresh.farms);
    EXPECT_EQ(fresh.timestamp, 0);
}

TEST_F(SaveModelTest, ASaveReadsBackWithBoosterNamesAsKeysAndTheQuestTypeFromItsName) {
    SaveModel save = SaveModel::CreateStarterSave(SaveType::Event);
    (*save.farms)[0].researchLevels = std::map<std::string, int>{{"GROWTH", 3}};
    (*save.boosterEndTimestamps)[BoosterStaticModel::eBoosterId::BOLT_2] = 1500;
    (*save.boosterEndTimestamps)[BoosterStaticModel::eBoosterId::TIME_MACHINE] = 1600;
    auto challenge = std::make_shared<LocalQuestModel>();
    challenge->id = "C1";
    challenge->serializedType = "FARM_CHALLENGE";
    // Differs from FARM_PLANTS, which the copy read back holds, so the last check can tell that
    // this member did not travel.
    challenge->type = LocalQuestModel::eType::FARM_CHALLENGE;
    challenge->progressValue = 1;
    challenge->tier = 2;
    (*save.currentLocalChallenges)[12] = challenge;
    const std::string text = json.SerializeObject(save);
    EXPECT_NE(text.find(R"("boosterEndTimestamps":{"BOLT_2":1500,"TIME_MACHINE":1600})"), std::string::npos);
    EXPECT_NE(text.find(R"("currentLocalChallenges":{"12":{"id":"C1","templateId":"","serializedType":"FARM_CHALLENGE",)"
                        R"("progressValue":1.0,"highestProgressValue":0.0,"tier":2}})"),
              std::string::npos);
    EXPECT_NE(text.find(R"("type":1,)"), std::string::npos);

    auto back = json.DeserializeObject<SaveModel>(text);
    ASSERT_TRUE(back);
    // Comparing the texts covers every member that is written; one that is not written escapes it,
    // hence the separate check on type.
    EXPECT_EQ(json.SerializeObject(*back), text);
    EXPECT_EQ(back->currentLocalChallenges->at(12)->type, LocalQuestModel::eType::FARM_PLANTS);  // not written
}

TEST_F(SaveModelTest, AReaderTakesAnyOrderAndNamesInAnyCaseAndKeepsDefaultsForWhatIsMissing) {
    // Booster keys may be names in any case or numbers: bolt_4 gives BOLT_4 and 6 gives EVENT_100.
    // The unknown member is skipped.
    auto save = json.DeserializeObject<SaveModel>(
        R"({"money":5,"unknown":1,"boosterEndTimestamps":{"bolt_4":7,"6":9},"type":1})");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->type, SaveType::Event);
    EXPECT_DOUBLE_EQ(save->money, 5);
    EXPECT_EQ(save->boosterEndTimestamps->at(BoosterStaticModel::eBoosterId::BOLT_4), 7);
    EXPECT_EQ(save->boosterEndTimestamps->at(BoosterStaticModel::eBoosterId::EVENT_100), 9);
    // Missing members keep what a fresh record has: no farms at all, but a tutorial map that
    // exists and is empty.
    EXPECT_FALSE(save->farms);
    EXPECT_TRUE(save->tutorialProgress && save->tutorialProgress->empty());

    kernel::JsonStatus status;
    // One booster name outside the enum fails the whole read, so no partly filled record comes
    // back.
    EXPECT_FALSE(json.DeserializeObject<SaveModel>(R"({"boosterEndTimestamps":{"BOLT_9":1}})", &status));
    EXPECT_FALSE(status.ok());
}

TEST_F(SaveModelTest, TheSummaryLineListsTheMainValues) {
    SaveModel save;
    save.type = SaveType::Event;
    save.lastIdleEventCreation = 7;
    save.money = 12.5;
    save.totalMoneyEarned = 100;
    save.totalProductSold = 3;
    save.dronesCatched = 2;
    save.infinitySeeds = 4;
    save.prestigeDoneCount = 1;
    (*save.tutorialProgress)["A"] = 1;
    (*save.tutorialProgress)["B"] = 100000;
    (*save.medalsLevel)["M"] = 2;
    // Whole doubles print bare here, 100 for the money earned, unlike in the JSON text, where they
    // end in .0.
    EXPECT_EQ(save.ToString(),
              "Save Model:  Idle time creation 7 Money 12.5, TotalMoney earned 100, Total product sold 3, "
              "Tutorial progress {A: 1B: 100000}, SaveType Event, Drones Catched 2, Infinity seeds 4, "
              "Prestige done count 1, Medals {M: 2}");
}
