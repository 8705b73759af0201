#pragma once
// The save record: the player's farm progress as one JSON document, written
// in full every time, members in this order. The tutorial, booster and
// challenge dictionaries and the current quest are shared with the game model
// (the same objects); farms and medal levels are built afresh.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/model/BoosterStaticModel.h"
#include "game/model/LocalQuestModel.h"
#include "game/save/SaveType.h"

namespace quorvanta {

using TutorialProgress = std::map<std::string, int>;
using BoosterEndTimestamps = std::map<BoosterStaticModel::eBoosterId, int>;
using LocalChallenges = std::map<int, std::shared_ptr<LocalQuestModel>>;
using MedalLevels = std::map<std::string, int>;

struct SaveFarmModel {
    int level = 0;
    int extractorLevel = 0;
    double plants = 0;
    std::vector<int> cropLevels;
    std::vector<int> vehicleLevels;
    std::vector<int> truckLevels;
    std::optional<std::map<std::string, int>> researchLevels;  // researches above level 0
    int fruitLevelDiscovered = 0;

    template <typename V>
    void Visit(V& v) {
        v("level", level);
        v("extractorLevel", extractorLevel);
        v("plants", plants);
        v("cropLevels", cropLevels);
        v("vehicleLevels", vehicleLevels);
        v("truckLevels", truckLevels);
        v("researchLevels", researchLevels);
        v("fruitLevelDiscovered", fruitLevelDiscovered);
    }
};

struct SaveModel {
    SaveType type = SaveType::Normal;
    std::optional<std::vector<SaveFarmModel>> farms;
    double money = 0;
    int silos = 0;
    double infinitySeeds = 0;
    double totalMoneyEarned = 0;
    double totalProductSold = 0;
    int finishVideoPowerUpTimestamp = 0;
    bool videoPrizeToCollect = false;
    int timestamp = 0;
    int lastIdleEventCreation = 0;
    int dronesCatched = 0;
    int prestigeDoneCount = 0;
    std::shared_ptr<LocalQuestModel> currentQuest;
    std::shared_ptr<TutorialProgress> tutorialProgress = std::make_shared<TutorialProgress>();
    std::shared_ptr<BoosterEndTimestamps> boosterEndTimestamps = std::make_shared<BoosterEndTimestamps>();
    std::shared_ptr<LocalChallenges> currentLocalChallenges = std::make_shared<LocalChallenges>();
    std::shared_ptr<MedalLevels> medalsLevel = std::make_shared<MedalLevels>();

    // One crop, one robot and one truck at level 0 on one farm, never saved.
    static SaveModel CreateStarterSave(SaveType type);

    // The one-line summary used in logs.
    std::string ToString() const;

    template <typename V>
    void Visit(V& v) {
        v("type", type);
        v("farms", farms);
        v("money", money);
        v("silos", silos);
        v("infinitySeeds", infinitySeeds);
        v("totalMoneyEarned", totalMoneyEarned);
        v("totalProductSold", totalProductSold);
        v("finishVideoPowerUpTimestamp", finishVideoPowerUpTimestamp);
        v("videoPrizeToCollect", videoPrizeToCollect);
        v("timestamp", timestamp);
        v("lastIdleEventCreation", lastIdleEventCreation);
        v("dronesCatched", dronesCatched);
        v("prestigeDoneCount", prestigeDoneCount);
        v("currentQuest", currentQuest);
        v("tutorialProgress", tutorialProgress);
        v("boosterEndTimestamps", boosterEndTimestamps);
        v("currentLocalChallenges", currentLocalChallenges);
        v("medalsLevel", medalsLevel);
    }
};

}  // namespace quorvanta
