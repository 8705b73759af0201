#pragma once
// The farm game's view of the quest-group warehouse: a group's ordered quest
// ids from its record, its quests by id, its number of active quests, and
// each quest's id and the definition values the game's rules read.
#include <memory>
#include <string>

#include "game/IGameQuests.h"
#include "liveops/QuestsWarehouses.h"

namespace corebase {

class WarehouseQuestGroups : public quorvanta::IQuestGroups {
public:
    explicit WarehouseQuestGroups(std::shared_ptr<IWarehouse<QuestGroup>> groups) : groups_(std::move(groups)) {}
    explicit WarehouseQuestGroups(kernel::DiContainer& container);

    // A view of the registered group with that id, or null.
    std::shared_ptr<quorvanta::IGameQuestGroup> Find(const std::string& id) const override;

private:
    std::shared_ptr<IWarehouse<QuestGroup>> groups_;
};

}  // namespace corebase
