/*
 * Answers the quest goals' questions by scanning the warehouses on each call, so results are never
 * cached.
 */
#include "liveops/quests/QuestGoalSources.h"

#include <algorithm>

#include "kernel/di/DiContainer.h"

namespace corebase {

WarehouseGoalSources::WarehouseGoalSources(kernel::DiContainer& container)
    : WarehouseGoalSources(container.TryResolve<IWarehouse<Building>>(), container.TryResolve<IWarehouse<Character>>(),
                           container.TryResolve<IWarehouse<Item>>()) {}

// Stored levels count from 0, so buildings stored at 0 and 3 give 4, and a result of 0 is left to
// mean that none exists.
int WarehouseGoalSources::HighestBuildingLevel(const std::string& templateId) const {
    int highest = 0;
    if (!buildings_) return highest;
    for (const auto& building : *buildings_)
        if (building->Data && building->Data->templateId == templateId)
            highest = std::max(highest, building->Data->level + 1);
    return highest;
}

// Same rule as for buildings, with the level taken from Level() rather than the record.
int WarehouseGoalSources::HighestCharacterLevel(const std::string& templateId) const {
    int highest = 0;
    if (!characters_) return highest;
    for (const auto& character : *characters_)
        if (character->Data && character->Data->templateId == templateId)
            highest = std::max(highest, character->Level() + 1);
    return highest;
}

// Each warehouse entry adds one, whatever quantity it may stand for.
int WarehouseGoalSources::ItemCount(const std::string& templateId) const {
    int count = 0;
    if (!items_) return count;
    for (const auto& item : *items_)
        if (item->Template && item->Template->id == templateId) ++count;
    return count;
}

}  // namespace corebase
