#pragma once
// Binds the quests' factories and warehouses:
//
//   QuestFactory, QuestGroupFactory           make a quest or a group from a definition and a record
//   IWarehouse<Quest>, QuestsWarehouse        one quest warehouse
//   IWarehouse<QuestGroup>, QuestsGroupsWarehouse
//                                             one group warehouse, over the quest warehouse
//   IBuildingLevels, ICharacterLevels, IItemCounts, WarehouseGoalSources
//                                             the goals' view of the modules' warehouses
//   QuestsSystem (and IInitializable)         the quests service, made at start-up
#include <memory>

#include "kernel/di/Installer.h"
#include "liveops/Quest.h"

namespace corebase {

class QuestFactory {
public:
    std::shared_ptr<Quest> Create(std::shared_ptr<QuestStaticModel> definition,
                                  std::shared_ptr<QuestDynamicModel> record) const {
        return std::make_shared<Quest>(std::move(definition), std::move(record));
    }
};

class QuestGroupFactory {
public:
    std::shared_ptr<QuestGroup> Create(std::shared_ptr<QuestGroupStaticModel> definition,
                                       std::shared_ptr<QuestGroupDynamicModel> record) const {
        return std::make_shared<QuestGroup>(std::move(definition), std::move(record));
    }
};

class DIQuestsSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
