#pragma once
// The in-memory state of the running game, built from the chosen save.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/FarmModel.h"
#include "game/model/MedalModel.h"
#include "game/model/ResearchModel.h"
#include "game/quests/IGameQuests.h"
#include "game/save/SaveModel.h"
#include "game/save/SaveType.h"

namespace quorvanta {

class GameModel {
public:
    static constexpr int kTutorialFinished = 100000;
    using eBoosterId = BoosterStaticModel::eBoosterId;

    SaveType type = SaveType::Normal;
    int timestamp = -1;  // server time of the last save
    int lastIdleEventCreation = 0;
    double currentMoney = 0;
    double moneyEarnings = 0;  // per second, boosters and tap bonus included
    double baseMoneyEarnings = 0;  // per second, before boosters and tap bonus
    double totalMoneyEarned = 0;  // since the last prestige
    double totalProductSold = 0;  // since the last prestige
    SilosModel silos;
    std::vector<ResearchModel> premiumResearches;
    std::vector<MedalModel> medals;
    double infinitySeeds = 0;
    float infinitySeedBonus = 0;
    int finishVideoPowerUpTimestamp = 0;
    bool videoPrizeToCollect = false;
    bool multiFarmTap = false;
    int holdPlants = 0;
    float siloDurationIncrease = 0;
    int videoPowerUpTimeIncrease = 0;
    int maxVideoPowerUpTimeIncrease = 0;
    float infinitySeedBonusIncrease = 0;
    float infinitySeedEarnedMultiplier = 0;
    float crowRewardBonusMultiplier = 0;
    std::shared_ptr<TutorialProgress> tutorialProgress = std::make_shared<TutorialProgress>();
    std::shared_ptr<LocalQuestModel> currentLocalQuest;
    std::shared_ptr<IGameQuest> currentQuest;
    std::shared_ptr<BoosterEndTimestamps> boosterEndTimestamps = std::make_shared<BoosterEndTimestamps>();
    std::shared_ptr<LocalChallenges> currentLocalChallenges = std::make_shared<LocalChallenges>();
    std::shared_ptr<LocalQuestModel> currentLocalChallenge;
    std::shared_ptr<IGameQuest> currentChallenge;
    int dronesCaught = 0;
    int prestigeDoneCount = 0;

    // Adds to the money held and to the lifetime money (spending lowers currentMoney directly).
    void AddMoney(double moneyAdded) {
        currentMoney += moneyAdded;
        totalMoneyEarned += moneyAdded;
    }
    void AddProductSold(double productSold) { totalProductSold += productSold; }
    // -1 when the booster never ran.
    int GetBoosterEndTimestamp(eBoosterId id) const;
    // -1 when none is stored.
    int GetTutorialProgress(const std::string& tutorialId) const;
    // Progress never goes down, and a finished tutorial stays finished.
    void SetTutorialProgress(const std::string& tutorialId, int progress);
    ResearchModel* GetResearchByTemplateId(const std::string& templateId);
    MedalModel* GetMedalByTemplateId(const std::string& templateId);
};

}  // namespace quorvanta
