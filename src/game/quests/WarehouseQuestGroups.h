#pragma once
// The farm game's view of the quest-group warehouse: a group's ordered quest
// ids from its record, its quests by id, its number of active quests, and
// each quest's id and the definition values the game's rules read.
#include <memory>
#include <string>

#include "game/quests/IGameQuests.h"
#include "liveops/QuestsWarehouses.h"

namespace quorvanta {

class WarehouseQuestGroups : public IQuestGroups {
public:
    explicit WarehouseQuestGroups(std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> groups)
        : groups_(std::move(groups)) {}
    // Over the container's group warehouse; without one (no quests installed) it finds no group.
    explicit WarehouseQuestGroups(kernel::DiContainer& container);

    // A view of the registered group with that id, or null.
    std::shared_ptr<IGameQuestGroup> Find(const std::string& id) const override;

private:
    std::shared_ptr<corebase::IWarehouse<corebase::QuestGroup>> groups_;
};

}  // namespace quorvanta
