// The local side of quests, challenges and badges of GameController: the
// current quest or challenge is chosen from its group, its progress follows
// the game state by quest type, and badges the state earns are unlocked.
// Missing quests or farms make these operations do nothing; without a group
// no quest or challenge is current.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/GameController.h"
#include "game/liveevents/IIdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/notifications/BadgesDispatcher.h"
#include "game/screens/IGameScreens.h"

namespace quorvanta {

namespace {

using T = LocalQuestModel::eType;

const std::vector<std::shared_ptr<FarmModel>> kNoFarms;
const std::vector<std::string> kNoIds;

// Builds a fresh local record, so progress held by an earlier record is not carried over. The type
// comes from the first goal parameter, or from an empty string when there is none. Template id and
// tier are left to the callers.
std::shared_ptr<LocalQuestModel> LocalRecordOf(const IGameQuest& quest) {
    auto local = std::make_shared<LocalQuestModel>();
    local->id = quest.Id();
    const auto& parameters = quest.GoalParameter();
    local->serializedType = parameters.empty() ? std::string() : parameters.front();
    local->type = LocalQuestModel::ParseType(local->serializedType);
    return local;
}

// Levels count from zero: with 5 fruit values the top level is 4. The size is cast to int before
// subtracting, so an empty list gives -1 and not a huge unsigned number.
bool AtTopLevel(const FarmModel& farm) {
    return farm.dynamicModel->level >= static_cast<int>(farm.staticModel->fruit_values.size()) - 1;
}

}  // namespace

// Infinity stands for "no goal", so every "progress >= goal" test fails for finite progress and
// such a quest is never taken as reached.
double GameController::QuestGoal() const {
    if (!model || !model->currentQuest) return std::numeric_limits<double>::infinity();
    const auto& goals = model->currentQuest->LocalGoalValues();
    return goals.empty() ? std::numeric_limits<double>::infinity() : goals.front();
}

void GameController::UnlockBadge(std::string_view name) {
    if (c_.badges) c_.badges->UnlockAchievement(name);
}

void GameController::SetNewQuest() {
    if (!model) return;
    std::shared_ptr<IGameQuest> quest;
    // Only the first id of the group is tried; if it finds no quest, the challenge branch runs.
    if (questGroup && questGroup->ActiveQuests() > 0 && !questGroup->QuestIds().empty())
        quest = questGroup->FindQuest(questGroup->QuestIds().front());
    if (quest) {
        model->currentQuest = quest;
        model->currentLocalQuest = LocalRecordOf(*quest);
        model->currentLocalQuest->templateId = quest->TemplateId();
        // Both currentQuest and currentLocalQuest must be set before this call, because
        // SetQuestProgress returns early when either is missing.
        RefreshQuestProgress();
        model->currentChallenge.reset();
        model->currentLocalChallenge.reset();
    } else {
        model->currentLocalQuest.reset();
        model->currentQuest.reset();
        // A challenge is looked for only when no quest is current, which keeps the two from being
        // current together.
        SetNewChallenge();
    }
}

void GameController::SetNewChallenge() {
    if (!model) return;
    for (const auto& id : challengesGroup ? challengesGroup->QuestIds() : kNoIds) {
        auto challenge = challengesGroup->FindQuest(id);
        // Challenges whose group already has an entry in currentLocalChallenges are passed over,
        // so the search moves on to another group.
        if (!challenge || model->currentLocalChallenges->count(challenge->GroupId())) continue;
        const auto& goals = challenge->LocalGoalValues();
        bool eligible = true;
        // Goals are read in pairs, and the first value of pair n is the exact level farm n must
        // have. Goals {4, x, 2, y} need farm 0 at level 4 and farm 1 at level 2; x and y are not
        // read here. A missing farm rules the challenge out, while an empty goal list lets it
        // through.
        for (size_t j = 0; j < goals.size() && eligible; j += 2) {
            const FarmModel* farm = Farm(static_cast<int>(j / 2));
            eligible = farm && farm->dynamicModel->level == static_cast<int>(goals[j]);
        }
        if (!eligible) continue;
        model->currentChallenge = challenge;
        model->currentLocalChallenge = LocalRecordOf(*challenge);
        model->currentLocalChallenge->tier = challenge->GroupTier();
        // The first eligible challenge in id order wins. The clearing below is reached only when
        // none fits, so an old challenge does not linger.
        return;
    }
    model->currentChallenge.reset();
    model->currentLocalChallenge.reset();
}

// Recomputes progress from the game state and passes it through SetQuestProgress, which ignores
// values that are not higher. Types without a case, such as MONEY_SECOND, keep their present
// progress.
void GameController::RefreshQuestProgress() {
    if (!model || !model->currentLocalQuest) return;
    const T type = model->currentLocalQuest->type;
    const auto& farms = c_.farmSystem ? c_.farmSystem->modelManager.models : kNoFarms;
    auto evolution = [&](int index) {
        if (const FarmModel* farm = Farm(index)) SetQuestProgress(type, farm->dynamicModel->level);
    };
    // A farm that exists counts as unlocked, giving progress 1; a missing one leaves progress
    // untouched.
    auto unlocked = [&](int index) {
        if (Farm(index)) SetQuestProgress(type, 1);
    };
    switch (type) {
        case T::FARM_PLANTS: {
            // Must come before front(), which is undefined on an empty vector.
            if (farms.empty()) return;
            double most = farms.front()->plants();
            for (const auto& f : farms) most = std::max(most, f->plants());
            SetQuestProgress(type, most);
            break;
        }
        case T::TOMATO_EVOLUTION: evolution(0); break;
        case T::BANANA_EVOLUTION: evolution(1); break;
        case T::COCONUT_EVOLUTION: evolution(2); break;
        case T::WATERMELON_EVOLUTION: evolution(3); break;
        case T::UNLOCK_BANANA_FARM: unlocked(1); break;
        case T::UNLOCK_COCONUT_FARM: unlocked(2); break;
        case T::UNLOCK_WATERMELON_FARM: unlocked(3); break;
        case T::TRANSPORT_CAPACITY: {
            // The largest robot capacity of a farm, in boxes.
            double boxes = 0;
            for (const auto& f : farms) boxes = std::max(boxes, f->ToBoxesAmount(f->vehicleCapacity));
            SetQuestProgress(type, boxes);
            break;
        }
        case T::FARM_TIER: {
            if (!model->currentQuest || model->currentQuest->LocalGoalValues().empty()) return;
            const double goal = model->currentQuest->LocalGoalValues().front();
            // The goal value serves both as the tier number to look at and as the progress target.
            const int tier = static_cast<int>(goal);
            float best = 0;
            for (const auto& f : farms) {
                int levels = 0, maxLevels = 0;
                for (const auto& r : f->researches)
                    if (r.tier() == tier) {
                        levels += r.level();
                        maxLevels += r.staticModel->max_level;
                    }
                // The best single farm counts, not the sum over farms. The check avoids dividing
                // by zero for a farm with no research in this tier.
                if (maxLevels > 0) best = std::max(best, static_cast<float>(levels) / static_cast<float>(maxLevels));
            }
            // Scales the completed share to the goal: for tier 3 with 10 of 20 levels, progress is
            // 3 * 0.5 = 1.5, and it reaches 3 only when one farm has finished the tier.
            SetQuestProgress(type, goal * best);
            break;
        }
        case T::EPIC_AMOUNT: {
            int levels = 0;
            for (const auto& r : model->premiumResearches) levels += r.level();
            SetQuestProgress(type, levels);
            break;
        }
        case T::LIFETIME_MONEY: SetQuestProgress(type, model->totalMoneyEarned); break;
        case T::INFINITY_SEEDS: SetQuestProgress(type, model->infinitySeeds); break;
        default: break;
    }
}

void GameController::SetQuestProgress(eQuestType questType, double newValue) {
    if (c_.idleEventSystem && c_.idleEventSystem->IsIdleEventModeActive()) return;
    if (!model || !model->currentLocalQuest || !model->currentQuest) return;
    LocalQuestModel& local = *model->currentLocalQuest;
    // Progress set this way only rises, so a falling state value, such as fewer plants, does not
    // take back what was reached.
    if (questType != local.type || newValue <= local.progressValue) return;
    const double old = local.progressValue;
    local.progressValue = newValue;
    const double goal = QuestGoal();
    // Comparing the old value as well refreshes the button only on the step that crosses the goal.
    // With a goal of 100, going from 90 to 120 refreshes it, and 120 to 150 does not.
    if (newValue >= goal && old < goal && mainMenu) mainMenu->RefreshQuestButton();
}

// Adds to the progress where SetQuestProgress replaces it, for amounts that are counted up rather
// than read from the state.
void GameController::IncreaseQuestProgress(eQuestType questType, double addedValue) {
    if (!model || !model->currentLocalQuest || !model->currentQuest) return;
    LocalQuestModel& local = *model->currentLocalQuest;
    if (questType != local.type) return;
    const double old = local.progressValue;
    local.progressValue += addedValue;
    const double goal = QuestGoal();
    if (local.progressValue >= goal && old < goal && mainMenu) mainMenu->RefreshQuestButton();
}

void GameController::ResetQuestProgress() {
    if (!model || !model->currentLocalQuest || !questGroup) return;
    LocalQuestModel& local = *model->currentLocalQuest;
    // A quest that has reached its goal keeps its progress, as does one its group no longer finds.
    if (!questGroup->FindQuest(local.id) || local.progressValue >= QuestGoal()) return;
    switch (local.type) {
        case T::FARM_PLANTS:
        case T::MONEY_SECOND:
        case T::TOMATO_EVOLUTION:
        case T::TRANSPORT_CAPACITY:
        case T::FARM_TIER:
        case T::LIFETIME_MONEY:
        case T::BANANA_EVOLUTION:
        case T::CASH_MONEY:
            // The peak is saved before the progress is cleared. Zeroing must precede the refresh,
            // since SetQuestProgress would reject a lower value: progress 500 with 20 plants left
            // becomes a peak of 500 and progress 20.
            local.highestProgressValue = std::max(local.highestProgressValue, local.progressValue);
            local.progressValue = 0;
            RefreshQuestProgress();
            break;
        default: break;
    }
}

// Checks badges against the game state alone, whatever quest is current. Badges already earned are
// requested again on later calls.
void GameController::RefreshAchievementProgress(eQuestType type) {
    if (!model) return;
    const auto& farms = c_.farmSystem ? c_.farmSystem->modelManager.models : kNoFarms;
    auto topLevelBadge = [&](int index, std::string_view badge) {
        FarmModel* farm = Farm(index);
        if (farm && AtTopLevel(*farm)) {
            UnlockBadge(badge);
            UnlockFruitsAchievement();
        }
    };
    switch (type) {
        case T::FARM_PLANTS: {
            double most = 0;
            for (const auto& f : farms) most = std::max(most, f->plants());
            // Each threshold met is unlocked, not just the highest, and badge numbers start at 1:
            // index 0 gives FARM_PLANTS_1.
            for (size_t j = 0; j < FarmSystem::achievement_farm_plants.size(); ++j)
                if (most >= FarmSystem::achievement_farm_plants[j]) UnlockBadge("FARM_PLANTS_" + std::to_string(j + 1));
            break;
        }
        case T::CASH_MONEY:
            for (size_t i = 0; i < FarmSystem::achievement_cash_money.size(); ++i)
                if (model->currentMoney >= FarmSystem::achievement_cash_money[i])
                    UnlockBadge("CASH_MONEY_" + std::to_string(i + 1));
            break;
        case T::TOMATO_EVOLUTION:
            if (FarmModel* farm = Farm(0)) UnlockTomatoAchievement(farm, farm->dynamicModel->level);
            break;
        case T::BANANA_EVOLUTION:
            if (FarmModel* farm = Farm(1)) UnlockBananaAchievement(farm, farm->dynamicModel->level);
            break;
        case T::COCONUT_EVOLUTION: topLevelBadge(2, "COCONUT_MAX"); break;
        case T::WATERMELON_EVOLUTION: topLevelBadge(3, "WATERMELON_MAX"); break;
        case T::UNLOCK_BANANA_FARM:
            if (Farm(1)) UnlockBadge("BANANA_FARM");
            break;
        case T::UNLOCK_COCONUT_FARM:
            if (Farm(2)) UnlockBadge("COCONUT_FARM");
            break;
        case T::UNLOCK_WATERMELON_FARM:
            if (Farm(3)) UnlockBadge("WATERMELON_FARM");
            break;
        case T::FARM_TIER: {
            const int tiers = c_.gameStaticModel ? static_cast<int>(c_.gameStaticModel->researchTiers.size()) : 0;
            // Shared by all farms in the loop below, so a tier finished on several farms has its
            // badge requested once per refresh.
            std::map<int, bool> alreadyAchieved;
            for (int k = 1; k <= tiers; ++k) alreadyAchieved[k] = false;
            std::map<int, bool> completed;
            for (const auto& f : farms) UnlockFarmTierAchievement(*f, completed, &alreadyAchieved);
            break;
        }
        default: break;
    }
}

void GameController::UnlockTomatoAchievement(FarmModel* farm, int level) {
    if (!farm) return;
    constexpr struct {
        int above;
        std::string_view badge;
    } steps[] = {{0, "TOMATO_1"}, {1, "TOMATO_2"}, {2, "TOMATO_3"}, {3, "TOMATO_4"},
                 {4, "TOMATO_5"}, {6, "TOMATO_7"}, {8, "TOMATO_9"}};
    // The steps must stay in ascending order, because the loop stops at the first one not
    // exceeded. Level 5 passes 0 to 4 and unlocks TOMATO_1 to TOMATO_5; TOMATO_7 needs level 7.
    for (const auto& step : steps) {
        if (level <= step.above) break;
        UnlockBadge(step.badge);
    }
    // Tests the farm's own level, not the level argument, so the farm must already hold its new
    // level when this is called.
    if (AtTopLevel(*farm)) {
        UnlockBadge("TOMATO_MAX");
        UnlockFruitsAchievement();
    }
}

void GameController::UnlockBananaAchievement(FarmModel* farm, int level) {
    if (!farm) return;
    constexpr struct {
        int above;
        std::string_view badge;
    } steps[] = {{1, "BANANA_2"}, {3, "BANANA_4"}, {6, "BANANA_7"}, {9, "BANANA_10"}};
    // The bound is exclusive here too: level 4 exceeds 1 and 3, unlocking BANANA_2 and BANANA_4.
    for (const auto& step : steps) {
        if (level <= step.above) break;
        UnlockBadge(step.badge);
    }
    if (AtTopLevel(*farm)) {
        UnlockBadge("BANANA_MAX");
        UnlockFruitsAchievement();
    }
}

void GameController::UnlockFruitsAchievement() {
    if (!c_.farmSystem) return;
    // One farm below its top level is enough to withhold the badge.
    for (const auto& f : c_.farmSystem->modelManager.models)
        if (!AtTopLevel(*f)) return;
    UnlockBadge("FRUITS_MAX");
}

void GameController::UnlockFarmTierAchievement(FarmModel& farm, std::map<int, bool>& completed,
                                               std::map<int, bool>* alreadyAchieved) {
    const int tiers = c_.gameStaticModel ? static_cast<int>(c_.gameStaticModel->researchTiers.size()) : 0;
    // Each tier starts as complete for this farm, overwriting what an earlier farm left in the
    // map; a single research below its maximum level then clears its tier.
    for (int k = 1; k <= tiers; ++k) completed[k] = true;
    for (const auto& r : farm.researches)
        if (r.level() < r.staticModel->max_level) completed[r.tier()] = false;
    bool all = true;
    for (int k = 1; k <= tiers; ++k) {
        if (!completed[k]) {
            all = false;
            continue;
        }
        // Without the map each completed tier is unlocked directly; with it, only tiers not yet
        // marked are, and they are marked for the next farm.
        if (!alreadyAchieved) {
            UnlockBadge("FARM_TIER_" + std::to_string(k));
        } else if (!(*alreadyAchieved)[k]) {
            (*alreadyAchieved)[k] = true;
            UnlockBadge("FARM_TIER_" + std::to_string(k));
        }
    }
    // Needs one farm that has completed every tier. Tiers completed on different farms do not add
    // up, because the flag starts anew on each call.
    if (all) UnlockBadge("FARM_TIER_ALL");
}

}  // namespace quorvanta
