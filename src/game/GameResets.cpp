// The three resets of the farm game, as GameController runs them: the
// prestige (lifetime money into infinity seeds, every farm from its first
// fruit), building a new farm (a prestige that adds the farm and its seeds)
// and a fruit evolution (one farm to a higher fruit, started again).
#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/model/LevelTables.h"
#include "game/notifications/BadgesDispatcher.h"
#include "game/save/IGameSaveSystem.h"
#include "game/screens/IGameScreens.h"

namespace quorvanta {

namespace {

using T = LocalQuestModel::eType;

// Indexed by the farm's type index, so the order must stay tomato, banana, coconut, watermelon (0
// to 3). EvolveFarm checks the index against that range before it reads the table.
constexpr T kEvolutionTypes[] = {T::TOMATO_EVOLUTION, T::BANANA_EVOLUTION, T::COCONUT_EVOLUTION,
                                 T::WATERMELON_EVOLUTION};
// Slot 0 is a filler that keeps the table aligned with the type indexes: BuildNewFarm reads slots
// 1 to 3 only.
constexpr T kUnlockTypes[] = {T::FARM_PLANTS, T::UNLOCK_BANANA_FARM, T::UNLOCK_COCONUT_FARM,
                              T::UNLOCK_WATERMELON_FARM};

}  // namespace

// Adds the seeds it is given without working them out or checking them, so the caller must compute
// the amount first, while the lifetime totals cleared below still stand.
void GameController::DoPrestige(double infinitySeedsEarned, bool isNewFarm) {
    if (!model) return;
    // The loading screen needs the total from before the addition: with 100 seeds held and 25
    // earned, the model ends at 125 and the screen gets 25 and 100.
    const double old = model->infinitySeeds;
    model->infinitySeeds = old + infinitySeedsEarned;
    model->totalMoneyEarned = 0;
    model->totalProductSold = 0;
    model->prestigeDoneCount += 1;
    if (c_.farmSystem)
        for (const auto& farm : c_.farmSystem->modelManager.models) {
            // Both levels go to 0 before ResetFarm, so that the reset works on a farm that is
            // already back at its first fruit.
            farm->dynamicModel->level = 0;
            farm->dynamicModel->extractorLevel = 0;
            c_.farmSystem->ResetFarm(*farm);
        }
    model->silos.silos = 1;
    // The quest takes the new total, while the badge below counts only the seeds of this prestige,
    // cut to a whole number (12.9 counts as 12).
    SetQuestProgress(T::INFINITY_SEEDS, model->infinitySeeds);
    ResetQuestProgress();
    if (c_.badges) c_.badges->IncrementAchievement("INFINITY_SEEDS", static_cast<int>(infinitySeedsEarned), 50);
    if (!model->currentQuest) SetNewChallenge();
    // Saved after the last change to the model and before the loading sequence, so the stored
    // state is already the one after the prestige.
    if (c_.saveSystem) c_.saveSystem->Save();
    ShowPrestigeLoading(infinitySeedsEarned, old, isNewFarm);
}

double GameController::GetPrestigeSeedsOffered() const {
    if (!model || !c_.farmSystem) return 0;
    double seeds = c_.farmSystem->GetPrestigeEarned();
    const bool tutorialOver = !prestigeTutorial || !prestigeTutorial->CanBeEnabled();
    auto config = c_.gameStaticModel ? c_.gameStaticModel->GetGameConfig() : nullptr;
    // The extra applies only while no seeds are held and the tutorial can no longer be enabled; a
    // missing tutorial counts as over. With 3 seeds earned and an extra of 10 the offer is 13, but
    // a player who already holds 5 seeds is offered 3.
    if (tutorialOver && model->infinitySeeds == 0 && config) seeds += config->tutorial_extra_infinity_seeds;
    return seeds;
}

// Returns false before anything changes when a farm of this type already exists, the type is
// unknown or the money is below the price.
bool GameController::BuildNewFarm(int typeIndex) {
    if (!model || !c_.farmSystem || !c_.gameStaticModel || c_.farmSystem->GetModel(typeIndex)) return false;
    auto farmTemplate = c_.gameStaticModel->GetFarmByTypeIndex(typeIndex);
    if (!farmTemplate || model->currentMoney < farmTemplate->farm_price) return false;

    auto record = std::make_shared<FarmDynamicModel>();
    record->id = typeIndex;
    record->templateId = farmTemplate->id;
    auto farm = std::make_shared<FarmModel>(record, farmTemplate);
    // Gives the new farm its own level record for each research in the data, in data order, paired
    // with the shared static record.
    for (const auto& [id, research] : c_.gameStaticModel->researches) {
        auto level = std::make_shared<ResearchDynamicModel>();
        level->templateId = id;
        farm->researches.emplace_back(level, research);
    }
    c_.farmSystem->ResetFarm(*farm);
    c_.farmSystem->AddModel(farm);
    if (typeIndex >= 1 && typeIndex <= 3) {
        SetQuestProgress(kUnlockTypes[typeIndex], 1);
        RefreshAchievementProgress(kUnlockTypes[typeIndex]);
    }
    // The argument is evaluated before DoPrestige runs, so the earned seeds are read before the
    // totals are cleared: 40 earned and 10 farm seeds make 50.
    DoPrestige(c_.farmSystem->GetPrestigeEarned() + farmTemplate->farm_seeds, true);
    return true;
}

// Accepts only a level above the highest discovered one and inside fruit_values: with five values,
// level 4 is the last. Discovery leaves the farm's current level alone; EvolveFarm later moves the
// farm up to the level stored here.
bool GameController::DiscoverFruitLevel(FarmModel& farm, int level) {
    if (!model || level <= farm.fruitLevelDiscovered ||
        level >= static_cast<int>(farm.staticModel->fruit_values.size()))
        return false;
    const double price = LevelEntry(farm.staticModel->discover_prices, level);
    if (model->currentMoney < price) return false;
    model->currentMoney -= price;
    farm.fruitLevelDiscovered = level;
    return true;
}

bool GameController::EvolveFarm(FarmModel& farm, int level) {
    if (!model || !c_.farmSystem || level < 0 || level > farm.fruitLevelDiscovered) return false;
    if (model->currentMoney < LevelEntry(farm.staticModel->evolve_prices, level)) return false;
    farm.dynamicModel->level = level;
    c_.farmSystem->ResetFarm(farm);
    const int typeIndex = farm.staticModel->type_index;
    // A type index outside the table skips the quest update only; the evolution itself still
    // completes.
    if (typeIndex >= 0 && typeIndex <= 3) {
        SetQuestProgress(kEvolutionTypes[typeIndex], level);
        RefreshAchievementProgress(kEvolutionTypes[typeIndex]);
    }
    // Ends in the same order as DoPrestige: quests first, then the save, then the loading
    // sequence.
    ResetQuestProgress();
    if (!model->currentQuest) SetNewChallenge();
    if (c_.saveSystem) c_.saveSystem->Save();
    ShowEvolutionLoading(farm);
    return true;
}

}  // namespace quorvanta
