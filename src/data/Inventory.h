#pragma once
// The run-time inventory: a definition joined with a player record, with the
// item warehouse its slots are found in and the player state. It needs its
// definition. The inventories module adds its rules.
#include <memory>
#include <string>

#include "data/IWarehouse.h"
#include "data/Item.h"
#include "data/ItemRecords.h"

namespace corebase {

class IGameDynamicModel;

class Inventory {
public:
    virtual ~Inventory() = default;
    virtual void Init(std::shared_ptr<InventoryStaticModel> definition,
                      std::shared_ptr<InventoryDynamicModel> record,
                      std::shared_ptr<IWarehouse<Item>> itemWarehouse,
                      std::shared_ptr<IGameDynamicModel> playerState) {
        Template = std::move(definition);
        Data = std::move(record);
        items = std::move(itemWarehouse);
        dynamicModel = std::move(playerState);
    }
    std::string Id() const { return Data ? Data->id : std::string(); }

    std::shared_ptr<InventoryStaticModel> Template;
    std::shared_ptr<InventoryDynamicModel> Data;

protected:
    std::shared_ptr<IWarehouse<Item>> items;
    std::shared_ptr<IGameDynamicModel> dynamicModel;
};

}  // namespace corebase
