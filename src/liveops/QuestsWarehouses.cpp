/*
 * Fills a quest group with the quest objects its record names and says whether all of them were
 * found.
 */
#include "liveops/QuestsWarehouses.h"

#include "kernel/di/DiContainer.h"

namespace corebase {

// These instantiations back the extern template declarations in the header; without them the link
// fails.
template class DataWarehouse<Quest>;
template class DataWarehouse<QuestGroup>;

QuestsGroupsWarehouse::QuestsGroupsWarehouse(kernel::DiContainer& container)
    : QuestsGroupsWarehouse(container.Resolve<IWarehouse<Quest>>()) {}

bool QuestsGroupsWarehouse::DoResolveReferences(const Entity& group) {
    group->Quests.clear();
    // A group without a record names no quests, so it counts as resolved and stays empty.
    if (!group->Data) return true;
    bool resolved = true;
    for (const auto& id : group->Data->quests) {
        auto quest = QuestWarehouse ? QuestWarehouse->Find(std::string_view(id)) : nullptr;
        if (quest)
            group->Quests[id] = quest;
        else
            resolved = false;
    }
    return resolved;
}

}  // namespace corebase
