#pragma once
// The quest warehouse, whose quests always resolve, and the quest-group
// warehouse, which resolves a group by putting each quest its record names,
// found in the quest warehouse, into the group's quests by id; a quest not
// found leaves the group unresolved. Each attempt fills the group afresh.
#include <memory>

#include "data/DataWarehouse.h"
#include "liveops/Quest.h"

namespace kernel {
class DiContainer;
}

namespace corebase {

extern template class DataWarehouse<Quest>;
extern template class DataWarehouse<QuestGroup>;

class QuestsWarehouse : public DataWarehouse<Quest> {
public:
    QuestsWarehouse() : DataWarehouse("QuestsWarehouse") {}
};

class QuestsGroupsWarehouse : public DataWarehouse<QuestGroup> {
public:
    explicit QuestsGroupsWarehouse(std::shared_ptr<IWarehouse<Quest>> quests = nullptr)
        : DataWarehouse("QuestsGroupsWarehouse"), QuestWarehouse(std::move(quests)) {}
    explicit QuestsGroupsWarehouse(kernel::DiContainer& container);

    std::shared_ptr<IWarehouse<Quest>> QuestWarehouse;

protected:
    bool DoResolveReferences(const Entity& group) override;
};

}  // namespace corebase
