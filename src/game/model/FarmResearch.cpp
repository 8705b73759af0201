// Research effects, research purchases and the booster factor of FarmSystem.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/GameController.h"
#include "game/IGameWorld.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/LevelTables.h"
#include "game/notifications/BadgesDispatcher.h"

namespace quorvanta {

namespace {

using T = ResearchStaticModel::eResearchType;

// Asking for either fruit value type accepts researches of both, since they feed one multiplier.
// Other types match themselves alone.
bool Matches(T researchType, T type) {
    if (researchType == type) return true;
    const bool fruitValue = type == T::FRUIT_VALUE_MULT || type == T::FRUIT_VALUE_MULT_IT;
    return fruitValue && (researchType == T::FRUIT_VALUE_MULT || researchType == T::FRUIT_VALUE_MULT_IT);
}

// A power research contributes bonus_per_level to the power of its level, so its bonus is a
// factor: 1.5 at level 2 gives 2.25. Other researches contribute bonus times level.
bool IsPower(T type) { return type == T::MAX_TAP_VALUE_MULT_IT || type == T::FRUIT_VALUE_MULT_IT; }

// Types whose tiers and premium researches add up instead of multiplying.
bool IsAdditive(T type) {
    // Tiers worth 2 and 3 give 1 + 2 + 3 - 1 = 5 for these types, where multiplying them would
    // give 3 x 4 - 1 = 11.
    return type == T::MAX_TAP_VALUE_INCR || type == T::MAX_RESISTANCE || type == T::PLANTS_INCR_PER_MIN ||
           type == T::MAX_VEHICLES;
}

// The combined value of one type: b x (a + medal bonus) - 1, where a is the
// product of the power researches and b combines the linear ones tier by tier.
// Whether a research is a power one is its own type's matter, so the two fruit
// value types give the same value whichever of them is refreshed.
double CombinedValue(const FarmModel& farm, const GameModel* model, const IIdleEventSystem* events, T type) {
    // Example without power researches or medals: tier 1 adds up to 0.5 and tier 2 to 1.0, so b is
    // 1.5 x 2 = 3 and the result is 2. The leading 1 is taken off again at the end because the
    // users of a multiplier apply 1 + value.
    double a = 1;
    std::vector<double> tiers;
    for (const auto& research : farm.researches) {
        if (!Matches(research.type(), type)) continue;
        // Tier 1 goes to index 0, and a tier of 0 or below joins it. Researches of one tier are
        // summed before the tiers are combined.
        const auto k = static_cast<size_t>(std::max(research.tier() - 1, 0));
        if (tiers.size() <= k) tiers.resize(k + 1, 0.0);
        if (IsPower(research.type())) {
            if (research.level() >= 1) a *= std::pow(research.staticModel->bonus_per_level, research.level());
        } else {
            tiers[k] += research.staticModel->bonus_per_level * research.level();
        }
    }
    double b = 1;
    if (!tiers.empty()) {
        b = 1 + tiers[0];
        for (size_t j = 1; j < tiers.size(); ++j) b = IsAdditive(type) ? b + tiers[j] : b + b * tiers[j];
    }
    float medal = 0;
    if (model) {
        // Premium researches are applied one after another on top of the tiers, so two linear ones
        // compound with each other instead of being summed first.
        for (const auto& research : model->premiumResearches) {
            if (!Matches(research.type(), type)) continue;
            const double bonus = research.staticModel->bonus_per_level * research.level();
            if (IsPower(research.type())) {
                if (research.level() >= 1) a *= std::pow(research.staticModel->bonus_per_level, research.level());
            } else if (IsAdditive(type)) {
                b = b + bonus;
            } else {
                b = b + b * bonus;
            }
        }
        // The medal bonus is added to a and then scaled by b: with a = 1, b = 3 and a medal of 0.1
        // the result is 3 x 1.1 - 1 = 2.3.
        if (events) medal = events->GetMedalBonus(*model, type);
    }
    return b * (a + medal) - 1;
}

}  // namespace

// Recomputes one effect from the current levels and stores it, then reruns the derived figure that
// reads it. The field has to be written before that second refresh, or the figure would be built
// from the old multiplier.
void FarmSystem::RefreshResearch(FarmModel& farm, eResearchType researchType) {
    GameModel* model = Model();
    const IIdleEventSystem* events = c_.gameController ? c_.gameController->collaborators().idleEventSystem : nullptr;
    const double value = CombinedValue(farm, model, events, researchType);
    const auto f = static_cast<float>(value);
    // Effects counted in whole units drop the fraction: 2.7 is stored as 2.
    const auto whole = static_cast<int>(value);
    switch (researchType) {
        case T::FRUITS_MULT: farm.fruitsMultiplier = f; break;
        case T::FRUIT_VALUE_MULT:
        case T::FRUIT_VALUE_MULT_IT:
            farm.fruitValueMultiplier = f;
            RefreshFruitValue(farm);
            break;
        case T::TAP_VALUE_MULT: farm.tapValueMultiplierIncrease = f; break;
        case T::MAX_TAP_VALUE_INCR: farm.maxTapValueMultiplierIncrease = f; break;
        case T::MAX_PLANTS_MULT:
            farm.maxPlantsMultiplier = f;
            RefreshMaxPlants(farm);
            break;
        case T::RESISTANCE_REGEN_MULT:
            farm.resistanceRegenMultiplier = f;
            RefreshResistanceRegeneration(farm);
            break;
        case T::MAX_RESISTANCE:
            farm.maxResistanceIncrease = f;
            RefreshMaxResistance(farm);
            break;
        case T::PLANTS_INCR_PER_MIN: farm.plantsIncreasePerMin = value; break;
        case T::VEHICLE_CAPACITY_MULT:
            farm.vehicleCapacityMultiplier = f;
            RefreshVehicleCapacity(farm);
            break;
        case T::MAX_VEHICLES: farm.maxVehiclesIncrease = whole; break;
        case T::PLANTS_PER_MIN_MULT: farm.plantsIncreasePerMinMultiplier = f; break;
        case T::BUILDING_COST_MULT: farm.buildingCostMultiplier = f; break;
        case T::VEHICLE_COST_MULT: farm.vehicleCostMultiplier = f; break;
        case T::RESEARCH_COST_MULT: farm.researchCostMultiplier = f; break;
        case T::PLANTS_PER_MIN_MULT_NOT_PLAYING: farm.plantsIncreasePerMinMultiplierNotPlaying = f; break;
        case T::MAX_TAP_VALUE_MULT_IT: farm.maxTapValueMult = f; break;
        default: break;
    }
    // The effects below live on the game model, not on the farm. Without a model they are skipped,
    // while the farm's own fields above have already been written.
    if (!model) return;
    switch (researchType) {
        case T::HOLD_TAP_PLANTS: model->holdPlants = whole; break;
        case T::VIDEO_POWER_UP_TIME_INCR: model->videoPowerUpTimeIncrease = whole; break;
        case T::MAX_VIDEO_POWER_UP: model->maxVideoPowerUpTimeIncrease = whole; break;
        case T::SILO_DURATION_INCR: model->siloDurationIncrease = f; break;
        case T::INFINITY_SEED_BONUS_INCR:
            model->infinitySeedBonusIncrease = f;
            RefreshInfinitySeedBonus();
            break;
        case T::INFINITY_SEED_EARNED_MULT: model->infinitySeedEarnedMultiplier = f; break;
        case T::CROW_REWARD_BONUS_MULT: model->crowRewardBonusMultiplier = f; break;
        case T::MULTI_FARM_TAP:
            // The flag is set here but not cleared, so a value back at 0, as after ResetFarm,
            // leaves the unlock in place.
            if (value > 0) model->multiFarmTap = true;
            break;
        default: break;
    }
}

// Buys all the requested levels or none. The limit and the price are checked before anything
// changes, so a false result leaves money and levels as they were. A negative count throws even
// when there is no model.
bool FarmSystem::UpgradeResearch(FarmModel& farm, ResearchModel& research, int levelsEarned) {
    GameModel* model = Model();
    if (levelsEarned < 0) throw std::invalid_argument("UpgradeResearch: levelsEarned must be 0 or more");
    if (!model) return false;
    const int level = research.level();
    if (level + levelsEarned > research.staticModel->max_level) return false;
    // Each level discounted on its own, as the research screen adds them up, so
    // that the sum charged is exactly the one shown.
    double cost = 0;
    // Buying 2 levels from level 3 charges the prices for levels 3 and 4. At 100 and 150 with a
    // cost multiplier of 0.1 that is 90 + 135 = 225.
    for (int i = 0; i < levelsEarned; ++i) {
        const double price = research.GetPrice(farm.staticModel->type_index, level + i);
        cost += price - price * farm.researchCostMultiplier;
    }
    if (model->currentMoney < cost) return false;

    model->currentMoney -= cost;
    // The new level must be in place before RefreshResearch, which reads the levels from the
    // researches themselves.
    research.SetLevel(level + levelsEarned);
    farm.researchLevelsCount += levelsEarned;
    farm.researchHighestTier = std::max(farm.researchHighestTier, research.tier());
    RefreshResearch(farm, research.type());

    const bool manager = std::find(MANAGER_RESEARCHES_IDS.begin(), MANAGER_RESEARCHES_IDS.end(), research.templateId()) !=
                         MANAGER_RESEARCHES_IDS.end();
    // level still holds the value from before the purchase, so later levels of a manager research
    // do not raise the extractor again.
    if (level < 1 && manager) {
        // One extractor level per built crop slot, up to the maximum: three built slots at
        // extractor level 5 give 6, then 7, and the third adds nothing.
        for (int crop : farm.dynamicModel->cropLevels)
            if (crop >= 0 && farm.dynamicModel->extractorLevel <= MAX_EXTRACTOR_LEVEL - 1) ++farm.dynamicModel->extractorLevel;
        if (c_.world) c_.world->RefreshMapExtractor(farm);
    }

    // Dereferenced without a check because Model() returned a model, which it can only reach
    // through the controller.
    GameController& game = *c_.gameController;
    game.IncreaseQuestProgress(LocalQuestModel::eType::RESEARCH_AMOUNT, levelsEarned);
    if (c_.badges) c_.badges->IncrementAchievement("RESEARCH_AMOUNT", levelsEarned, 30);
    if (model->currentLocalQuest && model->currentLocalQuest->type == LocalQuestModel::eType::FARM_TIER &&
        model->currentQuest) {
        const auto& goals = model->currentQuest->LocalGoalValues();
        // The quest's first goal is a tier number, so a purchase in another tier does not refresh
        // its progress.
        if (!goals.empty() && research.tier() == static_cast<int>(goals[0])) game.RefreshQuestProgress();
    }
    game.UnlockFarmTierAchievement(farm, areResearchTiersCompleted, nullptr);
    return true;
}

// Running boosters add up and the video power-up multiplies the sum. Bonuses of 2 and 4 with a
// video factor of 2 give (2 + 4) x 2 = 12. A booster stops counting at its end timestamp, and one
// whose static data is not loaded is skipped.
float FarmSystem::GetTemporaryValueBonus(const GameModel& gameModel, int serverTimestamp) const {
    struct Running {
        const BoosterStaticModel* booster;
        eBoosterId id;
    };
    float s = 0;
    for (const Running& r : {Running{bolt2.get(), eBoosterId::BOLT_2}, Running{bolt4.get(), eBoosterId::BOLT_4},
                             Running{bolt50.get(), eBoosterId::BOLT_50}, Running{event100.get(), eBoosterId::EVENT_100}})
        if (r.booster && serverTimestamp < gameModel.GetBoosterEndTimestamp(r.id)) s += r.booster->bonus;
    // With no booster running the factor is 1, so the video power-up still has something to
    // multiply.
    float f = std::max(s, 1.0f);
    if (serverTimestamp < gameModel.finishVideoPowerUpTimestamp && gameConfig) f = f * gameConfig->video_power_up;
    return f;
}

}  // namespace quorvanta
