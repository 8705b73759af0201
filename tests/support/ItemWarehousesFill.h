#pragma once
// Fills the item and inventory warehouses from a player state as the
// framework's warehouse task does: an item per item record (its template
// found), then an inventory per inventory record, each kind's pending
// references resolved before the next. The entities come from the container
// (the item installer binds the module's kinds).
#include <memory>

#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "data/Inventory.h"
#include "data/Item.h"
#include "kernel/di/DiContainer.h"

namespace testsupport {

inline void FillItemWarehouses(kernel::DiContainer& container, corebase::IGameStaticModel& staticModel,
                               const std::shared_ptr<corebase::IGameDynamicModel>& dynamicModel,
                               const std::shared_ptr<corebase::IWarehouse<corebase::Item>>& items,
                               corebase::IWarehouse<corebase::Inventory>& inventories) {
    for (const auto& id : dynamicModel->Items()) {
        auto record = dynamicModel->GetItem(id);
        auto definition = record ? staticModel.GetItem(record->templateId) : nullptr;
        if (!definition) continue;
        auto item = container.Resolve<corebase::Item>();
        item->Init(definition, record);
        items->Register(id, item);
    }
    items->ResolvePending();
    for (const auto& id : dynamicModel->Inventories()) {
        auto record = dynamicModel->GetInventory(id);
        auto definition = record ? staticModel.GetInventory(record->templateId) : nullptr;
        if (!definition) continue;
        auto inventory = container.Resolve<corebase::Inventory>();
        inventory->Init(definition, record, items, dynamicModel);
        inventories.Register(id, inventory);
    }
    inventories.ResolvePending();
}

}  // namespace testsupport
