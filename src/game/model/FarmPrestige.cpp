// The seed formulas, the seed bonus and the farm reset of FarmSystem.
#include <cmath>

#include "game/GameController.h"
#include "game/IGameWorld.h"
#include "game/model/FarmSystem.h"

namespace quorvanta {

double FarmSystem::TransformMoneyToSeed(double money) const {
    const GameModel* model = Model();
    if (!gameConfig || !model) return 0;
    return std::pow(money / gameConfig->prestige_earned_divider, gameConfig->prestige_earned_exponent) *
           (1 + model->infinitySeedEarnedMultiplier);
}

// Undoes TransformMoneyToSeed in reverse order, so both must change together: 2.4 / 1.2 = 2,
// squared is 4, times 1000 is 4000.
double FarmSystem::TransformSeedToMoney(double seeds) const {
    const GameModel* model = Model();
    if (!gameConfig || !model) return 0;
    return std::pow(seeds / (1 + model->infinitySeedEarnedMultiplier), 1.0 / gameConfig->prestige_earned_exponent) *
           gameConfig->prestige_earned_divider;
}

double FarmSystem::GetPrestigeEarned() const {
    const GameModel* model = Model();
    return model ? std::floor(TransformMoneyToSeed(model->totalMoneyEarned)) : 0;
}

float FarmSystem::GetInfinitySeedsBonus() const {
    const GameModel* model = Model();
    if (!model) return 0;
    const float ancient = gameConfig ? gameConfig->ancient_seed_bonus : 0;
    return model->infinitySeedBonus * (1 + ancient * static_cast<float>(ancientSeeds));
}

void FarmSystem::RefreshInfinitySeedBonus() {
    GameModel* model = Model();
    if (!model) return;
    const float base = gameConfig ? gameConfig->infinity_seed_bonus : 0;
    model->infinitySeedBonus = base + model->infinitySeedBonusIncrease;
}

void FarmSystem::ResetFarm(FarmModel& farm) {
    for (auto& research : farm.researches) research.SetLevel(0);
    FarmDynamicModel& record = *farm.dynamicModel;
    // Level 0 counts as built, so the farm restarts with one crop slot.
    record.cropLevels = {0};
    farm.cropPlantModes = {-2};
    record.vehicleLevels = {0};
    record.truckLevels = {0};
    record.fruitsProduced = 0;
    record.plants = 0;
    farm.tapValueMultiplier = 1;
    if (GameModel* model = Model()) {
        model->moneyEarnings = 0;
        model->baseMoneyEarnings = 0;
        model->currentMoney = 100;
    }
    if (c_.world) c_.world->ResetFarmCharacters(farm);
    farm.cropWarningMode = eWarningMode::NONE;
    farm.vehicleWarningMode = eWarningMode::NONE;
    RefreshFarm(farm);
    // Filled after RefreshFarm, which recomputes maxResistance with the research levels cleared.
    farm.resistance = static_cast<float>(farm.maxResistance);
}

}  // namespace quorvanta
